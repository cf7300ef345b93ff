#pragma once
// The vocabulary of the preference store: every key the game reads or writes, its
// default, and the formats of its values. Screens hand state to each other only
// through these.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Preferences;
}

namespace gamedata {

namespace keys {
inline constexpr const char* Database = "Database";        // text: question bank file name
inline constexpr const char* Language = "Language";        // text: "EN", "PT" or "SP"
inline constexpr const char* Grupos = "Grupos";            // text: selected groups, compact JSON
inline constexpr const char* Chances = "Chances";          // integer: difficulty code
inline constexpr const char* Som = "Som";                  // integer: 1 sound on, else off
inline constexpr const char* Score = "Score";              // integer: score of the last won match
inline constexpr const char* Progreso = "Progreso";        // integer: right answers so far
inline constexpr const char* Win = "Win";                  // integer: 1 won, 0 exploded
inline constexpr const char* Time = "Time";                // integer: hundredths of a second
inline constexpr const char* Ratio = "Ratio";              // text: right "/" shown
// text: the key the last won result is sent under (a UUID), made when the match is won and
// written before "Score", so that every send of that result is the same result to the server
inline constexpr const char* ScoreKey = "ScoreKey";
inline constexpr const char* LastUser = "LastUser";        // text
inline constexpr const char* LastInstitute = "LastInstitute";  // text
inline constexpr const char* LastCountry = "LastCountry";  // text
inline constexpr const char* LastClass = "LastClass";      // text: the class code last sent with
// text: the last match per topic group shown, one line each, "right/shown GROUPID", joined by
// line feeds; empty when the lines would not add up to "Ratio"
inline constexpr const char* Topics = "Topics";
// text: localization key of a line the topic screen shows once, then deletes (why a match
// came back there without being played)
inline constexpr const char* Notice = "Notice";
// The class the player has joined: its code, its name, its settings (the class JSON's
// "settings", compact) and the ranking server it lives on when a class address named one
// (empty: the game's own). All four go when the class is left or closes.
inline constexpr const char* ClassCode = "ClassCode";          // text: six characters
inline constexpr const char* ClassName = "ClassName";          // text
inline constexpr const char* ClassSettings = "ClassSettings";  // text: compact JSON
inline constexpr const char* ClassServer = "ClassServer";      // text: "http(s)://HOST[:PORT]"
// text: a class code a class link brought, joined when the title screen opens
inline constexpr const char* ClassInvite = "ClassInvite";
// The class the won result waiting in "Score" was played in (absent: none), the settings'
// revision it was played under, and what was answered to each question shown, one line each,
// "QUESTIONID CHOICE RIGHT" (CHOICE a to d or "-"), joined by line feeds.
inline constexpr const char* ResultClass = "ResultClass";        // text
inline constexpr const char* ResultRevision = "ResultRevision";  // text: decimal
inline constexpr const char* Answers = "Answers";                // text
// What the desktop window remembers between runs.
inline constexpr const char* WindowSize = "WindowSize";  // text: "WIDTHxHEIGHT"
inline constexpr const char* Fullscreen = "Fullscreen";  // integer: 1 fullscreen, else windowed
}  // namespace keys

// Defaults that differ from 0 and the empty text.
inline constexpr std::int32_t defaultSom = 1;
inline constexpr std::int32_t soundOn = 1;
inline constexpr std::int32_t firstScreenChances = 3;  // the first screen's default for "Chances"
inline constexpr const char* imageLanguageDefault = "EN";

// The empty selection, byte for byte: the setup screen compares against this text.
inline constexpr const char* emptySelection = "{\"Grupos\":[]}";

// Difficulty codes under "Chances".
inline constexpr std::int32_t chancesEasy = 3;
inline constexpr std::int32_t chancesNormal = 2;
inline constexpr std::int32_t chancesHard = 1;
inline constexpr std::int32_t chancesTraining = 0;

// Whether the game ships texts and questions for a language code ("EN", "PT" or "SP").
bool isShippedLanguage(const std::string& code);

// "DataBase-Zentrove_" + code + ".db"
std::string databaseFileName(const std::string& languageCode);
// Code + ".json"
std::string localizationFileName(const std::string& languageCode);

// The ids of a selected-groups text, as integers, in order; empty for text that is not
// such an object, or an object without "Grupos".
std::vector<std::int32_t> selectedGroups(const std::string& text);
// Whether the text selects no group: the empty selection, and any text that is not one.
bool noSelection(const std::string& text);
// The selected-groups text after selecting or deselecting `id`: the first occurrence is
// removed when present, else the id is appended; other members of the object are kept.
std::string changeSelection(const std::string& text, std::int32_t id);
// Stores the empty selection when "Grupos" is absent; true when it did.
bool ensureSelection(platform::Preferences& prefs);

}  // namespace gamedata
