#pragma once
// The teacher's page's data, from a class's report and the question banks' words in the
// teacher's language.
#include <functional>

#include "server/page/teacher_page.h"

namespace server {

// What the page takes from the question banks, in one language. A lookup answers "" (or 0)
// for what the banks do not have.
struct BankWords {
    std::function<std::string(std::int32_t group)> groupName;
    std::function<std::string(std::int32_t question)> statement;
    std::function<std::string(std::int32_t question, char choice)> answerText;
    std::function<std::int32_t(std::int32_t question)> groupOf;
    // Every topic group and level the banks have, ascending.
    std::vector<std::int32_t> groups;
    std::vector<std::int32_t> levels;
};

TeacherView buildTeacherView(const ClassReport& report, const BankWords& words);

}  // namespace server
