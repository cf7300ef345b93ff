#pragma once
// The fixed texts of the menus: screen names and indices the navigation relies on, the
// localization keys the code reads, and the debug-log lines.
namespace menus {

namespace screens {
inline constexpr const char* PreLoad = "PreLoad";
inline constexpr const char* Start = "Start";
inline constexpr const char* Grupos = "Grupos";
inline constexpr const char* ModoJogo = "ModoJogo";
inline constexpr const char* Quiz = "Quiz";
inline constexpr const char* Cadastro = "Cadastro";
// The back key returns to this screen and quits from it.
inline constexpr int homeIndex = 1;
// The overlay, loaded on top of the current screen.
inline constexpr int overlayIndex = 9;
}  // namespace screens

namespace texts {
inline constexpr const char* questionsKey = "qzl_questions";  // format text, {0} = number of questions
inline constexpr const char* chooseTopicKey = "menu_choose_topic";  // why Next does not go on
inline constexpr const char* classFixedKey = "class_fixed";  // {0} = the class's name
inline constexpr const char* classLeftKey = "class_left";
inline constexpr const char* classLeft = "Left class {0}: the setup is the player's own again";
inline constexpr const char* noCountLabel = "countCards: no count label on the screen";
inline constexpr const char* noManager = "No localization manager: the game must start on PreLoad";
// The game has no texts or questions in that language: the player is asked again.
inline constexpr const char* unknownStoredLanguage = "The stored language \"{0}\" is not one the game has: asking for a language again";
inline constexpr const char* unknownLanguage = "There is no language \"{0}\": the language stays as it was";
}  // namespace texts

}  // namespace menus
