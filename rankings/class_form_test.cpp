// The class code on the send form, with the real layouts and scripted replies: the check
// while typing and its marks, sends refused for a code the server does not know, the code
// and topic lines that go with a result (also from the send queue), and a form without a
// code that sends exactly what it always did.
#include <algorithm>

#include "gamedata/preference_keys.h"
#include "rankings/class_check.h"
#include "rankings/rankings_fixture.h"
#include "rankings/rankings_texts.h"

namespace rankings {
namespace {

using testing::pageBody;

constexpr const char* knownReply = R"({"code":"K7QM4P","name":"7B Science","open":true,"students":0})";
// The same class as in knownReply; the open flag is what turns Known into Closed.
constexpr const char* closedReply = R"({"code":"K7QM4P","name":"7B Science","open":false})";
constexpr const char* topics = "12/15 Astronomy\n8/8 Biology";

class ClassForm : public testing::RankingScreen {
protected:
    void typeClass(const std::string& text) { controller->inputClass->setText(text); }
    // What the mark says; empty when it is not shown.
    std::string mark() {
        if (!controller->classMark->activeSelf()) return "";
        return platform::firstLabel(*controller->classMark)->text;
    }
    void openReady(const std::string& screen = "Ranking") {
        won();
        prefs().setString(gamedata::keys::Topics, topics);
        open(screen);
        answerUntilQuiet();
        fill("Ana", "Escola Azul", "Brasil");
    }
};

TEST_F(ClassForm, AWholeCodeIsCheckedWithTheServerAndMarked) {
    openReady();
    typeClass("k7q");
    EXPECT_TRUE(checks().empty()) << "a code is checked once it is whole";
    EXPECT_EQ(mark(), "");
    // The leading space and the small letters are part of the case: the request below must carry
    // the trimmed code in capitals.
    typeClass(" k7qm4p");
    auto asked = checks();
    // Fatal, because asked[0] is read right after it.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(request(asked[0]).url, base + "/class/K7QM4P.json");
    EXPECT_EQ(mark(), words(texts::classChecking));
    game->http().complete(asked[0], 200, knownReply);
    settle();
    EXPECT_EQ(mark(), "Class: 7B Science");

    struct Case {
        const char* typed;
        long status;  // 0: no answer at all
        const char* body;
        const char* key;
    };
    const Case cases[] = {
        {"ZZZZZZ", 404, R"({"error":"Not found"})", texts::classUnknown},
        {"K7QM4P", 200, closedReply, texts::classClosed},
        {"K7QM4Q", 0, "", texts::classUnchecked},
        {"K7QM4R", 503, "busy", texts::classUnchecked},
    };
    // Each check is answered before the next code is typed, so one pending check is expected every
    // time. The first code of the list also replaces the Known mark left from above.
    for (const auto& c : cases) {
        typeClass(c.typed);
        asked = checks();
        ASSERT_EQ(asked.size(), 1u) << c.typed;
        if (c.status == 0) {
            // No reply at all must end in the same mark as the 503: the server could not be asked.
            game->http().fail(asked[0]);
        } else {
            game->http().complete(asked[0], c.status, c.body);
        }
        settle();
        EXPECT_EQ(mark(), words(c.key)) << c.typed;
    }
    // The text has full length, so it is judged as a whole code and refused without a request.
    typeClass("K7QM0P");  // 0 is no character of a code
    EXPECT_TRUE(checks().empty());
    EXPECT_EQ(mark(), words(texts::classMalformed));
    typeClass("");
    EXPECT_EQ(mark(), "");
}

TEST_F(ClassForm, AnAnswerAboutAnOlderTextIsDropped) {
    openReady();
    typeClass("K7QM4P");
    typeClass("ZZZZZZ");
    auto asked = checks();
    ASSERT_EQ(asked.size(), 2u);
    game->http().complete(asked[1], 404, R"({"error":"Not found"})");
    game->http().complete(asked[0], 200, knownReply);
    settle();
    EXPECT_EQ(mark(), words(texts::classUnknown));
}

TEST_F(ClassForm, NothingIsSentWithACodeTheServerDoesNotTakeAndTheFormSaysWhy) {
    openReady();
    for (std::string typed : {"ZZZZZZ", "K7QM4P", "K7QM0P", "K7Q"}) {
        typeClass(typed);
        for (auto i : checks())
            game->http().complete(i, typed == "ZZZZZZ" ? 404 : 200, typed == "ZZZZZZ" ? R"({"error":"Not found"})" : closedReply);
        settle();
        const auto sent = game->http().requests().size();
        ASSERT_TRUE(game->click(root + "/Result/Send"));
        EXPECT_EQ(game->http().requests().size(), sent) << typed;
        EXPECT_TRUE(prefs().hasKey(gamedata::keys::Score)) << typed;
        EXPECT_EQ(controller->status->text, words(texts::statusClassBlocked)) << typed;
    }
    EXPECT_FALSE(prefs().hasKey(gamedata::keys::LastClass));
}

// A filter's or a proxy's 404 page is no word of the server about the code: the code goes
// with the result, and the server decides.
TEST_F(ClassForm, OnlyTheServersOwnNotFoundMarksACodeUnknown) {
    openReady();
    typeClass("ZZZZZZ");
    auto asked = checks();
    ASSERT_EQ(asked.size(), 1u);
    game->http().complete(asked[0], 404, "<html><body>Not Found</body></html>");
    settle();
    EXPECT_EQ(mark(), words(texts::classUnchecked));
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    answerUntilQuiet();
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_TRUE(posts()[0].find("&class=ZZZZZZ") != std::string::npos) << posts()[0];
}

TEST_F(ClassForm, AKnownCodeAndTheTopicLinesGoWithTheResultAndTheCodeIsRemembered) {
    openReady();
    typeClass("k7qm4p");
    game->http().replyTo(base + "/class/", 200, knownReply);
    settle();
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    answerUntilQuiet();
    ASSERT_EQ(posts().size(), 1u);
    // The code goes out in its normalized form, and the topic lines are percent-encoded, with the
    // line break as %0A and the slash as %2F.
    EXPECT_EQ(posts()[0], "user=Ana&institute=Escola%20Azul&country=Brasil&Score=125&Time=9050&Dificulty=1&ratio=20%2F23"
                          "&class=K7QM4P&topics=12%2F15%20Astronomy%0A8%2F8%20Biology");
    EXPECT_EQ(prefs().getString(gamedata::keys::LastClass, ""), "K7QM4P");
    EXPECT_EQ(store(files::sendQueue).Count(), 0);

    // The next form starts with the code and checks it at once.
    game->http().clearScript();
    open("Cadastro");
    EXPECT_EQ(controller->inputClass->text, "K7QM4P");
    EXPECT_EQ(checks().size(), 1u);
}

TEST_F(ClassForm, WithTheFieldEmptyTheFormIsWhatItAlwaysWas) {
    openReady("Cadastro");
    // openReady() has stored topic lines, yet the expected body has none: without a class code
    // they are left out as well.
    typeClass("");
    ASSERT_TRUE(game->click(root + "/Panel/Send"));
    answerUntilQuiet();
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(posts()[0], "user=Ana&institute=Escola%20Azul&country=Brasil&Score=125&Time=9050&Dificulty=1&ratio=20%2F23");
    // The default "unset" tells a stored empty text from a missing key: sending without a code
    // stores an empty one.
    EXPECT_EQ(prefs().getString(gamedata::keys::LastClass, "unset"), "");
}

TEST_F(ClassForm, OfflineTheCodeWaitsInTheQueueAndGoesWithTheUpload) {
    openReady();
    // Set only after openReady(), so the screen opens with the server reachable and the failures
    // begin with the class check.
    game->http().failTo(base);
    typeClass("K7QM4P");
    settle();
    // Unchecked still allows sending, which is how the result gets as far as the queue.
    EXPECT_EQ(mark(), words(texts::classUnchecked));
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    settle();
    EXPECT_TRUE(posts().empty());
    {
        // The block ends the test's own hold on the queue before the screen opens again and works
        // through it.
        auto queue = store(files::sendQueue);
        ASSERT_EQ(queue.Count(), 1);
    }

    // The server is back: the queued result goes once, with its code and topic lines.
    game->http().clearScript();
    open();
    answerUntilQuiet();
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_TRUE(posts()[0].ends_with("&class=K7QM4P&topics=12%2F15%20Astronomy%0A8%2F8%20Biology")) << posts()[0];
    EXPECT_EQ(store(files::sendQueue).Count(), 0);
    // Opening once more shows that the uploaded entry has left the queue: the number of POST
    // requests stays at one.
    open();
    answerUntilQuiet();
    EXPECT_EQ(posts().size(), 1u) << "sent once";
}

}  // namespace
}  // namespace rankings
