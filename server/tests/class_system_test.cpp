// Classroom mode over real HTTP: classes made and closed on the command line while the
// server runs, results sent under a code, the board's JSON, page and spreadsheet.
#include <nlohmann/json.hpp>

#include <sstream>

#include "server/tests/test_server.h"

namespace server::testing {
namespace {

using nlohmann::json;

// These three bytes are the UTF-8 byte order mark. The public spreadsheet has to begin with them,
// and the row checks cut them off first, or the first header cell would not compare equal.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The three class helpers form a chain: newClass makes a class through the admin command and hands
// back its code, inClass puts that code into a result's fields, and board reads back what the
// running server shows for it. The parameter of each test picks the storage, so nothing here may
// depend on one database.
class ClassTest : public ServerTest {
protected:
    // An easy class of two groups, as the results below are played.
    std::string newClass(const std::string& name) {
        AdminRun made = admin({"class", "new", name, "--groups", "1,3", "--difficulty", "easy"});
        EXPECT_EQ(made.code, 0) << made.err;
        EXPECT_EQ(made.out.size(), 7u) << made.out;  // the code and a line break, nothing else
        // On empty output substr gives an empty code instead of throwing, so a failed command is
        // reported by the expectations around it.
        const std::string code = made.out.substr(0, 6);
        // The links go to the error stream, which leaves the code alone on standard output for a
        // script to read. The line break in the searched text proves that the link ends with the
        // code.
        EXPECT_NE(made.err.find("/class/" + code + "\n"), std::string::npos) << made.err;
        EXPECT_NE(made.err.find("/teacher/"), std::string::npos) << made.err;
        return code;
    }

    // Builds on a valid result sent outside any class and overrides only what a class result
    // needs, so a test can change one field and know that the rest still passes.
    Fields inClass(const std::string& code, const std::string& user, const std::string& score = "150") {
        Fields fields = validResult();
        fields["user"] = user;
        fields["Score"] = score;
        fields["class"] = code;
        // The topic lines have to add up to the result's ratio: 12 + 8 right of 15 + 8 shown is
        // 20/23. A test that changes the topics must keep that sum or change the ratio with it.
        fields["topics"] = "12/15 Astronomy\n8/8 Biology";
        fields["classRevision"] = "1";
        return fields;
    }

    json board(const std::string& code) {
        auto reply = server_->get("/class/" + code + ".json");
        // A wrong status is recorded but the body is still parsed, as refusals are JSON too;
        // without a reply the caller gets a null value.
        EXPECT_TRUE(reply && reply->status == 200) << (reply ? reply->body : "no reply");
        return reply ? json::parse(reply->body) : json();
    }

