// Hiding and showing records with the admin command while the server runs.
#include <SQLiteCpp/SQLiteCpp.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/testing/program_run.h"
#include "server/page/leaderboard_page.h"
#include "server/tests/server_process.h"
#include "server/tests/test_server.h"

namespace server::testing {
namespace {

using nlohmann::json;

// Runs admin commands on the database of the test's server and then checks, over HTTP or in the
// files themselves, what they changed. In most tests the server keeps running, so a change has to
// reach replies it may already have cached. Exit codes carry the outcome: 0 for done, 1 for a
// command that could not be carried out, 2 for one that was worded wrongly.
class ModerationTest : public ServerTest {
protected:
    // Returns the names of board 1 in the order served, so the comparisons cover rank as well as
    // presence.
    std::vector<std::string> boardUsers() {
        std::vector<std::string> names;
        auto page = json::parse(server_->get("/api.php/Fusewick?" + boardQuery(1))->body);
        for (const auto& record : page.at("Fusewick")) names.push_back(record.at("user"));
        return names;
    }
};

// Replacing the triggers would change the schema under the server's prepared statements, and
// a checkpoint that truncates the journal waits for every reader of the live server.
TEST_P(ModerationTest, AdminCommandsLeaveTheLiveServersTriggersAndJournalAlone) {
    if (GetParam() != StorageKind::Sqlite) GTEST_SKIP() << "the journal is SQLite's";
    const std::int64_t id = server_->store(validResult());
    const std::string journal = database_->address() + "-wal";
    SQLite::Database db(database_->address(), SQLite::OPEN_READONLY);
    // SQLite raises this number at every change of the schema, so a trigger dropped and created
    // again shows up even though the schema ends up the same.
    const int schema = db.execAndGet("PRAGMA schema_version").getInt();
    const auto journalSize = std::filesystem::file_size(journal);
    // With an empty journal the size check in the loop would hold whatever a command did.
    ASSERT_GT(journalSize, 0u);
    for (const std::vector<std::string>& command : {std::vector<std::string>{"list"}, {"hide", std::to_string(id)},
                                                   {"unhide", std::to_string(id)}, {"class", "list"}}) {
        AdminRun run = admin(command);
        EXPECT_EQ(run.code, 0) << command[0] << ": " << run.err;
        EXPECT_EQ(db.execAndGet("PRAGMA schema_version").getInt(), schema) << command[0] << " changed the schema";
        // At least as large, not equal: hide and unhide write, and may add to the journal.
        EXPECT_GE(std::filesystem::file_size(journal), journalSize) << command[0] << " truncated the journal";
    }
    // The live server can still insert, and the next id shows that no command added a record.
    EXPECT_EQ(server_->store(validResult()), id + 1);
}

// A file its user may only read is still listed, and changed by no command. Run as root,
// whom no file mode stops, the command runs as nobody.
TEST_P(ModerationTest, AReadOnlyDatabaseIsStillListed) {
    if (GetParam() != StorageKind::Sqlite) GTEST_SKIP() << "file modes are SQLite's";
    server_->store(validResult());
    // The server goes first, because a process keeps its access to files it opened before their
    // modes changed.
    server_.reset();
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(database_->address()).parent_path();
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const auto& entry : fs::directory_iterator(folder)) fs::permissions(entry.path(), readOnly);
    // The folder loses its write permission too, so SQLite can create no journal beside the file.
    // The execute bits stay, as without them no path through the folder could be opened.
    fs::permissions(folder, readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    std::vector<std::string> prefix;
    if (::geteuid() == 0) prefix = {"nobody", "--"};
    // As root the words become "runuser -u nobody -- server admin --database path list". Otherwise
    // the first word, the server itself, is the program and the rest are its arguments.
    auto run = [&](std::vector<std::string> words) {
        std::vector<std::string> args = prefix;
        if (!prefix.empty()) args.insert(args.begin(), "-u");
        args.push_back(serverExecutable());
        for (const char* word : {"admin", "--database"}) args.push_back(word);
        args.push_back(database_->address());
        args.insert(args.end(), words.begin(), words.end());
        return core::testing::runProgram(prefix.empty() ? args.front() : "runuser",
                                         prefix.empty() ? std::vector<std::string>(args.begin() + 1, args.end()) : args);
    };
    const auto list = run({"list"});
    const auto hide = run({"hide", "1"});
    // Both commands have run by now, and the modes are given back before any check, so that the
    // folder can be removed whatever the checks find.
    fs::permissions(folder, fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(folder)) fs::permissions(entry.path(), fs::perms::owner_all);
    EXPECT_EQ(list.status, 0) << list.output;
    EXPECT_NE(list.output.find("Ana"), std::string::npos) << list.output;
    EXPECT_EQ(hide.status, 1) << hide.output;
    EXPECT_NE(hide.output.find("cannot use the database"), std::string::npos) << hide.output;
}

TEST_P(ModerationTest, HiddenRecordsAreNeverServedUntilShownAgain) {
    Fields rude = validResult();
    rude["user"] = "Rude";
    // A lower Score ranks higher, so 10 puts this record before the one of validResult.
    rude["Score"] = "10";
    const std::int64_t rudeId = server_->store(rude);
    server_->store(validResult());
    // The board is read once so that a cached reply exists when the record is hidden.
    EXPECT_EQ(boardUsers(), (std::vector<std::string>{"Rude", "Ana"}));

    AdminRun hide = admin({"hide", std::to_string(rudeId)});
    EXPECT_EQ(hide.code, 0) << hide.err;
    EXPECT_EQ(boardUsers(), (std::vector<std::string>{"Ana"}));
    // Asks for the record by its id, so it is the hiding that keeps it out and not its place on a
    // board.
    auto byId = json::parse(server_->get("/api.php/Fusewick?transform=1&filter=id,eq," + std::to_string(rudeId))->body);
    EXPECT_TRUE(byId.at("Fusewick").empty());
    EXPECT_EQ(server_->get("/")->body.find("Rude"), std::string::npos);

    AdminRun list = admin({"list"});
    EXPECT_EQ(list.code, 0);
    // The command still lists the record, with its mark; otherwise nobody could find the id to
    // show it again.
    EXPECT_NE(list.out.find("hidden"), std::string::npos);
    EXPECT_NE(list.out.find("Rude"), std::string::npos);

    AdminRun unhide = admin({"unhide", std::to_string(rudeId)});
    EXPECT_EQ(unhide.code, 0) << unhide.err;
    EXPECT_EQ(boardUsers(), (std::vector<std::string>{"Rude", "Ana"}));
}

TEST_P(ModerationTest, BadAdminCommandsSayWhatIsWrong) {
    // Nothing is stored in this test, so 999 is a well-formed id without a record and gives 1. A
    // word that is no number, an unknown command and no command at all give 2.
    EXPECT_EQ(admin({"hide", "999"}).code, 1);
    EXPECT_NE(admin({"hide", "999"}).err.find("no record"), std::string::npos);
    EXPECT_EQ(admin({"hide", "x"}).code, 2);
    EXPECT_EQ(admin({"remove", "1"}).code, 2);
    EXPECT_EQ(admin({}).code, 2);
}

INSTANTIATE_TEST_SUITE_P(Storages, ModerationTest, ::testing::Values(StorageKind::Sqlite, StorageKind::Postgres),
                         storageName);

}  // namespace
}  // namespace server::testing
