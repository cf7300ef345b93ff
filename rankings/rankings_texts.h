#pragma once
// The fixed texts of the rankings: file and screen names, localization keys, and the
// debug-log lines of the screen and its tasks, each exactly as the log shows it.
#include "gamedata/store_files.h"

namespace rankings {

namespace files {
using gamedata::files::leaderboardCopy;
using gamedata::files::sendQueue;
}  // namespace files

namespace screens {
inline constexpr const char* Ranking = "Ranking";
inline constexpr const char* Turma = "Turma";  // joining a class
inline constexpr const char* Grupos = "Grupos";
}  // namespace screens

namespace texts {
inline constexpr const char* rankingKey = "qzl_ranking";  // {0} to {6}: one leaderboard line
inline constexpr const char* pointsKey = "qzl_points";    // {0}: the score
inline constexpr const char* clockFormat = "{0:#00}:{1:00}";

inline constexpr const char* startedGet = "Started Get";
inline constexpr const char* waitingProbe = "Esperando retorno";
inline constexpr const char* probeFailed = "tokenRequest request has error";
inline constexpr const char* offlineList = "Connection Error GET";
inline constexpr const char* offlineDone = "Gotcha Offline";
inline constexpr const char* probeGood = "tokenRequest request is good";
inline constexpr const char* retryingGet = "Retrying Get";
inline constexpr const char* listFilled = "Gotcha\u203C";
inline constexpr const char* startedPost = "Started Post";
inline constexpr const char* postOffline = "Connection Error POST";
inline constexpr const char* savedPost = "Saved Post";
inline constexpr const char* posted = "Posted";
inline constexpr const char* startedSavedPost = "Started Saved Post";
inline constexpr const char* savedOffline = "Connection Error While Uploading Saved";
inline constexpr const char* postedSave = "Posted Save";
inline constexpr const char* timeNote = " (Time, hundredths of a second)";

// The send queue's own tables could not be made; {0} the file, {1} why.
inline constexpr const char* sideTablesMissing = "Send queue {0}: could not add its tables ({1})";

// Written once when the server refuses a result for good; {0} status, {1} its message.
inline constexpr const char* refused = "Result refused by the ranking server ({0}): {1}";
// The same for a result no store could keep; {2} the result's line.
inline constexpr const char* refusedUnsaved = "Result refused by the ranking server ({0}): {1}; it was: {2}";
// The server has a result under this key already: the same result, sent before.
inline constexpr const char* alreadyStored = "The ranking server holds this result already";
// {0} the class code the server did not take; the result goes without it.
inline constexpr const char* classRefusedLog = "Class code {0} refused by the ranking server: the result goes without a class";
inline constexpr const char* resultQueuedAlready = "The result to send is in the send queue already: it is not offered again";
// {0} the store's file, {1} the database's error.
inline constexpr const char* queueFailed = "The send queue {0} cannot store the result: {1}";
inline constexpr const char* queueUnreadable = "The send queue {0} cannot be read: {1}";
// Joining and leaving a class; {0} the code, {1} the server asked.
inline constexpr const char* classJoined = "Joined class {0} on {1}";
inline constexpr const char* classGone = "Class {0} is closed or gone: the game has left it";
inline constexpr const char* classSettingsMoved = "Class {0} changed its settings: now revision {1}";
inline constexpr const char* classWithoutSettings = "Class {0} on {1} gives no settings for the game: not joined";
}  // namespace texts

}  // namespace rankings

namespace rankings::texts {
// What the send form says about the last send.
inline constexpr const char* statusNone = "rankings_status_none";
inline constexpr const char* statusReady = "rankings_status_ready";
inline constexpr const char* statusSending = "rankings_status_sending";
inline constexpr const char* statusSent = "rankings_status_sent";
inline constexpr const char* statusQueued = "rankings_status_queued";
inline constexpr const char* statusRefused = "rankings_status_refused";
inline constexpr const char* statusMissing = "rankings_status_missing";  // a field left blank
inline constexpr const char* statusSentTraining = "rankings_status_sent_training";
inline constexpr const char* statusClassBlocked = "rankings_status_class_blocked";
// The send queue cannot take the result: it is sent at once, or stays to be sent again.
inline constexpr const char* statusUnsaved = "rankings_status_unsaved";
inline constexpr const char* statusUnsavedRetry = "rankings_status_unsaved_retry";
inline constexpr const char* statusUnsavedOffline = "rankings_status_unsaved_offline";
// What the form says between sends: the server could not be reached, results wait in the
// send queue ({0}: how many; one wording for a single result, one for more), or both.
inline constexpr const char* statusOffline = "rankings_status_offline";
inline constexpr const char* statusWaitingOne = "rankings_status_waiting_one";
inline constexpr const char* statusWaitingMany = "rankings_status_waiting_many";
inline constexpr const char* statusOfflineWaitingOne = "rankings_status_offline_waiting_one";
inline constexpr const char* statusOfflineWaitingMany = "rankings_status_offline_waiting_many";
// The note on an empty list: the board's own, or the copy's when the server was not reached.
inline constexpr const char* emptyOnline = "rankings_empty";
inline constexpr const char* emptyOffline = "rankings_empty_offline";
// The code field's caption, and the same once the result's class is fixed.
inline constexpr const char* classCaption = "rankings_class";
inline constexpr const char* classCaptionFixed = "class_code";
// What the form says about the typed class code.
inline constexpr const char* classMalformed = "rankings_class_malformed";
inline constexpr const char* classChecking = "rankings_class_checking";
inline constexpr const char* classKnown = "rankings_class_known";  // {0}: the class's name
inline constexpr const char* classClosed = "rankings_class_closed";
inline constexpr const char* classUnknown = "rankings_class_unknown";
inline constexpr const char* classUnchecked = "rankings_class_unchecked";
// {0}: the code that was cleared from the form.
inline constexpr const char* classDropped = "rankings_class_dropped";
inline constexpr const char* classClosedRemoved = "rankings_class_closed_removed";
inline constexpr const char* classUnknownRemoved = "rankings_class_unknown_removed";
// Joining a class before the match, and the class leaving the player.
inline constexpr const char* joinEntry = "class_join";            // the title screen's button
inline constexpr const char* joinedEntry = "class_joined_entry";  // the same once in a class, {0}: its name
inline constexpr const char* joinTyped = "class_join_typed";      // neither a code nor a class address
inline constexpr const char* joinOffline = "class_join_offline";
inline constexpr const char* joinNoSettings = "class_join_no_settings";
inline constexpr const char* joinedTopics = "class_joined_topics";  // {0}: the topics
inline constexpr const char* joinedDifficulty = "class_joined_difficulty";  // {0}: the difficulty
inline constexpr const char* joinedList = "class_joined_list";      // {0}: how many questions
inline constexpr const char* classGoneNotice = "class_gone";
inline constexpr const char* classGoneSent = "class_gone_sent";     // {0}: the class's name
}  // namespace rankings::texts
