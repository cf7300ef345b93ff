/*
 * Tests the JSON writer by parsing its output with an independent JSON library, so the checks
 * concern what a reader receives and not the exact escapes chosen. The string tests go through one
 * helper that appends to an empty string, and the page and error tests parse whole replies.
 */
#include "server/api/json_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace server {
namespace {

std::string asJson(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

TEST(JsonWriter, TextsReadBackUnchanged) {
    // The explicit length 8 keeps the NUL and the four letters after it, which a plain literal
    // would drop.
    const std::vector<std::string> texts = {
        "plain", "quote \" and \\ slash", "tab\tline\nreturn\r", "<html>", "</script>", "a & b",
        "Not found", "xNot foundNot found", "Ünïcödé 名前", std::string("nul\0byte", 8), "\x01\x1f",
    };
    for (const auto& text : texts) {
        auto written = asJson(text);
        EXPECT_EQ(nlohmann::json::parse(written).get<std::string>(), text) << written;
    }
}

TEST(JsonWriter, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // In turn: a byte that never occurs in UTF-8, a cut-off sequence, an overlong slash, a
    // surrogate, and a value above U+10FFFF. The last literal is split so that "b" is not read as
    // part of the hex escape.
    for (const std::string text : {"\xff", "ok\xC3", "\xC0\xAF", "\xED\xA0\x80", "a\xF4\x90\x80\x80" "b"}) {
        auto written = asJson(text);
        ASSERT_TRUE(nlohmann::json::accept(written)) << written;
        EXPECT_NE(nlohmann::json::parse(written).get<std::string>().find("\xEF\xBF\xBD"), std::string::npos);
    }
}

TEST(JsonWriter, NoTextLooksLikeTheGamesErrorPage) {
    for (const std::string text : {"<html>", "Not found", "<HTML><html>", "xx Not found yy"}) {
        auto written = asJson(text);
        // These texts must still parse back unchanged, so the writer has to escape them and cannot
        // drop them.
        EXPECT_EQ(written.find("<html>"), std::string::npos) << written;
        EXPECT_EQ(written.find("Not found"), std::string::npos) << written;
        EXPECT_EQ(written.find('<'), std::string::npos) << written;
    }
}

TEST(JsonWriter, PageShapesCarryEveryColumn) {
    PageResult page;
    RankingRecord record;
    record.id = 7;
    record.fields = {"Ana", "Escola", "Brasil", 90, 9000, 2, std::nullopt};
    page.records.push_back(record);
    page.total = 41;

    auto transformed = nlohmann::json::parse(pageJson(page, true));
    EXPECT_EQ(transformed.at("total"), 41);
    const auto& row = transformed.at("Fusewick").at(0);
    EXPECT_EQ(row.at("id"), 7);
    EXPECT_EQ(row.at("user"), "Ana");
    EXPECT_EQ(row.at("Dificulty"), 2);
    EXPECT_TRUE(row.at("ratio").is_null());

    auto rows = nlohmann::json::parse(pageJson(page, false));
    EXPECT_EQ(rows.at("Fusewick").at("columns").size(), 8u);
    // Rows follow column order with the id first, so index 4 is Score.
    EXPECT_EQ(rows.at("Fusewick").at("records").at(0).at(4), 90);
}

TEST(JsonWriter, ErrorsNameTheirField) {
    auto error = nlohmann::json::parse(errorJson(InputError{"Score", "too high"}));
    EXPECT_EQ(error.at("field"), "Score");
    EXPECT_EQ(error.at("error"), "too high");
    EXPECT_FALSE(nlohmann::json::parse(errorJson("busy")).contains("field"));
}

}  // namespace
}  // namespace server
