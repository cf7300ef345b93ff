/*
 * Feeds whole form bodies to parseTeacherForm and checks the form or the fault that comes back.
 * One test covers the accepted shapes of the three actions; the other runs a table of bodies that
 * each break a rule and expects the exact fault and field name, so it also holds the parser to the
 * order of its checks.
 */
#include "server/api/teacher_form.h"

#include <gtest/gtest.h>

#include "core/class_settings.h"

namespace server {
namespace {

TEST(TeacherForm, ReadsTheFormsThePageSends) {
    auto close = parseTeacherForm("action=close");
    ASSERT_TRUE(close.form);
    EXPECT_EQ(close.form->action, TeacherAction::Close);
    EXPECT_EQ(parseTeacherForm("action=reopen").form->action, TeacherAction::Reopen);

    // The ids are sent as 3,1 and 2,1 to show that the result is sorted and does not keep the
    // order of the body.
    auto settings = parseTeacherForm("action=settings&group=3&group=1&chances=2&level=2&level=1&same=1");
    ASSERT_TRUE(settings.form);
    EXPECT_EQ(settings.form->action, TeacherAction::Settings);
    EXPECT_EQ(settings.form->groups, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(settings.form->chances, 2);
    EXPECT_EQ(settings.form->levels, (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(settings.form->sameQuestions);

    // No level ticked is every level; the same-questions box unticked is not sent at all.
    auto plain = parseTeacherForm("action=settings&group=8&chances=3");
    ASSERT_TRUE(plain.form);
    EXPECT_TRUE(plain.form->levels.empty());
    EXPECT_FALSE(plain.form->sameQuestions);
}

TEST(TeacherForm, RefusesWhatThePageNeverSends) {
    struct Case {
        std::string body;
        TeacherFormFault fault;
        std::string field;
    };
    // Some rows fail for less obvious reasons. An empty body splits into no pairs, so it is the
    // action that is missing. "%zz" is a broken escape, which stops the split before any field is
    // known, hence the empty name. 2147483648 is one more than a 32-bit id can hold. In
    // "chances=+2" the plus decodes to a space, so the parser sees " 2".
    const Case cases[] = {
        {"", TeacherFormFault::Form, "action"},
        {"action=close&action=close", TeacherFormFault::Form, "action"},
        {"action=delete", TeacherFormFault::Form, "action"},
        {"action=close&group=1", TeacherFormFault::Form, "group"},
        {"action=%zz", TeacherFormFault::Form, ""},
        {"action=settings&group=1&chances=2&colour=red", TeacherFormFault::Form, "colour"},
        {"action=settings&chances=2", TeacherFormFault::Groups, "group"},
        {"action=settings&group=&chances=2", TeacherFormFault::Groups, "group"},
        {"action=settings&group=1&group=1&chances=2", TeacherFormFault::Groups, "group"},
        {"action=settings&group=01&chances=2", TeacherFormFault::Groups, "group"},
        {"action=settings&group=-1&chances=2", TeacherFormFault::Groups, "group"},
        {"action=settings&group=2147483648&chances=2", TeacherFormFault::Groups, "group"},
        {"action=settings&group=1", TeacherFormFault::Chances, "chances"},
        {"action=settings&group=1&chances=4", TeacherFormFault::Chances, "chances"},
        {"action=settings&group=1&chances=0", TeacherFormFault::Chances, "chances"},
        {"action=settings&group=1&chances=2&chances=2", TeacherFormFault::Chances, "chances"},
        {"action=settings&group=1&chances=+2", TeacherFormFault::Chances, "chances"},
        {"action=settings&group=1&chances=2&level=x", TeacherFormFault::Levels, "level"},
        {"action=settings&group=1&chances=2&level=2&level=2", TeacherFormFault::Levels, "level"},
        {"action=settings&group=1&chances=2&same=yes", TeacherFormFault::Same, "same"},
        {"action=settings&group=1&chances=2&same=1&same=1", TeacherFormFault::Same, "same"},
    };
    for (const auto& c : cases) {
        auto result = parseTeacherForm(c.body);
        EXPECT_FALSE(result.form) << c.body;
        EXPECT_EQ(result.error.fault, c.fault) << c.body;
        EXPECT_EQ(result.error.field, c.field) << c.body;
    }
    std::string many = "action=settings&chances=2";
    // The ids run from 1 to one past the limit, all different and well formed, so their number is
    // the one thing left to refuse.
    for (int g = 1; g <= static_cast<int>(core::kMaxClassGroups) + 1; ++g) many += "&group=" + std::to_string(g);
    EXPECT_EQ(parseTeacherForm(many).error.fault, TeacherFormFault::Groups);
}

}  // namespace
}  // namespace server