    // Counts the stored results through the public page query, in and out of classes, which lets a
    // test show that a refused post stored nothing.
    int total() { return json::parse(server_->get("/api.php/Fusewick?transform=1")->body).at("total"); }
};

TEST_P(ClassTest, ClassesAreMadeListedAndClosedOnTheCommandLine) {
    const std::string code = newClass("7B Science");
    // The alphabet has no 0, 1, I, L or O. Other tests rely on this: K7QM0P has the right length
    // but can never be a code, because of its 0.
    EXPECT_TRUE(code.find_first_not_of("23456789ABCDEFGHJKMNPQRSTUVWXYZ") == std::string::npos) << code;
    const std::string other = newClass("8A Música");
    EXPECT_NE(code, other);

    AdminRun list = admin({"class", "list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_NE(list.out.find(code + "  open"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("7B Science"), std::string::npos);
    EXPECT_NE(list.out.find("8A Música"), std::string::npos);

    std::string lower = code;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    AdminRun close = admin({"class", "close", lower});
    EXPECT_EQ(close.code, 0) << close.err;
    // The class was closed by its lower-case code, yet the list still shows the code as it was
    // made.
    EXPECT_NE(admin({"class", "list"}).out.find(code + "  closed"), std::string::npos);
    EXPECT_EQ(admin({"class", "close", code}).code, 0);  // closing again changes nothing

    struct Bad {
        std::vector<std::string> args;
        int exit;
    };
    // Status 1 means that the code given matches no class, whether it is well formed like ZZZZZZ
    // or not a code at all. Status 2 means that the command itself is refused: a missing or
    // unknown part, an empty name, a tab in it, 65 characters, or options that do not go together.
    const Bad bad[] = {
        {{"class", "close", "ZZZZZZ"}, 1}, {{"class", "close", "not a code"}, 1}, {{"class", "new", ""}, 2},
        {{"class", "new", "tab\there"}, 2}, {{"class", "new", std::string(65, 'a')}, 2}, {{"class"}, 2},
        {{"class", "new"}, 2},             {{"class", "open", code}, 2},
        {{"class", "new", "7C", "--groups", "1"}, 2},  // groups and difficulty go together
        {{"class", "new", "7C", "--difficulty", "easy"}, 2},
        {{"class", "new", "7C", "--levels", "1"}, 2},
        {{"class", "new", "7C", "--same-questions"}, 2},
        {{"class", "new", "7C", "--groups", "1", "--difficulty", "training"}, 2},
        {{"class", "new", "7C", "--groups", "0", "--difficulty", "easy"}, 2},
        {{"class", "new", "7C", "--groups", "1", "--difficulty", "easy", "--colour"}, 2},
        {{"class", "reopen", "ZZZZZZ"}, 1}, {{"class", "link", "ZZZZZZ"}, 1},
    };
    for (const auto& b : bad) {
        AdminRun run = admin(b.args);
        EXPECT_EQ(run.code, b.exit) << run.err;
        EXPECT_FALSE(run.err.empty());
    }
}

TEST_P(ClassTest, ResultsUnderACodeReachTheClassAndTheSchoolBoard) {
    const std::string code = newClass("7B Science");
    std::string typed = code;
    // A code typed with a leading space and a small letter must still find its class. A code that
    // begins with a digit is left as it is by tolower.
    typed[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(typed[0])));
    server_->store(inClass(" " + typed, "Ana"));
    server_->store(inClass(code, "Bea", "140"));
    server_->store(validResult());  // outside any class, exactly as older games send

    json b = board(code);
    EXPECT_EQ(b["code"], code);
    EXPECT_EQ(b["name"], "7B Science");
    EXPECT_EQ(b["open"], true);
    EXPECT_EQ(b["students"], 2);
    EXPECT_EQ(b["results"], 2);
    ASSERT_EQ(b["boards"][0].size(), 2u);
    // Bea's 140 stands before Ana's 150 although it was sent later: the lower score ranks first,
    // not the earlier arrival.
    EXPECT_EQ(b["boards"][0][0]["user"], "Bea");
    EXPECT_EQ(b["boards"][0][1]["user"], "Ana");
    // Biology's 16 answers are too few to compare it with: no topic is named the hardest.
    EXPECT_EQ(b["topics"][0], (json{{"group", 0}, {"name", "Astronomy"}, {"right", 24}, {"shown", 30}, {"percent", 80}, {"hardest", false}}));
    // Both results carry the same topic lines, and the board adds them by name: Astronomy 12 + 12
    // of 15 + 15 is 24/30, so 80 percent, and Biology 8 + 8 of 8 + 8 is 100.
    EXPECT_EQ(b["topics"][1]["percent"], 100);
    // Two results in the class and one outside it: a class result counts on the school board as
    // well.
    EXPECT_EQ(total(), 3);

    // The game's check of a typed code reads the same reply; other codes are not found.
    EXPECT_EQ(server_->get("/class/" + typed + ".json")->status, 200);
    // A well-formed code nobody was given, one too short, one with a 0 and one with a slash all
    // get the same reply, so it does not tell a malformed code from an unknown one.
    for (std::string unknown : {"ZZZZZZ", "ZZZ", "K7QM0P", "x/y"}) {
        auto reply = server_->get("/class/" + unknown + ".json");
        EXPECT_EQ(reply->status, 404) << unknown;
        EXPECT_EQ(reply->body, R"({"error":"Not found"})");
    }
}

TEST_P(ClassTest, BoardIsolatesEveryStoredText) {
    const std::string code = newClass("\u05DB\u05D9\u05EA\u05D4 7");
    Fields fields = inClass(code, "\u05E2\u05D3\u05D9 1");
    fields["institute"] = "\u05D1\u05D9\u05EA 2";
    fields["topics"] = "1/1 \u05E0\u05D5\u05E9\u05D0";
    // The ratio must follow the single topic line of 1/1, since topics that do not add up to it
    // are refused.
    fields["ratio"] = "1/1";
    server_->store(fields);
    const std::string page = server_->get("/class/" + code)->body;
    // Right-to-left text next to digits or a separator can reorder what stands around it, so each
    // stored text needs its own isolation. A title cannot hold elements, so there the characters
    // U+2068 and U+2069 do the work of bdi.
    for (const std::string isolated : {"<bdi class=\"name\">\u05E2\u05D3\u05D9 1</bdi>", "<bdi>\u05D1\u05D9\u05EA 2</bdi> \u00b7 <bdi>",
                                       "<bdi class=\"topic-name\">\u05E0\u05D5\u05E9\u05D0</bdi>",
                                       "<h1 id=\"class-name\" dir=\"auto\">\u05DB\u05D9\u05EA\u05D4 7</h1>",
                                       "<title>\u2068\u05DB\u05D9\u05EA\u05D4 7\u2069 \u00b7 "}) {
        EXPECT_NE(page.find(isolated), std::string::npos) << isolated << "\n" << page;
    }
}

TEST_P(ClassTest, UnknownAndClosedCodesAreRefusedNamingClass) {
    const std::string code = newClass("7B Science");
    const std::string key = "3f6c2d1e-0000-4000-8000-00000000000a";
    ASSERT_EQ(server_->post(inClass(code, "Ana"), {{"Idempotency-Key", key}})->status, 201);
    ASSERT_EQ(admin({"class", "close", code}).code, 0);

    struct Case {
        std::string classCode;
        std::string words;
    };
    // All four are refused on the same field but with different words: a well-formed code without
    // a class, a closed class, and two texts that are no codes, one too short and one with a 0.
    const Case cases[] = {{"ZZZZZZ", "not a known class"}, {code, "closed"}, {"ABC", "class code"},
                          {"K7QM0P", "class code"}};
    for (const auto& c : cases) {
        auto reply = server_->post(inClass(c.classCode, "Bea"));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 422) << c.classCode;
        json error = json::parse(reply->body);
        EXPECT_EQ(error["field"], "class");
        EXPECT_NE(error["error"].get<std::string>().find(c.words), std::string::npos) << error;
    }
    EXPECT_EQ(total(), 1);

    // A repeat of a result stored before the class closed still gets its first answer.
    auto repeat = server_->post(inClass(code, "Ana"), {{"Idempotency-Key", key}});
    // The stored answer comes before the check for a closed class; the loop above shows that a new
    // post under this code gets 422.
    EXPECT_EQ(repeat->status, 201);
    EXPECT_EQ(repeat->get_header_value("Idempotent-Replayed"), "true");
    // The class is part of what the key stands for.
    Fields moved = inClass(code, "Ana");
    moved.erase("class");
    // One key with different fields is neither replayed nor stored anew, and the error names the
    // header instead of a form field.
    EXPECT_EQ(json::parse(server_->post(moved, {{"Idempotency-Key", key}})->body)["field"], "Idempotency-Key");

    json b = board(code);
    EXPECT_EQ(b["open"], false);
    EXPECT_EQ(b["results"], 1);
}

TEST_P(ClassTest, TopicsAreCheckedLikeEveryOtherField) {
    const std::string code = newClass("7B Science");
    // The first lacks a topic name, the second adds up to 20/24 against a ratio of 20/23, and the
    // third adds up but has an empty line between its topics.
    for (std::string topics : {"20/23", "12/15 Astronomy\n8/9 Biology", "12/15 Astronomy\n\n8/8 Biology"}) {
        Fields fields = inClass(code, "Ana");
        fields["topics"] = topics;
        auto reply = server_->post(fields);
        EXPECT_EQ(reply->status, 422) << topics;
        EXPECT_EQ(json::parse(reply->body)["field"], "topics");
    }
    // Topics without a class are kept too; JSON bodies carry both fields.
    Fields alone = validResult();
    alone["topics"] = "20/23 Astronomy";
    EXPECT_EQ(server_->post(alone)->status, 201);
    // In JSON the numbers are sent as numbers, while the form helpers send them as text; both ways
    // must be accepted.
    json body = {{"user", "Zoë"},      {"institute", "Colégio"}, {"country", "España"}, {"Score", 40},
                 {"Time", 5000},       {"Dificulty", 1},         {"ratio", "19/20"},    {"class", code},
                 {"topics", "19/20 Astronomy"}, {"classRevision", 1}};
    auto reply = server_->client().Post("/api.php/Fusewick", body.dump(), "application/json");
    EXPECT_EQ(reply->status, 201) << reply->body;
    EXPECT_EQ(board(code)["boards"][0][0]["user"], "Zoë");
}

// The public spreadsheet holds what the board shows, in the reader's conventions: for
// Portuguese, semicolons and decimal commas, and the ratio as two number columns.
TEST_P(ClassTest, ThePublicSpreadsheetHoldsWhatTheBoardShows) {
    const std::string code = newClass("7B Science");
    server_->store(inClass(code, "=1+1"));
    Fields second = inClass(code, "Silva, Bea");
    second["topics"] = "20/23 History";
    const std::int64_t hiddenId = server_->store(inClass(code, "Rude"));
    server_->store(second);
    server_->store(validResult());
    ASSERT_EQ(admin({"hide", std::to_string(hiddenId)}).code, 0);

    auto reply = server_->get("/class/" + code + ".csv?lang=PT");
    ASSERT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("Content-Type"), "text/csv; charset=utf-8");
    EXPECT_EQ(reply->get_header_value("Content-Disposition"),
              "attachment; filename=\"zentrove-class-" + code + ".csv\"");
    const std::string& csv = reply->body;
    ASSERT_TRUE(csv.starts_with(kBom));
    std::vector<std::string> rows;
    std::istringstream lines(csv.substr(kBom.size()));
    // Rows end in a carriage return and a line break. getline removes only the second, which is
    // why the expected rows end in \r.
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    ASSERT_EQ(rows.size(), 3u) << csv;
    EXPECT_EQ(rows[0], "Dificuldade;#;Nome;Instituição;País;Pontuação;Acertos;Exibidas;Acertos (%)\r");
    // 20 of 23 is 86.96 percent, written as 87,0. The name starts with an equals sign, so an
    // apostrophe goes in front to keep it from being read as a formula.
    EXPECT_EQ(rows[1], "Fácil;1;'=1+1;Escola Azul;Brasil;150;20;23;87,0\r");
    // The comma in the name needs no quotes here because semicolons separate the columns.
    EXPECT_EQ(rows[2], "Fácil;2;Silva, Bea;Escola Azul;Brasil;150;20;23;87,0\r");
    EXPECT_EQ(csv.find("History"), std::string::npos);
    EXPECT_EQ(csv.find("Rude"), std::string::npos);
    // Three results were sent to the class and one was hidden, so the board counts two, the same
    // as the spreadsheet's rows.
    EXPECT_EQ(board(code)["results"], 2);

