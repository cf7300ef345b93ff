// Operation arguments as layouts write them: read leniently, but never cut to fit.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/scene/fields.h"

namespace platform {
namespace {

using nlohmann::json;

// argInt has to throw rather than wrap. 2147483647 still fits and 2147483648 does not; 4294967296
// cut to 32 bits would come out as 0, which looks like a good value.
TEST(ArgInt, ReadsNumbersTextsAndFlagsAndRefusesWhatDoesNotFit) {
    struct Case {
        json arg;
        std::optional<std::int32_t> expected;  // nothing: it throws
    };
    const Case cases[] = {
        {3, 3},
        {"3", 3},
        {-7, -7},
        {true, 1},
        {2.0, 2},
        {2147483647, std::numeric_limits<std::int32_t>::max()},
        {-2147483648LL, std::numeric_limits<std::int32_t>::min()},
        {2147483648LL, std::nullopt},
        {4294967296ULL, std::nullopt},
        {1e300, std::nullopt},
        {-1e20, std::nullopt},
        {"99999999999", std::nullopt},
        {"three", std::nullopt},
        {nullptr, std::nullopt},
        {json::array(), std::nullopt},
    };
    for (const auto& c : cases) {
        // The argument's JSON is streamed into the message, so a failing row names itself.
        if (c.expected) EXPECT_EQ(argInt(c.arg), *c.expected) << c.arg.dump();
        else EXPECT_ANY_THROW(argInt(c.arg)) << c.arg.dump();
    }
}

// Values that are not texts give a text too: null reads as empty and true as "true", and neither
// throws.
TEST(ArgString, ReadsLeniently) {
    EXPECT_EQ(argString("A"), "A");
    EXPECT_EQ(argString(nullptr), "");
    EXPECT_EQ(argString(true), "true");
}

}  // namespace
}  // namespace platform
