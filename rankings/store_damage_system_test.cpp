// Each store the game opens, damaged in each way a device damages files, against the real
// game (the driver) and the real leaderboard server: the game starts, the rankings screen
// and the topic screen work, the log names the file, nothing readable is deleted, and no
// result is lost. The stores: the preferences, the send queue, the leaderboard copy and the
// question bank's working copy. When the tests run as the superuser, who reads and writes any
// file whatever its modes, the game runs as an unprivileged user, so that a read-only or an
// unreadable file means to it what it means on a player's device.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <functional>
#include <map>

#include "core/sql/database.h"
#include "core/sql/journal_check.h"
#include "core/sql/store_check.h"
#include "platform/services/sqlite_preferences.h"
#include "rankings/ranking.h"
#include "rankings/rankings_texts.h"
#include "rankings/rankings_system_fixture.h"

namespace rankings {
namespace {

using namespace live;

constexpr const char* bankFile = "DataBase-Zentrove_EN.db";
constexpr const char* kept = "kept.txt";

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::optional<platform::testing::RunAs> player() {
    if (geteuid() != 0) return std::nullopt;
    return platform::testing::nobody;
}

// Everything under the folder belongs to the user the game runs as.
void handOver(const fs::path& folder) {
    const auto user = player();
    if (!user) return;
    auto own = [&](const fs::path& p) { (void)lchown(p.c_str(), user->uid, user->gid); };
    own(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) own(entry.path());
}

// The log of another player's preferences, left by a killed game in a folder of its own.
fs::path foreignLog(const fs::path& folder) {
    const fs::path other = folder / "elsewhere";
    fs::create_directories(other);
    const std::string path = (other / platform::preferencesFileName).string();
    const pid_t child = fork();
    if (child == 0) {
        platform::SqlitePreferences prefs(path);
        prefs.setString("LastUser", "Someone else");
        prefs.setInt("Score", 1);
        raise(SIGKILL);
        _exit(1);
    }
    waitpid(child, nullptr, 0);
    return path + core::walSuffix;
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& store, const fs::path& folder)> make;
};

const Damage damages[] = {
    {"Garbage", [](const fs::path& s, const fs::path&) { writeBytes(s, std::string(4096, '?')); }},
    {"Empty", [](const fs::path& s, const fs::path&) { writeBytes(s, ""); }},
    {"Cut", [](const fs::path& s, const fs::path&) { fs::resize_file(s, fs::file_size(s) / 2); }},
    {"Folder",
     [](const fs::path& s, const fs::path&) {
         fs::remove(s);
         fs::create_directory(s);
         writeBytes(s / kept, "a file of the player's");
     }},
    {"ReadOnly", [](const fs::path& s, const fs::path&) { fs::permissions(s, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); }},
    {"NoReadPermission", [](const fs::path& s, const fs::path&) { fs::permissions(s, fs::perms::none); }},
    {"ForeignLog", [](const fs::path& s, const fs::path& f) { fs::copy_file(foreignLog(f), s.string() + core::walSuffix); }},
    {"MissingTable",
     [](const fs::path& s, const fs::path&) {
         const std::string name = s.filename().string();
         const char* table = name == platform::preferencesFileName ? "preferences"
                             : name == bankFile                    ? "perguntas"
                                                                   : rankingTable;
         core::Database db(s.string());
         db.execute(std::string("DROP TABLE \"") + table + "\"");
     }},
};

const char* const stores[] = {platform::preferencesFileName, files::sendQueue, files::leaderboardCopy, bankFile};

struct Case {
    const char* store;
    const Damage* damage;
    std::string name() const {
        std::string file = store;
        std::string plain;
        for (char c : file)
            if (std::isalnum(static_cast<unsigned char>(c))) plain += c;
        return plain + "_" + damage->name;
    }
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name(); }

std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (const char* store : stores)
        for (const Damage& damage : damages) cases.push_back({store, &damage});
    return cases;
}

// Within what the server takes for the time: at most 1.75 points a second.
void won(Game& game, const std::string& who, int score) {
    for (auto [key, value] : {std::pair<const char*, json>{"Score", score}, {"Time", 100 * score}, {"Ratio", "20/22"},
                              {"Chances", 3}, {"LastUser", who}, {"LastInstitute", "Escola"}, {"LastCountry", "Brasil"}})
        game.pref(key, value);
}

std::map<std::string, int> onServer(const RankingServer& server) {
    std::map<std::string, int> copies;
    for (const auto& record : server.records()) ++copies[record.at("user").get<std::string>()];
    return copies;
}

