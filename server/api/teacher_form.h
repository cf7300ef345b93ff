#pragma once
// The forms of the teacher's page, read strictly: a field the page does not send, a field
// sent twice that the page sends once, or a value the page never offers is an error naming
// the field, and nothing is changed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

enum class TeacherAction { Close, Reopen, Settings };

struct TeacherForm {
    TeacherAction action = TeacherAction::Close;
    // For Settings: ascending, no repeats; at least one group, no levels meaning every level.
    std::vector<std::int32_t> groups;
    std::int32_t chances = 0;
    std::vector<std::int32_t> levels;
    bool sameQuestions = false;
};

// Which part of the form is wrong; Form when the form as a whole is not one the page sends.
enum class TeacherFormFault { Form, Groups, Chances, Levels, Same };

struct TeacherFormError {
    TeacherFormFault fault = TeacherFormFault::Form;
    // The field at fault as sent (cut to a few characters); empty for an unreadable body.
    std::string field;
};

struct TeacherFormResult {
    std::optional<TeacherForm> form;
    TeacherFormError error;
};

// `body` as application/x-www-form-urlencoded.
TeacherFormResult parseTeacherForm(std::string_view body);

}  // namespace server
