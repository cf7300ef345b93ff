// The game killed (SIGKILL) at each step of sending a won result, then started again with
// the server in reach: after a refresh, and a press of Send if the form still offers the
// result, the server holds it exactly once, and nothing waits any more. The steps are the
// driver's named crash points; each is reached in a run of its own, so the test is the same
// on every run.
#include "core/uuid.h"
#include "rankings/rankings.h"
#include "rankings/rankings_system_fixture.h"

namespace rankings {
namespace {

using namespace live;

// Where the run that is killed finds the server, and its send queue.
enum class Setting {
    Online,       // the server answers
    Offline,      // nobody listens: the result goes into the send queue
    QueuedFirst,  // a result queued while offline, uploaded by the run that is killed
    QueueBroken,  // the send queue stops taking rows once the screen is open
};

struct KillCase {
    const char* point;
    Setting setting;
    bool offered;  // the form offers the result again after the restart (it is nowhere else)
};

std::string nameOf(const KillCase& c) {
    static const char* settings[] = {"online", "offline", "queued-first", "queue-broken"};
    return std::string(c.point) + "/" + settings[static_cast<int>(c.setting)];
}

bool sendable(Game& game) {
    return game.ok({{"cmd", "get"}, {"path", "Ranking/Canvas/Result/Send"}}).at("object").value("interactable", false);
}

void wonBy(Game& game, const std::string& user) {
    wonByAna(game);
    game.pref("LastUser", user);
    // The key the quiz makes when the match is won.
    game.pref("ScoreKey", core::newUuid());
}

TEST(RankingsKilled, AtEveryStepOfASendTheResultReachesTheServerExactlyOnce) {
    const KillCase cases[] = {
        {crash::probed, Setting::Online, true},          {crash::queued, Setting::Online, false},
        {crash::handedOver, Setting::Online, false},     {crash::answered, Setting::Online, false},
        {crash::settled, Setting::Online, false},        {crash::probed, Setting::Offline, true},
        {crash::queued, Setting::Offline, false},        {crash::uploadAnswered, Setting::QueuedFirst, false},
        {crash::handedOver, Setting::QueueBroken, true}, {crash::answered, Setting::QueueBroken, true},
        {crash::settled, Setting::QueueBroken, false},
    };
    Scratch scratch("zentrove-rankings-killed");
    const fs::path& folder = scratch.dir;
    RankingServer server(folder);
    int downPort = 0;
    close(listenOnLoopback(downPort));  // a port nobody listens on any more
    const std::string down = "http://127.0.0.1:" + std::to_string(downPort);

    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(nameOf(c));
        const std::string user = "Killed " + std::to_string(++n);
        const fs::path data = folder / ("data-" + std::to_string(n));
        if (c.setting == Setting::QueuedFirst) {
            Game game(data, down);
            wonBy(game, user);
            game.openRanking();
            game.idle();
            game.send();
            game.idle();
            game.quit();
            ASSERT_EQ(queued(data), 1);
        }
        {
            const std::string url = c.setting == Setting::Offline ? down : server.url();
            Game game(data, url, {"--crash-at", c.point});
            if (c.setting == Setting::QueuedFirst) {
                game.openRanking();
                ASSERT_TRUE(game.killedDuring({{"cmd", "idle"}, {"timeout", idleSeconds}}));
            } else {
                wonBy(game, user);
                game.openRanking();
                game.idle();
                if (c.setting == Setting::QueueBroken) {
                    core::Database queue((data / files::sendQueue).string());
                    queue.execute("DROP TABLE Ranking");
                }
                // The press itself may run the frames that reach the point.
                const bool killed = game.killedDuring({{"cmd", "click"}, {"path", "Ranking/Canvas/Result/Send"}}) ||
                                    game.killedDuring({{"cmd", "idle"}, {"timeout", idleSeconds}});
                ASSERT_TRUE(killed);
            }
        }
        // Started again with the server in reach: a refresh, and Send while the result is offered.
        Game game(data, server.url());
        game.openRanking();
        game.idle();
        EXPECT_EQ(sendable(game), c.offered);
        if (sendable(game)) {
            game.send();
            game.idle();
        }
        game.openRanking();
        game.idle();
        EXPECT_FALSE(sendable(game)) << "the result is offered no more";
        const json prefs = game.ok({{"cmd", "prefs"}});
        EXPECT_EQ(prefs.dump().find("\"Score\""), std::string::npos) << prefs.dump();
        game.quit();
        int copies = 0;
        for (const auto& record : server.records()) copies += record.at("user") == user;
        EXPECT_EQ(copies, 1);
        if (c.setting != Setting::QueueBroken) {
            EXPECT_EQ(queued(data), 0);
        }
    }
}

}  // namespace
}  // namespace rankings