    EXPECT_EQ(server_->get("/class/ZZZZZZ.csv")->status, 404);
}

// A spreadsheet skips spaces and invisible marks before a formula, and takes the fullwidth
// signs for the signs; each of these names is written with the guard in front.
TEST_P(ClassTest, TheSpreadsheetGuardsFormulasBehindSpacesAndMarks) {
    const std::string code = newClass("7B Science");
    const std::vector<std::string> names = {" =1+1", "\u00A0=1+1", "\uFEFF=1+1", "\uFF1D1+1", "\u3000@A1"};
    for (const auto& name : names) server_->store(inClass(code, name));
    const std::string csv = server_->get("/class/" + code + ".csv")->body;
    for (const auto& name : names) {
        // Without a language the columns are separated by commas. The search text starts at the
        // separator, so the apostrophe has to be the first character of the cell, with the name
        // unchanged behind it.
        EXPECT_NE(csv.find(",'" + name + ","), std::string::npos) << name << "\n" << csv;
    }
}

TEST_P(ClassTest, TheBoardPageIsServedLikeTheLeaderboardPage) {
    const std::string code = newClass("7B <Science>");
    server_->store(inClass(code, "<img src=x onerror=alert(1)>"));
    auto page = server_->client().Get("/class/" + code, {{"Accept-Language", "es-ES,es;q=0.9"}});
    ASSERT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("script-src 'self'"), std::string::npos);
    EXPECT_EQ(page->get_header_value("X-Frame-Options"), "DENY");
    EXPECT_NE(page->body.find("<html lang=\"es\">"), std::string::npos);
    EXPECT_NE(page->body.find("7B &lt;Science&gt;"), std::string::npos);
    EXPECT_EQ(page->body.find("<img src=x"), std::string::npos);
    EXPECT_NE(page->body.find(code), std::string::npos);

