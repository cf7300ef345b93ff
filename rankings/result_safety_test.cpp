// A won result on the rankings screen is in one place at a time and the form says what
// became of it: the key made when the match was won goes with every send; a send cut short
// after the queue took the result is not offered again; a queue that cannot take the result
// never says "saved"; a class code the server refuses costs the class, never the result; and
// the board shows this device's copy when no page can be read, or right after a store.
#include <algorithm>

#include "core/sql/database.h"
#include "core/uuid.h"
#include "platform/text/format.h"
#include "rankings/rankings_fixture.h"
#include "rankings/rankings_texts.h"

namespace rankings {
namespace {

using testing::entry;

constexpr const char* key = "3f2b8c1e-9d4a-4b7e-8c21-5e6f7a8b9c0d";
constexpr const char* knownReply = R"({"code":"K7QM4P","name":"7B Science","open":true})";
constexpr const char* closedReply = R"({"code":"K7QM4P","name":"7B Science","open":false})";
constexpr const char* classRefusal = R"({"error":"class K7QM4P is closed and takes no more results","field":"class"})";

class ResultSafety : public testing::RankingScreen {
protected:
    void wonWithKey() {
        won();
        prefs().setString(gamedata::keys::ScoreKey, key);
    }
    std::string words(const char* k) { return manager->GetLocalizedValue(k); }
    std::vector<platform::HttpRequest> posts() {
        std::vector<platform::HttpRequest> out;
        for (const auto& r : game->http().requests())
            if (r.method == "POST") out.push_back(r);
        return out;
    }
    std::vector<std::size_t> pendingPosts() {
        std::vector<std::size_t> out;
        for (auto i : pending())
            if (request(i).method == "POST") out.push_back(i);
        return out;
    }
    std::vector<std::size_t> checks() {
        std::vector<std::size_t> out;
        for (auto i : pending())
            if (request(i).url.find("/class/") != std::string::npos) out.push_back(i);
        return out;
    }
    // Answers the probes and pages until a POST waits, and leaves the POSTs to the test.
    void answerAllButPosts() {
        for (int round = 0; round < 10 && pendingPosts().empty(); ++round) {
            for (auto i : pending()) {
                if (request(i).url.find("/class/") != std::string::npos) continue;
                game->http().complete(i, 200, testing::pageBody({}));
            }
            settle();
        }
    }
    // The send queue stops taking rows, as a damaged or full store would.
    void breakQueue() {
        core::Database queue(game->dataFolder() + "/" + files::sendQueue);
        queue.execute("DROP TABLE Ranking");
    }
    bool sendable() { return controller->sendButton->interactable; }
    std::string mark() {
        if (!controller->classMark->activeSelf()) return "";
        return platform::firstLabel(*controller->classMark)->text;
    }
};

TEST_F(ResultSafety, EverySendOfAResultCarriesTheKeyMadeWhenTheMatchWasWon) {
    wonWithKey();
    open();
    answerUntilQuiet();
    fill("Ana", "Liceu", "Chile");
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    answerAllButPosts();
    auto post = pendingPosts();
    ASSERT_EQ(post.size(), 1u);
    game->http().fail(post[0], "reply lost");
    settle();
    // The queued copy goes again with the same key.
    controller->Refresher();
    answerUntilQuiet();
    ASSERT_EQ(posts().size(), 2u);
    for (const auto& p : posts()) EXPECT_EQ(p.headers.at(0).second, key);
    EXPECT_EQ(store(files::sendQueue).Count(), 0);
    EXPECT_FALSE(prefs().hasKey(gamedata::keys::ScoreKey)) << "the key goes with the result";
}

// The game was killed after the queue took the result and before "Score" was cleared: the
// next start finds the result queued under its key and offers it no more.
TEST_F(ResultSafety, AResultQueuedUnderItsKeyIsNotOfferedAgain) {
    wonWithKey();
    {
        auto queue = store(files::sendQueue);
        ASSERT_NE(SendQueue(queue).enqueue(entry("Ana", 125, 9050, 1), {}, key).id, 0);
        EXPECT_EQ(SendQueue(queue).enqueue(entry("Ana", 125, 9050, 1), {}, key).id, 1) << "queued once per key";
        EXPECT_EQ(queue.Count(), 1);
    }
    open();
    EXPECT_FALSE(prefs().hasKey(gamedata::keys::Score));
    EXPECT_FALSE(sendable());
    const auto log = logTexts();
    EXPECT_NE(std::find(log.begin(), log.end(), texts::resultQueuedAlready), log.end());
    answerUntilQuiet();
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(posts()[0].headers.at(0).second, key);

    // A result with another key is still the player's to send.
    won();
    prefs().setString(gamedata::keys::ScoreKey, core::newUuid());
    open();
    EXPECT_TRUE(sendable());
}

// A send queue that cannot take the result: the form never says "saved", "Score" keeps the
// result until the server's own 201, and every send goes with the same key.
TEST_F(ResultSafety, AResultTheQueueCannotTakeStaysUntilTheServerHasIt) {
    wonWithKey();
    open();
    answerUntilQuiet();
    breakQueue();
    fill("Ana", "Liceu", "Chile");

    game->http().failTo(base);
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    settle();
    EXPECT_EQ(controller->status->text, words(texts::statusUnsavedOffline));
    EXPECT_EQ(prefs().getInt(gamedata::keys::Score, 0), 125);
    EXPECT_EQ(prefs().getInt(gamedata::keys::Time, 0), 9050);
    EXPECT_TRUE(sendable());

    game->http().clearScript();
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    answerAllButPosts();
    EXPECT_EQ(controller->status->text, words(texts::statusUnsaved));
    auto post = pendingPosts();
    ASSERT_EQ(post.size(), 1u);
    game->http().complete(post[0], 503, R"({"error":"the server is busy"})");
    settle();
    EXPECT_EQ(controller->status->text, words(texts::statusUnsavedRetry));
    EXPECT_EQ(prefs().getInt(gamedata::keys::Score, 0), 125);
    EXPECT_TRUE(sendable());

    ASSERT_TRUE(game->click(root + "/Result/Send"));
    answerAllButPosts();
    post = pendingPosts();
    ASSERT_EQ(post.size(), 1u);
    game->http().complete(post[0], 201, R"({"id":12})");
    settle();
    EXPECT_EQ(controller->status->text, words(texts::statusSent));
    EXPECT_FALSE(prefs().hasKey(gamedata::keys::Score));
    EXPECT_FALSE(sendable());
    ASSERT_EQ(posts().size(), 2u);
    for (const auto& p : posts()) EXPECT_EQ(p.headers.at(0).second, key);
}

// A code the server refuses after the press (it was valid offline, or the check had not
// answered yet): the result goes without the class, under the same key, and the form says so.
TEST_F(ResultSafety, AClassCodeTheServerRefusesCostsTheClassNotTheResult) {
    struct Case {
        const char* what;
        bool offlineFirst;  // queued while the server was down, refused when uploaded
    };
    for (Case c : {Case{"sent at once", false}, Case{"uploaded from the queue", true}}) {
        SCOPED_TRACE(c.what);
        game->http().clearScript();
        for (const char* file : {files::sendQueue, files::leaderboardCopy})
            game->engine().files().remove(game->dataFolder() + "/" + file);
        wonWithKey();
        if (c.offlineFirst) game->http().failTo(base);
        open();
        if (!c.offlineFirst) answerUntilQuiet();
        fill("Ana", "Liceu", "Chile");
        controller->inputClass->setText("K7QM4P");
        for (auto i : checks()) game->http().complete(i, 200, knownReply);
        settle();
        const std::size_t before = posts().size();
        ASSERT_TRUE(game->click(root + "/Result/Send"));
        settle();
        if (c.offlineFirst) {
            ASSERT_EQ(store(files::sendQueue).Count(), 1);
            game->http().clearScript();
            open();
        }
        answerAllButPosts();
        auto post = pendingPosts();
        ASSERT_EQ(post.size(), 1u);
        EXPECT_NE(request(post[0]).body.find("&class=K7QM4P"), std::string::npos);
        game->http().complete(post[0], 422, classRefusal);
        settle();
        post = pendingPosts();
        ASSERT_EQ(post.size(), 1u) << "sent again at once";
        EXPECT_EQ(request(post[0]).body.find("class="), std::string::npos) << request(post[0]).body;
        EXPECT_EQ(request(post[0]).headers.at(0).second, key);
        game->http().complete(post[0], 201, R"({"id":3})");
        settle();
        answerUntilQuiet();
        EXPECT_EQ(posts().size(), before + 2);
        EXPECT_EQ(store(files::sendQueue).Count(), 0);
        {
            auto queue = store(files::sendQueue);
            EXPECT_TRUE(SendQueue(queue).refused().empty());
        }
        EXPECT_FALSE(prefs().hasKey(gamedata::keys::LastClass));
        EXPECT_EQ(controller->inputClass->text, "");
        EXPECT_EQ(mark(), platform::format(words(texts::classDropped), "K7QM4P"));
        if (!c.offlineFirst) {
            EXPECT_EQ(controller->status->text, words(texts::statusSent));
        }
    }
}

// A remembered code the server no longer takes would block every later send: it is cleared
// with a line that says why, and the result goes without it.
TEST_F(ResultSafety, ARememberedCodeTheServerNoLongerTakesIsCleared) {
    struct Case {
        const char* what;
        long status;
        const char* body;
        const char* note;  // empty: the code stays
    };
    const Case cases[] = {
        {"closed", 200, closedReply, texts::classClosedRemoved},
        {"unknown", 404, R"({"error":"Not found"})", texts::classUnknownRemoved},
        {"a proxy's 404", 404, "<html>Not found</html>", nullptr},
        {"still open", 200, knownReply, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game->http().clearScript();
        wonWithKey();
        prefs().setString(gamedata::keys::LastClass, "K7QM4P");
        open();
        auto asked = checks();
        ASSERT_EQ(asked.size(), 1u);
        game->http().complete(asked[0], c.status, c.body);
        answerUntilQuiet();
        if (c.note) {
            EXPECT_FALSE(prefs().hasKey(gamedata::keys::LastClass));
            EXPECT_EQ(controller->inputClass->text, "");
            EXPECT_EQ(mark(), platform::format(words(c.note), "K7QM4P"));
        } else {
            EXPECT_EQ(prefs().getString(gamedata::keys::LastClass, ""), "K7QM4P");
            EXPECT_EQ(controller->inputClass->text, "K7QM4P");
        }
        fill("Ana", "Liceu", "Chile");
        const std::size_t before = posts().size();
        ASSERT_TRUE(game->click(root + "/Result/Send"));
        answerUntilQuiet();
        ASSERT_EQ(posts().size(), before + 1) << "the press sends";
        EXPECT_EQ(posts().back().body.find("class=") == std::string::npos, c.note != nullptr);
    }
}

// The server answers the probe but no page can be read: once the retries are spent, the
// lists show this device's copy and the busy indicator stops.
TEST_F(ResultSafety, WhenNoPageCanBeReadTheCopyIsShownAndTheGearStops) {
    {
        auto copy = store(files::leaderboardCopy);
        copy.CreateRanking("Ana", "Escola Azul", "Brasil", 125, 9050, 1, "20/23");
    }
    open();
    const std::string bodies[] = {"<html><body>502 Bad Gateway</body></html>", ""};
    for (int round = 0; round < 40; ++round) {
        for (auto i : pending())
            game->http().complete(i, 200, difficultyOf(request(i).url) ? bodies[round % 2] : "{}");
        game->advance(0.5f);
    }
    EXPECT_TRUE(pending().empty());
    EXPECT_FALSE(controller->gear->activeSelf());
    EXPECT_EQ(listText(0), "1:" + ToString(store(files::leaderboardCopy).GetRanking(1)[0]) + "\n");
    EXPECT_EQ(platform::firstLabel(*controller->rows[0]->children()[0]->child("Name"))->text, "Ana");
    EXPECT_EQ(controller->status->text, words(texts::statusOffline));
    EXPECT_TRUE(controller->emptyNotes[1]->activeSelf());
}

// Right after an offline store the board lists the stored result; a training result is
// never said to be on the rankings.
TEST_F(ResultSafety, TheBoardAndTheLineSayWhatBecameOfTheResult) {
    won();
    game->http().failTo(base);
    open();
    settle();
    EXPECT_TRUE(controller->emptyNotes[0]->activeSelf());
    fill("Ana", "Liceu", "Chile");
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    settle();
    EXPECT_EQ(controller->status->text, words(texts::statusQueued));
    EXPECT_FALSE(controller->emptyNotes[0]->activeSelf());
    EXPECT_EQ(platform::firstLabel(*controller->rows[0]->children()[0]->child("Name"))->text, "Ana");

    game->http().clearScript();
    won(125, 9050, gamedata::chancesTraining);
    open();
    answerUntilQuiet();
    fill("Ana", "Liceu", "Chile");
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    answerUntilQuiet(201);
    EXPECT_EQ(controller->status->text, words(texts::statusSentTraining));
    EXPECT_EQ(controller->status->text, "Sent! Training results are not listed on the rankings.");
}

// The leaderboard copy is a cache: one that fails on the way costs the list, never the send.
TEST_F(ResultSafety, ACopyThatFailsNeverBlocksTheStore) {
    won();
    game->http().failTo(base);
    open();
    settle();
    {
        core::Database copy(game->dataFolder() + "/" + files::leaderboardCopy);
        copy.execute("DROP TABLE Ranking");
    }
    fill("Ana", "Liceu", "Chile");
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    settle();
    EXPECT_EQ(controller->status->text, words(texts::statusQueued));
    EXPECT_EQ(store(files::sendQueue).Count(), 1);
    EXPECT_FALSE(prefs().hasKey(gamedata::keys::Score));
    EXPECT_FALSE(controller->gear->activeSelf());
}

}  // namespace
}  // namespace rankings
