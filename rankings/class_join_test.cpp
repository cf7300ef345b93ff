// Joining a class before the match, with the real layouts and scripted replies: the code or
// the board's short address, the server's answers, the class's settings remembered and left;
// and the send form of a result played in the class: its code fixed, its revision and answers
// sent, and the result sent publicly when the class has closed.
#include "gamedata/class_membership.h"
#include "gamedata/preference_keys.h"
#include "rankings/class_check.h"
#include "rankings/class_join.h"
#include "rankings/rankings_fixture.h"
#include "rankings/rankings_texts.h"

namespace rankings {
namespace {

// The joining test compares this text character for character with classSettingsJson(), so the key
// order and the missing spaces matter. Its chances of 2 is the normal difficulty, and revision 4
// is the one wonInClass() stores with the result.
constexpr const char* settingsJson = R"({"groups":[1,3],"chances":2,"levels":[],"questions":[301,104],"revision":4})";
const std::string openReply =
    std::string(R"({"code":"K7QM4P","name":"7B Science","open":true,"students":0,"settings":)") + settingsJson + "}";
constexpr const char* closedReply = R"({"code":"K7QM4P","name":"7B Science","open":false})";
// One line for each question, in the order of the settings' list: 301, then 104.
constexpr const char* answers = "301 b 1\n104 - 0";

TEST(ClassAddress, ACodeOrTheBoardsShortAddressAndNothingElse) {
    struct Case {
        const char* typed;
        const char* code;  // nullptr: refused
        const char* server;
    };
    // Accepted: a code in either case with spaces around it, and an address whose scheme and host
    // come out in lower case, with http when no scheme is typed, the slash after "play" optional
    // and an IPv6 host in brackets. Refused: a code of five characters or with a 0, a user name
    // before the host, another path, a port that is empty or above 65535, a second query
    // parameter, a space in the host, another scheme, and no host.
    const Case cases[] = {
        {" k7qm4p ", "K7QM4P", ""},
        {"http://10.0.0.5:8787/play/?class=K7QM4P", "K7QM4P", "http://10.0.0.5:8787"},
        {"HTTPS://Board.School.example/play?class=k7qm4p", "K7QM4P", "https://board.school.example"},
        {"school.example/play/?class=K7QM4P", "K7QM4P", "http://school.example"},
        {"[::1]:8787/play/?class=K7QM4P", "K7QM4P", "http://[::1]:8787"},
        {"K7QM4", nullptr, nullptr},
        {"K7QM0P", nullptr, nullptr},
        {"http://user@school.example/play/?class=K7QM4P", nullptr, nullptr},
        {"http://school.example/teacher/?class=K7QM4P", nullptr, nullptr},
        {"http://school.example:99999/play/?class=K7QM4P", nullptr, nullptr},
        {"http://school.example:/play/?class=K7QM4P", nullptr, nullptr},
        {"http://school.example/play/?class=K7QM4P&lang=PT", nullptr, nullptr},
        {"http://sch ool.example/play/?class=K7QM4P", nullptr, nullptr},
        {"ftp://school.example/play/?class=K7QM4P", nullptr, nullptr},
        {"http:///play/?class=K7QM4P", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto address = parseClassAddress(c.typed);
        if (!c.code) {
            EXPECT_FALSE(address) << c.typed;
            // A refused row has null expectations, and comparing a string with a null pointer is
            // undefined, so it ends here.
            continue;
        }
        ASSERT_TRUE(address) << c.typed;
        EXPECT_EQ(address->code, c.code) << c.typed;
        EXPECT_EQ(address->server, c.server) << c.typed;
    }
}

// Unless a test scripts a reply with replyTo(), a request waits until the test completes it, so
// the screen can be looked at between the question and the answer.
class ClassJoining : public testing::RankingScreen {
protected:
    // The English bank is chosen because the details name the topics from it. The component is
    // fetched again on each call, so a test that reopens the screen does not go on with the
    // earlier one.
    void openJoin() {
        prefs().setString(gamedata::keys::Database, gamedata::databaseFileName("EN"));
        game->open("Turma");
        join = game->object("Turma/Canvas").getComponent<ClassJoin>();
        ASSERT_NE(join, nullptr);
    }
    std::string status() { return join->status->text; }
    // Goes through the Join button and not join() itself, so the layout's wiring is tested too.
    void typeAndJoin(const std::string& typed) {
        join->input->setText(typed);
        ASSERT_TRUE(game->click("Turma/Canvas/JoinPanel/Join"));
    }
    // A won match played in the class, as the quiz leaves it.
    void wonInClass() {
        // The empty server keeps the requests on the fixture's own address. The membership and the
        // class kept with the result are separate keys, and both have to name K7QM4P here.
        gamedata::joinClass(prefs(), {"K7QM4P", "7B Science", "", *core::parseClassSettings(settingsJson)});
        won(125, 9050, gamedata::chancesNormal);
        // These lines end in the class's group ids, 1 and 3, and not in topic names.
        prefs().setString(gamedata::keys::Topics, "1/1 1\n0/1 3");
        prefs().setString(gamedata::keys::ResultClass, "K7QM4P");
        prefs().setString(gamedata::keys::ResultRevision, "4");
        prefs().setString(gamedata::keys::Answers, answers);
    }
    ClassJoin* join = nullptr;
};

TEST_F(ClassJoining, AnOpenClassIsJoinedWithItsSettingsAndLeftAgain) {
    // Both values are ones the join has to change: easy gives way to the class's normal, and
    // LastClass goes because it is the very code being joined. With another code in it, ask()
    // would leave it.
    prefs().setInt(gamedata::keys::Chances, gamedata::chancesEasy);
    prefs().setString(gamedata::keys::LastClass, "K7QM4P");
    openJoin();
    EXPECT_TRUE(join->joinPanel->activeSelf());
    EXPECT_FALSE(join->classPanel->activeSelf());
    typeAndJoin(" k7qm4p");
    auto asked = checks();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(request(asked[0]).url, base + "/class/K7QM4P.json");
    // Read while the request is still open; once the class is joined, show() clears this text.
    EXPECT_EQ(status(), words(texts::classChecking));
    game->http().complete(asked[0], 200, openReply);
    settle();

    auto joined = gamedata::joinedClass(prefs());
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->code, "K7QM4P");
    EXPECT_EQ(joined->name, "7B Science");
    // A code alone names no server, so none is remembered.
    EXPECT_EQ(joined->server, "");
    EXPECT_EQ(core::classSettingsJson(joined->settings), settingsJson);
    EXPECT_EQ(prefs().getInt(gamedata::keys::Chances, 0), gamedata::chancesNormal) << "the class's difficulty";
    EXPECT_FALSE(prefs().hasKey(gamedata::keys::LastClass)) << "a class result carries its class by itself";
    EXPECT_FALSE(join->joinPanel->activeSelf());
    EXPECT_TRUE(join->classPanel->activeSelf());
    EXPECT_EQ(join->nameLabel->text, "7B Science");
    // All from settingsJson: groups 1 and 3 by their names in the English bank, chances 2 as
    // Normal, and the number of question ids, 301 and 104.
    EXPECT_EQ(join->detailsLabel->text, "Topics: Astronomy, Chemistry\nDifficulty: Normal\n"
                                        "The same 2 questions for everyone");
    EXPECT_EQ(game->engine().keyboardFocus(), &game->object("Turma/Canvas/ClassPanel/Play"));

    // A restart is still in the class.
    openJoin();
    // No reply is given after the reopening: the class panel comes from the preferences alone.
    EXPECT_TRUE(join->classPanel->activeSelf());
    ASSERT_TRUE(game->click("Turma/Canvas/ClassPanel/Leave"));
    EXPECT_FALSE(gamedata::joinedClass(prefs()));
    // The four keys go together, so no name, settings or server outlives the code.
    for (const char* key : {gamedata::keys::ClassCode, gamedata::keys::ClassName, gamedata::keys::ClassSettings,
                            gamedata::keys::ClassServer})
        EXPECT_FALSE(prefs().hasKey(key)) << key;
    EXPECT_TRUE(join->joinPanel->activeSelf());
}

TEST_F(ClassJoining, AClassThatCannotBeJoinedSaysWhyAndNothingIsRemembered) {
    struct Case {
        const char* typed;
        long status;  // 0: no answer at all
        std::string body;
        const char* key;
    };
    // The two 404 rows differ only in their bodies: the server's JSON makes the code unknown,
    // while an HTML page reads as offline. The last two rows are open classes, refused because
    // their settings are absent or have an empty group list.
    const Case cases[] = {
        {"K7QM4P", 200, closedReply, texts::classClosed},
        {"ZZZZZZ", 404, R"({"error":"Not found"})", texts::classUnknown},
        {"K7QM4Q", 0, "", texts::joinOffline},
        {"K7QM4R", 404, "<html>Not Found</html>", texts::joinOffline},
        {"K7QM4S", 200, R"({"code":"K7QM4S","name":"Old","open":true})", texts::joinNoSettings},
        {"K7QM4T", 200, R"({"code":"K7QM4T","name":"Odd","open":true,"settings":{"groups":[]}})", texts::joinNoSettings},
    };
    // One screen serves all the rows, so each row also shows that the failure before it left
    // join() ready for another try.
    openJoin();
    for (const auto& c : cases) {
        typeAndJoin(c.typed);
        auto asked = checks();
        ASSERT_EQ(asked.size(), 1u) << c.typed;
        if (c.status == 0) game->http().fail(asked[0]);
        else game->http().complete(asked[0], c.status, c.body);
        settle();
        EXPECT_EQ(status(), words(c.key)) << c.typed;
        EXPECT_FALSE(prefs().hasKey(gamedata::keys::ClassCode)) << c.typed;
        EXPECT_TRUE(join->joinPanel->activeSelf()) << c.typed;
    }
    typeAndJoin("http://school.example/elsewhere");
    // The requests of the rows above are all answered, so an empty list means this text was
    // refused before anything was asked.
    EXPECT_TRUE(checks().empty());
    EXPECT_EQ(status(), words(texts::joinTyped));
}

TEST_F(ClassJoining, TheBoardsShortAddressNamesTheServerTheClassAndItsResultsGoTo) {
    openJoin();
    // Typed without a scheme, so http is put in front and the port is kept, both in the request
    // and in the stored server.
    typeAndJoin("school.example:8787/play/?class=K7QM4P");
    auto asked = checks();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(request(asked[0]).url, "http://school.example:8787/class/K7QM4P.json");
    game->http().complete(asked[0], 200, openReply);
    settle();
    EXPECT_EQ(prefs().getString(gamedata::keys::ClassServer, ""), "http://school.example:8787");
    EXPECT_EQ(gamedata::rankingServer(prefs()), "http://school.example:8787");

    open();
    for (const auto& r : game->http().requests()) {
        // Only the ranking requests are compared; the class check made above has another path.
        if (r.url.find("/api.php/") != std::string::npos) {
            // With position 0, rfind() can match only at the very start, so the address appearing
            // later in the URL would not pass.
            EXPECT_EQ(r.url.rfind("http://school.example:8787/", 0), 0u) << r.url;
        }
    }
    gamedata::leaveClass(prefs());
    EXPECT_EQ(gamedata::rankingServer(prefs()), base) << "left: the game's own server again";
}

TEST_F(ClassJoining, TheTitleScreenNamesTheClassAndLeavesItOnceTheServerSaysItTakesNoMoreResults) {
    // Stored directly, without the join screen, so the only class check here is the title screen's
    // own.
    gamedata::joinClass(prefs(), {"K7QM4P", "7B Science", "", *core::parseClassSettings(settingsJson)});
    game->open("Start");
    settle();
    // The name comes from the stored membership, before the server has said anything.
    EXPECT_EQ(game->object("Start/Canvas/JoinClass/Label").label->text, "Class: 7B Science");
    auto asked = checks();
    ASSERT_EQ(asked.size(), 1u);
    game->http().complete(asked[0], 200, closedReply);
    settle();
    EXPECT_FALSE(gamedata::joinedClass(prefs()));
    // The preference holds the text's key, not its translated words.
    EXPECT_EQ(prefs().getString(gamedata::keys::Notice, ""), texts::classGoneNotice) << "the topic screen says it";
    EXPECT_EQ(game->object("Start/Canvas/JoinClass/Label").label->text, "Join a class");
}

TEST_F(ClassJoining, AClassLinksCodeIsJoinedFromTheTitleScreen) {
    // Set by hand, since this test reaches the join screen through the title screen and not
    // through openJoin().
    prefs().setString(gamedata::keys::Database, gamedata::databaseFileName("EN"));
    prefs().setString(gamedata::keys::ClassInvite, "K7QM4P");
    game->open("Start");
    settle();
    ASSERT_EQ(game->engine().screens().activeName(), "Turma");
    // Already gone while the request is open, because start() deletes the invite before it joins.
    EXPECT_FALSE(prefs().hasKey(gamedata::keys::ClassInvite)) << "taken once";
    auto asked = checks();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(request(asked[0]).url, base + "/class/K7QM4P.json");
    game->http().complete(asked[0], 200, openReply);
    settle();
    EXPECT_EQ(game->object("Turma/Canvas/ClassPanel/Name").label->text, "7B Science");
    ASSERT_TRUE(gamedata::joinedClass(prefs()));
}

TEST_F(ClassJoining, AResultPlayedInTheClassGoesWithItsCodeRevisionAndAnswers) {
    wonInClass();
    // A different remembered code shows two things: the form takes the result's class over it, and
    // sending leaves it as it was.
    prefs().setString(gamedata::keys::LastClass, "ZZZZZZ");
    open("Cadastro");
    EXPECT_EQ(controller->inputClass->text, "K7QM4P");
    EXPECT_FALSE(controller->inputClass->interactable) << "the class is fixed";
    EXPECT_EQ(platform::firstLabel(*controller->classCaption)->text, "Class code");
    // The prefix is enough to match the form's check of K7QM4P, which answerUntilQuiet() then lets
    // through before the form is filled.
    game->http().replyTo(base + "/class/", 200, openReply);
    answerUntilQuiet();
    fill("Ana", "Escola Azul", "Brasil");
    ASSERT_TRUE(game->click(root + "/Panel/Send"));
    answerUntilQuiet();
    ASSERT_EQ(posts().size(), 1u);
    // Compared as a whole, so the order of the fields counts. In the encoded texts a space is %20,
    // a slash %2F and a line break %0A, which turns "1/1 1" and the line after it into
    // 1%2F1%201%0A0%2F1%203.
    EXPECT_EQ(posts()[0], "user=Ana&institute=Escola%20Azul&country=Brasil&Score=125&Time=9050&Dificulty=2&ratio=20%2F23"
                          "&class=K7QM4P&topics=1%2F1%201%0A0%2F1%203&classRevision=4&answers=301%20b%201%0A104%20-%200");
    EXPECT_EQ(prefs().getString(gamedata::keys::LastClass, ""), "ZZZZZZ") << "a typed code is not replaced";
}

TEST_F(ClassJoining, AClassClosedAfterTheMatchSendsTheResultPubliclyAndIsLeft) {
    wonInClass();
    open("Cadastro");
    auto asked = checks();
    ASSERT_EQ(asked.size(), 1u);
    // The class is open when the match is won and closed by the time the form asks, so the form
    // learns of it before anything is sent.
    game->http().complete(asked[0], 200, closedReply);
    settle();
    EXPECT_FALSE(gamedata::joinedClass(prefs())) << "the game has left the closed class";
    EXPECT_EQ(platform::firstLabel(*controller->classMark)->text,
              "Class 7B Science takes no more results: your score goes to the public rankings, and you have left the class.");
    // With the class left, the field is an ordinary optional one again and may be typed in.
    EXPECT_TRUE(controller->inputClass->interactable);
    EXPECT_EQ(platform::firstLabel(*controller->classCaption)->text, "Class code (optional)");
    answerUntilQuiet();
    fill("Ana", "Escola Azul", "Brasil");
    ASSERT_TRUE(game->click(root + "/Panel/Send"));
    answerUntilQuiet();
    ASSERT_EQ(posts().size(), 1u);
    // Topics, revision and answers go along with the class: what remains is the seven fields of a
    // result without one.
    EXPECT_EQ(posts()[0], "user=Ana&institute=Escola%20Azul&country=Brasil&Score=125&Time=9050&Dificulty=2&ratio=20%2F23");
}

TEST_F(ClassJoining, ARefusalNamingTheClassSendsAgainPubliclyAtOnceAndAClosedClassIsLeft) {
    wonInClass();
    open("Cadastro");
    // The form is first told that the class is open, so the result does leave with its code and
    // the refusal can come only from the POST.
    for (auto i : checks()) game->http().complete(i, 200, openReply);
    answerUntilQuiet();
    fill("Ana", "Escola Azul", "Brasil");
    ASSERT_TRUE(game->click(root + "/Panel/Send"));
    // The probe, then the POST with the class, refused; then at once the same without it.
    for (int round = 0; round < 20 && posts().size() < 2; ++round) {
        for (auto i : pending()) {
            const auto& r = request(i);
            if (r.method == "POST")
                game->http().complete(i, 422, R"({"error":"played outside the class's settings","field":"class"})");
            else if (r.url.find("/class/") != std::string::npos) game->http().complete(i, 200, closedReply);
            else game->http().complete(i, 200, testing::pageBody({}));
        }
        settle();
    }
    ASSERT_EQ(posts().size(), 2u);
    EXPECT_NE(posts()[0].find("&class=K7QM4P"), std::string::npos);
    // The bare word covers both "&class=" and "&classRevision=", so neither may be in the second
    // form.
    EXPECT_EQ(posts()[1].find("class"), std::string::npos) << posts()[1];
    // Now the POST is accepted with 201. A class check still waiting gets the closed reply, since
    // the refusal alone does not say that the class has closed.
    for (auto i : pending()) {
        const auto& r = request(i);
        if (r.method == "POST") game->http().complete(i, 201, R"({"id":7})");
        else if (r.url.find("/class/") != std::string::npos) game->http().complete(i, 200, closedReply);
        else game->http().complete(i, 200, testing::pageBody({}));
    }
    settle();
    answerUntilQuiet();
    EXPECT_FALSE(prefs().hasKey(gamedata::keys::Score)) << "sent";
    EXPECT_FALSE(gamedata::joinedClass(prefs())) << "the closed class is left";
    EXPECT_EQ(platform::firstLabel(*controller->classMark)->text,
              "Class 7B Science takes no more results: your score goes to the public rankings, and you have left the class.");
}

}  // namespace
}  // namespace rankings