    // The lang parameter picks the language of the not-found page, just as the Accept-Language
    // header did for the board above.
    auto unknown = server_->get("/class/ZZZZZZ?lang=PT");
    EXPECT_EQ(unknown->status, 404);
    EXPECT_NE(unknown->body.find("Nenhuma turma tem este código"), std::string::npos);
    EXPECT_NE(unknown->get_header_value("Content-Security-Policy"), "");

    EXPECT_EQ(server_->get("/class-board.js")->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
    EXPECT_EQ(server_->get("/class-board.css")->get_header_value("Content-Type"), "text/css; charset=utf-8");
    auto post = server_->client().Post("/class/" + code, "x", "text/plain");
    EXPECT_EQ(post->status, 405);
    EXPECT_EQ(post->get_header_value("Allow"), "GET, HEAD");
}

// The board's join link names the address the browser asked for, or the one --public-url
// sets; a Host header that is not a plain host and port puts nothing of itself on the page,
// nor in the page another browser is served.
TEST_P(ClassTest, TheJoinLinkComesFromThePublicAddressOrACheckedHost) {
    const std::string code = newClass("7B Science");
    const auto page = [&](const std::string& host) {
        auto reply = server_->client().Get("/class/" + code, {{"Host", host}});
        EXPECT_TRUE(reply && reply->status == 200);
        return reply ? reply->body : std::string();
    };
    // The closing tag here and the bracket before each host below pin both ends of the link, so
    // nothing may stand before the host or after the code.
    const std::string join = "/play/?class=" + code + "</p>";
    EXPECT_NE(page("quiz.escola.example:8787").find(">quiz.escola.example:8787" + join), std::string::npos);
    const std::string forged = page("evil.example\"><script>alert(1)</script>");
    EXPECT_EQ(forged.find("evil"), std::string::npos);
    // With a refused Host the whole join element is left out, not just the address in it.
    EXPECT_EQ(forged.find("id=\"join\""), std::string::npos);
    // The host is shown in lower case, however the browser wrote it.
    EXPECT_NE(page("Other.Example").find(">other.example" + join), std::string::npos);
    // The first host is asked for again after two others, so a page kept from one of those
    // requests would fail here.
    EXPECT_NE(page("quiz.escola.example:8787").find(">quiz.escola.example:8787" + join), std::string::npos);

    restart([](ServerConfig& config) { config.publicUrl = "https://quiz.escola.example/zentrove"; });
    // This Host is a plain one that could be shown, yet the configured address wins, with its path
    // kept and its scheme left off the visible text.
    const std::string fixed = page("127.0.0.1");
    EXPECT_NE(fixed.find(">quiz.escola.example/zentrove" + join), std::string::npos);
    EXPECT_EQ(fixed.find(">127.0.0.1"), std::string::npos);
    EXPECT_NE(fixed.find("<svg class=\"qr\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Storages, ClassTest, ::testing::Values(StorageKind::Sqlite, StorageKind::Postgres),
                         storageName);

}  // namespace
}  // namespace server::testing
