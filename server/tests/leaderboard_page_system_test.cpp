// The classroom page as a browser receives it.
#include "server/tests/test_server.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace server::testing {
namespace {

// Fetches the page, its scripts and its styles from a running server and searches the received
// text; no browser takes part and no script is run. Records are stored through the server first
// and must then appear in the page it builds. The searches are for exact pieces of markup, so a
// change of tags, classes or quoting in the page has to be made here too. The fixture adds nothing
// to ServerTest, and the suite runs on both databases.
class LeaderboardPageTest : public ServerTest {};

TEST_P(LeaderboardPageTest, PageShowsTheTopTensWithEscapedTexts) {
    Fields snippet = validResult();
    snippet["user"] = "<script>alert(1)</script>";
    snippet["institute"] = "\"quoted\" & 'single'";
    // Scores are shown as minutes and seconds: 75 is 1 * 60 + 15, hence 01:15 below. The second
    // record keeps the Score of validResult, which shows as 02:30, that is 150.
    snippet["Score"] = "75";
    server_->store(snippet);
    Fields second = validResult();
    second["Dificulty"] = "3";
    server_->store(second);

    auto page = server_->get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // Absence alone would also hold for a page that left the record out, so the next check asks
    // for the same text in its escaped form.
    EXPECT_EQ(page->body.find("<script>alert"), std::string::npos);
    EXPECT_NE(page->body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page->body.find("&quot;quoted&quot; &amp; &#39;single&#39;"), std::string::npos);
    EXPECT_NE(page->body.find("<td class=\"score\">01:15</td>"), std::string::npos);
    EXPECT_NE(page->body.find("<td class=\"score\">02:30</td>"), std::string::npos);
}

// A right-to-left name beside the neutral " \u00b7 " and the texts after it would take them
// into its own direction; each stored text is isolated so it orders only itself.
TEST_P(LeaderboardPageTest, EveryStoredTextIsIsolated) {
    Fields overriding = validResult();
    // Digits have no strong direction of their own and are placed by the text around them, so the
    // ones that end the name and the institute test the isolation as well.
    overriding["user"] = "\u05E2\u05D3\u05D9 1";
    overriding["institute"] = "\u05D1\u05D9\u05EA \u05E1\u05E4\u05E8 2";
    overriding["country"] = "\u05D9\u05E9\u05E8\u05D0\u05DC";
    server_->store(overriding);
    const std::string body = server_->get("/")->body;
    EXPECT_NE(body.find("<bdi>\u05E2\u05D3\u05D9 1</bdi>"), std::string::npos) << body;
    EXPECT_NE(body.find("<bdi class=\"institute\">\u05D1\u05D9\u05EA \u05E1\u05E4\u05E8 2</bdi>"), std::string::npos);
    EXPECT_NE(body.find("<bdi class=\"country\">\u05D9\u05E9\u05E8\u05D0\u05DC</bdi>"), std::string::npos);
    // The page's script builds its rows with the same isolation.
    const std::string script = server_->get("/leaderboard.js")->body;
    // The script is checked as text, not run. Renaming its part helper or changing its quotes
    // fails here even if the rows stay the same.
    EXPECT_EQ(script.find("part('span'"), std::string::npos);
    EXPECT_NE(script.find("part('bdi', record.user"), std::string::npos);
}

TEST_P(LeaderboardPageTest, PageForbidsForeignAndInlineCode) {
    auto page = server_->get("/");
    ASSERT_TRUE(page);
    const std::string policy = page->get_header_value("Content-Security-Policy");
    EXPECT_NE(policy.find("default-src 'none'"), std::string::npos);
    EXPECT_NE(policy.find("script-src 'self'"), std::string::npos);
    // Searched in the whole policy, since the word in any directive would let inline code or
    // styles back in.
    EXPECT_EQ(policy.find("unsafe-inline"), std::string::npos);
    EXPECT_EQ(page->get_header_value("X-Content-Type-Options"), "nosniff");
    // The whole body is searched, so even an address that loads nothing, such as a plain link or
    // an XML namespace, fails the test.
    EXPECT_EQ(page->body.find("http://"), std::string::npos);
    EXPECT_EQ(page->body.find("https://"), std::string::npos);
    for (const std::string asset : {"/leaderboard.js", "/leaderboard.css"}) {
        auto reply = server_->get(asset);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200) << asset;
        // A missing header reads as an empty text and fails too. With nosniff the browser keeps to
        // the declared type, so the script's Content-Type has to be right.
        EXPECT_EQ(reply->get_header_value("X-Content-Type-Options"), "nosniff");
    }
    EXPECT_NE(server_->get("/leaderboard.js")->get_header_value("Content-Type").find("javascript"), std::string::npos);
}

