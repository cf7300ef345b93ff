#pragma once
// The review screen's fixed texts: the keys it asks the localization table for, its formats
// and its log lines.
namespace browser::texts {

inline constexpr const char* navigationFormat = "{0}/{1}";
inline constexpr const char* startScreen = "Start";

// Localization keys.
inline constexpr const char* empty = "review_empty";
inline constexpr const char* explain = "review_explain";
inline constexpr const char* hideExplanation = "review_hide_explanation";
inline constexpr const char* noExplanation = "review_no_explanation";
inline constexpr const char* notAnswered = "review_not_answered";
inline constexpr const char* answeredRight = "review_answered_right";
inline constexpr const char* answeredWrong = "review_answered_wrong";
inline constexpr const char* missedFirst = "review_missed_first";

// Log lines.
inline constexpr const char* nothingToReview = "No match to review yet";
inline constexpr const char* questionMissing = "Question {0} is not in the bank: showing the one before again";

}  // namespace browser::texts
