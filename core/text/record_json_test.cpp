/*
 * Covers both directions of the JSON mapping through the public templates, from text or parsed
 * JSON to a record and back. Settings has one field of each kind, and most tests use it; the two
 * localization types add a nested list. The rejected inputs are a table of text and exact message,
 * so a change of wording in the mapping shows up here. The last test looks at compactJson by
 * itself.
 */
#include "core/text/record_json.h"

#include <gtest/gtest.h>

#include <limits>

namespace core {
namespace {

struct LocalizationItem {
    std::string key;
    std::string value;
    static void describe(RecordFields<LocalizationItem>& f) {
        f.column("key", &LocalizationItem::key);
        f.column("value", &LocalizationItem::value);
    }
    // Lets whole lists be compared in one EXPECT_EQ.
    bool operator==(const LocalizationItem&) const = default;
};

struct LocalizationData {
    std::vector<LocalizationItem> items;
    static void describe(RecordFields<LocalizationData>& f) { f.list("items", &LocalizationData::items); }
};

// Several defaults are deliberately not zero or empty (5, "none", one entry in extras), so a field
// that kept its default can be told from one that was reset. The order of the members matters too,
// because the round-trip test fills them by position.
struct Settings {
    std::int32_t count = 5;
    std::int64_t total = 0;
    float share = 0.0f;
    double exact = 0.0;
    std::string name = "none";
    bool on = false;
    std::vector<LocalizationItem> extras = {{"default", "entry"}};
    static void describe(RecordFields<Settings>& f) {
        f.column("count", &Settings::count);
        f.column("total", &Settings::total);
        f.column("share", &Settings::share);
        f.column("exact", &Settings::exact);
        f.column("name", &Settings::name);
        f.column("on", &Settings::on);
        f.list("extras", &Settings::extras);
    }
};

using nlohmann::json;

TEST(RecordJson, MapsALocalizationFileOntoItsRecords) {
    // "note" and "version" have no field and are passed over; the third item has no "value", so
    // that field keeps its empty string.
    const auto data = recordFromJsonText<LocalizationData>(R"({
        "items": [
            {"key": "share", "value": "Look at my score!"},
            {"key": "pity", "value": "Boom", "note": "not read"},
            {"key": "empty"}
        ],
        "version": 3
    })");
    EXPECT_EQ(data.items, (std::vector<LocalizationItem>{
                              {"share", "Look at my score!"}, {"pity", "Boom"}, {"empty", ""}}));
    EXPECT_TRUE(recordFromJsonText<LocalizationData>(R"({"items": []})").items.empty());
}

TEST(RecordJson, MissingOrNullMembersKeepTheDefaults) {
    const auto settings = recordFromJson<Settings>(json::parse(R"({"total": null, "on": true})"));
    EXPECT_EQ(settings.count, 5);
    EXPECT_EQ(settings.total, 0);
    EXPECT_EQ(settings.name, "none");
    EXPECT_TRUE(settings.on);
    // The default entry survives because "extras" is absent and the list is never touched.
    EXPECT_EQ(settings.extras, (std::vector<LocalizationItem>{{"default", "entry"}}));
    // A list that is there replaces the default list whole.
    EXPECT_TRUE(recordFromJson<Settings>(json::parse(R"({"extras": []})")).extras.empty());
}

TEST(RecordJson, NumbersFillEveryKindWithinItsRange) {
    // The values sit on the edges: -2147483648 takes the signed branch of wholeNumber, while
    // 9223372036854775807 is parsed as unsigned and equals the highest value allowed. The 2 for
    // "exact" is an integer, which a floating-point field accepts.
    const auto settings = recordFromJson<Settings>(json::parse(
        R"({"count": -2147483648, "total": 9223372036854775807, "share": 0.1, "exact": 2, "name": ""})"));
    EXPECT_EQ(settings.count, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(settings.total, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(settings.share, 0.1f);
    EXPECT_EQ(settings.exact, 2.0);
    EXPECT_EQ(settings.name, "");
    // A whole number written with a fraction part still counts as whole.
    EXPECT_EQ(recordFromJson<Settings>(json::parse(R"({"count": 3.0, "total": -4e3})")).count, 3);
    // The exponent makes the parser produce a double, -4000.0, which passes the truncation test
    // and becomes an integer.
    EXPECT_EQ(recordFromJson<Settings>(json::parse(R"({"total": -4e3})")).total, -4000);
}

struct BadCase {
    const char* text;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup and shows the JSON text for a failing
// parameter, rather than the bytes of two pointers.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.text; }

class RecordJsonRejects : public testing::TestWithParam<BadCase> {};

TEST_P(RecordJsonRejects, WithAMessageNamingTheMember) {
    try {
        // Starts from text, not parsed JSON, so that the table can hold syntax errors as well. An
        // exception of another type is not caught here and fails the test.
        recordFromJsonText<Settings>(GetParam().text);
        FAIL() << "accepted " << GetParam().text;
    } catch (const RecordJsonError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// The numbers lie just past a limit: 2147483648 and -2147483649 are one outside 32 bits,
// 18446744073709551615 is the highest unsigned 64-bit value, and 9.3e18 is a double above 2^63,
// about 9.22e18. In the last case the text after "not valid JSON: " is nlohmann's own, so another
// version of that library may word it differently.
INSTANTIATE_TEST_SUITE_P(
    WrongKinds, RecordJsonRejects,
    testing::Values(
        BadCase{R"({"count": "3"})", R"(member "count": expected a 32-bit whole number, got string)"},
        BadCase{R"({"count": 3.5})", R"(member "count": expected a 32-bit whole number, got number)"},
        BadCase{R"({"count": 2147483648})", R"(member "count": expected a 32-bit whole number, got number)"},
        BadCase{R"({"count": -2147483649})", R"(member "count": expected a 32-bit whole number, got number)"},
        BadCase{R"({"total": 18446744073709551615})", R"(member "total": expected a 64-bit whole number, got number)"},
        BadCase{R"({"total": 9.3e18})", R"(member "total": expected a 64-bit whole number, got number)"},
        BadCase{R"({"share": "0.5"})", R"(member "share": expected a number, got string)"},
        BadCase{R"({"share": 1e39})", R"(member "share": expected a number within a 32-bit float, got number)"},
        BadCase{R"({"exact": true})", R"(member "exact": expected a number, got boolean)"},
        BadCase{R"({"name": 7})", R"(member "name": expected a string, got number)"},
        BadCase{R"({"on": 1})", R"(member "on": expected true or false, got number)"},
        BadCase{R"({"extras": {}})", R"(member "extras": expected an array, got object)"},
        BadCase{R"({"extras": [{"key": "a"}, "b"]})", R"(member "extras[1]": expected an object, got string)"},
        BadCase{R"({"extras": [{"key": "a"}, {"value": ["b"]}]})",
                R"(member "extras[1].value": expected a string, got array)"},
        BadCase{R"([1, 2])", "expected a JSON object for core::(anonymous namespace)::Settings, got array"},
        BadCase{R"({"count": )",
                "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 11: syntax error "
                "while parsing value - unexpected end of input; expected '[', '{', or a literal"}));

TEST(RecordJson, WritesEveryFieldAndReadsItBack) {
    // 1LL << 40 is 1099511627776, which would not survive a detour through 32 bits, and the quotes
    // in the name need escaping in the output.
    Settings settings{-3, 1LL << 40, 0.1f, 0.25, "Ana \"A\"", true, {{"k", "v"}}};
    const json written = recordToJson(settings);
    // Members come out sorted by name, not in describe() order, because nlohmann::json keeps its
    // objects in an ordered map.
    EXPECT_EQ(compactJson(written),
              R"({"count":-3,"exact":0.25,"extras":[{"key":"k","value":"v"}],"name":"Ana \"A\"","on":true,)"
              R"("share":0.1,"total":1099511627776})");
    const auto back = recordFromJson<Settings>(written);
    EXPECT_EQ(back.count, settings.count);
    EXPECT_EQ(back.total, settings.total);
    // Exact equality holds although the JSON carries the double 0.1: narrowing it gives 0.1f
    // again.
    EXPECT_EQ(back.share, settings.share);
    EXPECT_EQ(back.name, settings.name);
    EXPECT_EQ(back.extras, settings.extras);
}

TEST(CompactJson, WritesNoWhitespaceAndKeepsUtf8) {
    EXPECT_EQ(compactJson(json::parse(R"({ "Grupos" : [ 4, 2, 9 ] })")), R"({"Grupos":[4,2,9]})");
    json empty = json::parse(R"({"Grupos": [1]})");
    empty["Grupos"] = json::array();
    EXPECT_EQ(compactJson(empty), R"({"Grupos":[]})");
    EXPECT_EQ(compactJson(json("Açaí")), "\"Açaí\"");
    // The byte 0xFF never occurs in UTF-8. The json value holds it without complaint, and it is
    // dump() that throws.
    EXPECT_THROW(compactJson(json("\xFF")), json::type_error);
}

}  // namespace
}  // namespace core
