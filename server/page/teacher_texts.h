#pragma once
// The teacher's page's words in the game's three languages. Words the board and the
// leaderboard page have too (class code, students, difficulties, name...) come from theirs,
// so one thing has one word everywhere.
#include <array>
#include <string>
#include <string_view>

#include "server/page/class_texts.h"

namespace server {

// The levels the shipped banks have; a bank of a school's own may have more, shown by number.
inline constexpr std::size_t kNamedLevels = 3;

struct TeacherTexts {
    const ClassTexts* board;
    std::string_view title;  // after the class name in the window title
    std::string_view state;
    std::string_view open;
    std::string_view closed;
    std::string_view createdAt;
    std::string_view classBoard;
    std::string_view downloads;
    std::string_view settings;
    std::string_view topics;
    std::string_view topic;  // a column of one topic per row
    std::string_view levels;
    std::string_view everyLevel;
    std::string_view levelsHint;  // in the form: no level ticked
    std::array<std::string_view, kNamedLevels> levelNames;
    std::string_view levelNumber;  // {0}: a level without a name
    std::string_view sameQuestions;
    std::string_view sameYes;  // {0}: how many questions
    std::string_view sameNo;
    std::string_view revision;
    std::string_view studentsTitle;
    std::string_view attempts;
    std::string_view best;
    std::string_view rightAnswers;
    std::string_view noStudents;
    std::string_view hardestTitle;
    std::string_view hardestRule;  // {0}: answers, {1}: students
    std::string_view tooFew;
    std::string_view questionsTitle;
    std::string_view question;
    std::string_view commonestWrong;
    std::string_view noneWrong;
    std::string_view unknownQuestion;  // {0}: the question's id
    std::string_view noQuestions;
    std::string_view closeClass;
    std::string_view closeHint;
    std::string_view reopenClass;
    std::string_view reopenHint;
    std::string_view changeTitle;
    std::string_view changeHint;
    std::string_view sameLabel;
    std::string_view save;
    std::string_view doneClosed;
    std::string_view doneReopened;
    std::string_view doneSaved;
    std::string_view doneUnchanged;
    std::string_view badLink;
    // What is wrong with a sent form.
    std::string_view errorGroups;
    std::string_view errorChances;
    std::string_view errorLevels;
    std::string_view errorSame;
    std::string_view errorNoQuestions;
    std::string_view errorForm;  // {0}: the field's name
    std::string_view backToPage;
};

const TeacherTexts& teacherTexts(PageLanguage language);

// `pattern` with "{0}", "{1}", ... replaced by the values in turn.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace server