class DamagedStore : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedStore, TheGameStartsTheScreensWorkTheLogNamesTheFileAndNothingIsLost) {
    const Case& c = GetParam();
    const std::string damage = c.damage->name;
    Scratch scratch("zentrove-damaged-" + c.name());
    const fs::path data = scratch.dir / "data";
    fs::create_directories(data);
    handOver(scratch.dir);

    // A device that has played before: a result queued while the server was out of reach
    // (so in the send queue and the leaderboard copy), the bank copied, the player's details.
    int downPort = 0;
    close(listenOnLoopback(downPort));
    {
        Game game(data, "http://127.0.0.1:" + std::to_string(downPort), {}, player());
        won(game, "Bea", 150);
        game.openRanking();
        game.idle();
        game.send();
        game.idle();
        game.ok({{"cmd", "load"}, {"screen", "Grupos"}});
        game.quit();
    }
    const fs::path store = data / c.store;
    ASSERT_TRUE(fs::is_regular_file(store));
    c.damage->make(store, scratch.dir);
    handOver(scratch.dir);
    const bool folder = fs::is_directory(store);
    const std::string before = folder ? "" : readBytes(store);
    const std::string logBefore = readBytes(store.string() + core::walSuffix);

    RankingServer server(scratch.dir);
    Game game(data, server.url(), {}, player());
    EXPECT_EQ(game.ok({{"cmd", "screen"}}).value("name", ""), "Start") << "the game started";
    won(game, "Cid", 160);
    game.openRanking();
    game.idle();
    const std::string status =
        game.ok({{"cmd", "get"}, {"path", "Ranking/Canvas/Result/Status"}}).at("object").value("text", "");
    EXPECT_FALSE(status.empty()) << "the rankings screen says nothing";
    game.send();
    game.idle();
    game.openRanking();
    game.idle();
    game.ok({{"cmd", "load"}, {"screen", "Grupos"}});
    game.ok({{"cmd", "frames"}, {"n", 2}});
    int groups = 0;
    const json tree = game.ok({{"cmd", "tree"}});
    for (const auto& object : tree.at("objects")) {
        const std::string path = object.value("path", "");
        if (path.starts_with("Grupos/Canvas/List/") && path.find('/', 19) == std::string::npos) ++groups;
    }
    EXPECT_GT(groups, 0) << "the topic screen lists no group";
    std::string log;
    const json lines = game.ok({{"cmd", "log"}});
    for (const auto& line : lines.at("lines")) log += line.value("text", "") + "\n";
    game.quit();

    // The log names the file. A bank the game only reads is not at fault for being read-only.
    const bool quiet = damage == "ReadOnly" && std::string(c.store) == bankFile;
    if (!quiet) {
        EXPECT_NE(log.find(store.string()), std::string::npos) << "the log names no file:\n" << log;
    }

    // Nothing readable is deleted: the damaged file is where it was, or moved aside whole.
    const bool inPlace = damage == "ForeignLog" || (damage == "ReadOnly" && std::string(c.store) != files::leaderboardCopy);
    const fs::path moved = store.string() + core::corruptInfix + "1";
    if (damage == "ForeignLog") {
        EXPECT_TRUE(readBytes(store.string() + core::walSuffix + core::corruptInfix + "1") == logBefore)
            << "the foreign log was not kept aside:\n" << log;
    } else if (folder) {
        EXPECT_EQ(readBytes(moved / kept), "a file of the player's") << log;
    } else if (inPlace) {
        if (std::string(c.store) != platform::preferencesFileName) {
            EXPECT_TRUE(readBytes(store) == before) << log;
        }
    } else {
        EXPECT_TRUE(readBytes(moved) == before) << "the damaged file was not kept whole:\n" << log;
    }

    // No result is lost: the one won now is on the server once, and so is the queued one
    // wherever the queue could still be read.
    const auto copies = onServer(server);
    EXPECT_EQ(copies.count("Cid") ? copies.at("Cid") : 0, 1) << log;
    const bool queueReadable = std::string(c.store) != files::sendQueue || inPlace;
    if (queueReadable) {
        EXPECT_EQ(copies.count("Bea") ? copies.at("Bea") : 0, 1) << log;
    }
    if (std::string(c.store) == platform::preferencesFileName && inPlace) {
        EXPECT_EQ(copies.count("Someone else"), 0u) << "another player's preferences came in";
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, DamagedStore, ::testing::ValuesIn(everyCase()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name(); });

}  // namespace
}  // namespace rankings