TEST_P(LeaderboardPageTest, LanguageComesFromTheSwitchOrTheBrowser) {
    struct Case {
        std::string target;
        std::string acceptLanguage;
        std::string expected;
    };
    // The switch in the address wins over the browser: lang=SP gives Spanish although the header
    // asks for Portuguese. A regional tag such as pt-BR selects its language, and a header with no
    // language the page has, like "de-DE,fr;q=0.8", falls back to English.
    const std::vector<Case> cases = {
        {"/", "", "Zentrove leaderboard"},
        {"/", "pt-BR,pt;q=0.9,en;q=0.8", "Classificação do Zentrove"},
        {"/", "es-AR,es;q=0.9", "Clasificación de Zentrove"},
        {"/", "de-DE,fr;q=0.8", "Zentrove leaderboard"},
        {"/?lang=SP", "pt-BR", "Clasificación de Zentrove"},
        {"/?lang=pt", "", "Classificação do Zentrove"},
        {"/?lang=EN", "es", "Zentrove leaderboard"},
    };
    for (const auto& c : cases) {
        auto client = server_->client();
        httplib::Headers headers;
        // An empty text here means that no header is sent at all, not one with an empty value.
        if (!c.acceptLanguage.empty()) headers.emplace("Accept-Language", c.acceptLanguage);
        auto page = client.Get(c.target.c_str(), headers);
        ASSERT_TRUE(page);
        // The tags are part of the search, so the same words elsewhere in the page do not count as
        // its heading.
        EXPECT_NE(page->body.find("<h1>" + c.expected + "</h1>"), std::string::npos)
            << c.target << " " << c.acceptLanguage;
    }
}

// What a browser receives is the file in the tree, byte for byte: the build embeds the files
// themselves, so no copy can fall behind.
TEST_P(LeaderboardPageTest, ScriptsAndStylesAreTheFilesOfTheTree) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"page-common.js", "text/javascript; charset=utf-8"}, {"leaderboard.js", "text/javascript; charset=utf-8"},
        {"leaderboard.css", "text/css; charset=utf-8"},       {"class-board.js", "text/javascript; charset=utf-8"},
        {"class-board.css", "text/css; charset=utf-8"},
    };
    // Tests run in the source tree; the PostgreSQL suite names it.
    const char* source = std::getenv("ZENTROVE_SOURCE_DIR");
    // Without the variable the path is relative to the working directory, so a run started
    // elsewhere fails at opening the first file.
    const std::filesystem::path folder = std::filesystem::path(source ? source : ".") / "server/page/files";
    for (const auto& [name, type] : files) {
        // Binary mode and the stream buffer iterators keep line ends and spaces as they are, which
        // a comparison byte for byte needs.
        std::ifstream in(folder / name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto reply = server_->get("/" + name);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200) << name;
        EXPECT_EQ(reply->get_header_value("Content-Type"), type) << name;
        EXPECT_EQ(reply->body, expected) << name;
    }
    // Both pages load the shared helpers before their own script.
    EXPECT_NE(server_->get("/")->body.find("<script src=\"/page-common.js\"></script>\n<script src=\"/leaderboard.js\">"),
              std::string::npos);
    // A file answers to its full name at the root only: neither the name without its ending nor
    // the folder of the tree is a path.
    EXPECT_EQ(server_->get("/page-common")->status, 404);
    EXPECT_EQ(server_->get("/files/leaderboard.js")->status, 404);
}

INSTANTIATE_TEST_SUITE_P(Storages, LeaderboardPageTest,
                         ::testing::Values(StorageKind::Sqlite, StorageKind::Postgres), storageName);

}  // namespace
}  // namespace server::testing
