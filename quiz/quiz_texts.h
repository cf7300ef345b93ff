#pragma once
// The quiz screen's fixed texts: what it writes to the screen and the log, and the keys it
// asks the localization table for.
namespace quiz::texts {

inline constexpr const char* boom = "BOOOM";
// Format of the clock: minutes and seconds, each at least two digits.
inline constexpr const char* clockFormat = "{0:#00}:{1:00}";
inline constexpr const char* progressFormat = "{0}/{1}";
inline constexpr const char* ratioFormat = "{0}/{1}";
// The last lines of the topic table, and the score and time of a won match under it.
inline constexpr const char* totalKey = "quiz_total";
inline constexpr const char* totalShareKey = "quiz_total_share";
inline constexpr const char* scoreLineKey = "quiz_score_line";  // {0} = points
inline constexpr const char* timeLineKey = "quiz_time_line";    // {0} = minutes, {1} = seconds

// Localization keys.
inline constexpr const char* difficultyAdvanced = "difficulty_advanced";
inline constexpr const char* difficultyIntermediary = "difficulty_intermediary";
inline constexpr const char* difficultyBeginner = "difficulty_beginner";
inline constexpr const char* difficultyTraining = "difficulty_training";
inline constexpr const char* pity = "pity";
inline constexpr const char* pity2 = "pity2";
inline constexpr const char* congratulations = "congratulations";
inline constexpr const char* congratulations2 = "congratulations2";
inline constexpr const char* resultSentKey = "quiz_result_sent";
// The header's caption once the match is over, above the count of right answers.
inline constexpr const char* rightAnswersKey = "quiz_right_answers";

// Lines the topic screen shows when a match came back there without being played.
inline constexpr const char* bankUnreadableKey = "quiz_bank_unreadable";
inline constexpr const char* bankEmptyKey = "quiz_bank_empty";

// Log lines.
// Why a bank is unreadable when neither its working copy nor the package gave a usable one.
inline constexpr const char* bankUnusable = "neither the file nor its packaged copy passes the check";
// "{0}" is the question bank's file.
inline constexpr const char* noQuestion = "No question to show for this selection in {0}: back to Grupos";
inline constexpr const char* selectionShown = "Every question of the selection has been shown: showing one again";
inline constexpr const char* listedMissing = "Question {0} of class {1}'s question list is not in {2}: left out";
inline constexpr const char* listShown = "Every question of class {0}'s question list has been shown: from its first again";
inline constexpr const char* notClassMatch = "This match is not one of class {0}: its difficulty is not the class's";

// The screen a match with no question returns to.
inline constexpr const char* setupScreen = "Grupos";

}  // namespace quiz::texts
