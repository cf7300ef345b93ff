/*
 * Runs normalizeClassCode() over a table of typed texts and compares each result with the stored
 * form, or with nothing for a refusal.
 */
#include "core/class_code.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(ClassCode, TypedCodesAreReadWithoutRegardToCase) {
    struct Case {
        const char* typed;
        std::optional<std::string> stored;
    };
    // The last text shows six characters but has seven bytes, so the length check refuses it.
    const Case cases[] = {
        {"K7QM4P", "K7QM4P"},  {"k7qm4p", "K7QM4P"}, {" k7Qm4p\n", "K7QM4P"}, {"K7QM4", std::nullopt},
        {"K7QM4PX", std::nullopt}, {"K7QM0P", std::nullopt},  // 0 and O are left out
        {"K7QMOP", std::nullopt},  {"K7QM1P", std::nullopt},  {"K7QMIP", std::nullopt},
        {"k7qmlp", std::nullopt},  {"K7 M4P", std::nullopt},  {"", std::nullopt},
        {"K7QM4\xC3\x89", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(normalizeClassCode(c.typed), c.stored) << '"' << c.typed << '"';
}

}  // namespace
}  // namespace core
