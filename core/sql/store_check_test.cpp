/*
 * Runs openStore against real files in a temporary directory and checks four things: the flags it
 * returns, the exact log line, the rows that can still be read, and the files left on disk.
 * Damage, locks, missing permissions and leftover journals are produced with plain file
 * operations, a second SQLite connection or a forked child that exits without closing its store.
 * Two parameterized suites pair a way of spoiling the path with the reason expected in the log
 * line. Throughout, connections are closed before files are copied, cut or reopened, unless an
 * open transaction is the very state under test.
 */
#include "core/sql/store_check.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace core {
namespace {

namespace fs = std::filesystem;

// Gives an empty string for a missing file as well as for an empty one, so a caller that needs the
// file to exist has to check for that separately.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The shape shared by most tests. The fields are positional: label, tables with their columns, who
// writes the file, the cache flag and `create`. The label "Notes" is what opens each expected log
// line.
const StoreShape notes{"Notes", {{"notes", {"id", "text"}}}, Writes::Game, false,
                       [](Database& db) { db.execute("CREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY, text TEXT)"); }};

// Runs `work` in a child that leaves without closing anything, as a killed game does: its
// write-ahead log and journals stay where they are.
void inKilledProcess(const std::function<void()>& work) {
    // The child gets a copy of the parent's memory, so `work` must open its own store: an SQLite
    // connection may not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            work();
        } catch (...) {
            // An exception must not unwind out of the child, or it would carry on running tests as
            // a second copy of the test program. Status 1 makes the parent's last assertion fail
            // instead.
            _exit(1);
        }
        // _exit runs no destructors and no exit handlers. An ordinary close would fold the
        // write-ahead log into the database and delete it, and the tests need that log.
        _exit(0);
    }
    int status = 0;
    // Waits until the child is gone, so that its file locks are released before the parent touches
    // the same files.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class StoreCheckTest : public testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's files. `dir`
    // must stay declared before `path`, which is built from it.
    fs::path dir = fs::temp_directory_path() / ("zentrove-store-check-" + std::to_string(getpid()));
    std::string path = (dir / "notes.db").string();
    void SetUp() override {
        // Process ids are reused, so a directory of the same name may remain from an interrupted
        // run.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Deleting entries needs write and search rights on the directory, so the owner's rights
        // are restored before the removal.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    // A store of the game's own, stamped, in WAL mode, holding `text`.
    OpenedStore makeStore(const std::string& at, const std::string& text) {
        OpenedStore store = openStore(at, notes);
        // WAL mode is recorded in the database file itself, so later connections to this store use
        // a write-ahead log without asking for it again.
        store.database->execute("PRAGMA journal_mode=WAL");
        // `text` goes into the statement unescaped, so it must not contain a single quote.
        store.database->execute("INSERT INTO notes (text) VALUES ('" + text + "')");
        return store;
    }
    // Reads the rows through the record layer, in id order, which here is the order of insertion.
    // Tests can therefore compare the whole list, and an extra row fails them just as a missing
    // one does.
    std::vector<std::string> texts(Database& db) {
        struct Note {
            std::string text;
            static void describe(RecordFields<Note>& f) { f.column("text", &Note::text); }
        };
        std::vector<std::string> out;
        for (const auto& n : db.query<Note>("SELECT text FROM notes ORDER BY id")) out.push_back(n.text);
        return out;
    }
};

TEST_F(StoreCheckTest, AFreshStoreIsCreatedStampedAndQuiet) {
    OpenedStore store = openStore(path, notes);
    EXPECT_TRUE(store.persistent);
    EXPECT_TRUE(store.writable);
    EXPECT_NE(store.identity, 0u);
    EXPECT_TRUE(store.problems.empty());
    // Closes the first connection, so the second open has to take the identity from the file. An
    // identity made anew at each open would fail the comparison below.
    store.database.reset();
    OpenedStore again = openStore(path, notes);
    EXPECT_EQ(again.identity, store.identity);
    EXPECT_TRUE(again.problems.empty());
}

// One way to spoil the store's path. `make` leaves the bad file or folder there, and `reason` is
// the text expected between the parentheses of the log line, so the two must be changed together.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedStore : public StoreCheckTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, IsMovedAsideWholeWithOneLineAndAFreshStoreTakesItsPlace) {
    GetParam().make(path);
    const bool folder = fs::is_directory(path);
    // Taken before openStore, because afterwards the path holds the fresh store. A folder has no
    // bytes to compare, so its content is checked through kept.txt instead.
    const std::string before = folder ? "" : readBytes(path);
    OpenedStore store = openStore(path, notes);
    ASSERT_EQ(store.problems.size(), 1u);
    const std::string moved = path + ".corrupt-1";
    EXPECT_EQ(store.problems[0], "Notes file " + path + " failed its check (" + GetParam().reason + "); moved it to " +
                                     moved + " and started a fresh store");
    EXPECT_TRUE(store.persistent);
    EXPECT_TRUE(texts(*store.database).empty());
    if (folder) {
        EXPECT_TRUE(fs::exists(fs::path(moved) / "kept.txt"));
    } else {
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary files on a
        // failure.
        EXPECT_TRUE(readBytes(moved) == before) << "the moved file differs from the damaged one";
    }
    // Damaged again: the next name, the first copy left as it was.
    store.database.reset();
    // Removes the fresh store so that the path can be damaged a second time. As ".corrupt-1" is
    // still taken, the search for a free number must go on to 2.
    fs::remove(path);
    writeBytes(path, "damaged again");
    EXPECT_EQ(openStore(path, notes).problems.size(), 1u);
    EXPECT_EQ(readBytes(path + ".corrupt-2"), "damaged again");
}

// The lambda at the end turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStore,
    testing::Values(
        Damage{"Garbage", [](const std::string& p) { writeBytes(p, std::string(4096, '?')); }, "file is not a database"},
        Damage{"Empty", [](const std::string& p) { writeBytes(p, ""); }, "the file is empty"},
        Damage{"Cut",
               [](const std::string& p) {
                   {
                       // The inner block closes the database before the file is cut, so no
                       // connection writes to it afterwards.
                       SQLite::Database db(p, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                       db.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)");
                       // Each row holds 400 hex digits, so 400 rows make about 160,000 bytes, many
                       // pages long. Cutting that in half keeps a valid header but loses pages the
                       // table refers to, hence "malformed" and not "not a database".
                       for (int i = 0; i < 400; ++i) db.exec("INSERT INTO notes (text) VALUES (hex(randomblob(200)))");
                   }
                   fs::resize_file(p, fs::file_size(p) / 2);
               },
               "database disk image is malformed"},
        Damage{"Folder",
               [](const std::string& p) {
                   fs::create_directory(p);
                   // Shows that the folder was renamed with its content, not replaced by an empty
                   // one.
                   writeBytes(fs::path(p) / "kept.txt", "a file in the folder");
               },
               "it is not a file"},
        Damage{"MissingTable",
               [](const std::string& p) {
                   // A sound SQLite file that passes the quick check, so only the search for the
                   // store's tables can refuse it.
                   SQLite::Database db(p, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                   db.exec("CREATE TABLE other (x)");
               },
               "no table notes"},
        Damage{"MissingColumn",
               [](const std::string& p) {
                   SQLite::Database db(p, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                   // The table and its `id` column are present, so the check has to compare column
                   // by column to find that `text` is missing.
                   db.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
               },
               "the table notes has no column text"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(StoreCheckTest, ALockedStoreIsLeftAloneAndTheStoreRunsInMemory) {
    // The temporary OpenedStore is destroyed at the end of the statement, which closes the file
    // before the next connection locks it.
    openStore(path, notes).database->execute("INSERT INTO notes (text) VALUES ('kept')");
    SQLite::Database other(path, SQLite::OPEN_READWRITE);
    // With a rollback journal, an exclusive transaction shuts out readers too. In WAL mode it
    // would still let them in, and the store would not appear locked.
    other.exec("BEGIN EXCLUSIVE");
    OpenedStore store = openStore(path, notes);
    EXPECT_FALSE(store.persistent);
    ASSERT_EQ(store.problems.size(), 1u);
    EXPECT_EQ(store.problems[0], "Notes file " + path +
                                     " could not be opened (database is locked); using a store in memory for this run");
    // This row must stay in memory: the last line of the test reopens the file and expects "kept"
    // alone.
    store.database->execute("INSERT INTO notes (text) VALUES ('in memory')");
    // Releases the lock, without which the reopening below would fall back to memory again.
    other.exec("ROLLBACK");
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    EXPECT_EQ(texts(*openStore(path, notes).database), std::vector<std::string>{"kept"});
}

TEST_F(StoreCheckTest, AStoresOwnLogLeftByAKillIsPlayedAndNothingIsSaid) {
    // Closing the last connection moves the log into the database and removes it, so the log found
    // later holds only what the child wrote.
    makeStore(path, "first").database.reset();
    inKilledProcess([&] {
        // Never closed: the child leaves as a killed game does.
        auto* store = new OpenedStore(openStore(path, notes));
        // Every transaction of a store in WAL mode carries its identity.
        store->database->execute("BEGIN; INSERT INTO notes (text) VALUES ('second'); " +
                                 identityStatement(store->identity) + "; COMMIT");
    });
    // Confirms that the kill really left a log. Had it been folded into the file, the test would
    // pass without any log being played.
    ASSERT_TRUE(fs::exists(path + "-wal"));
    OpenedStore store = openStore(path, notes);
    // The streamed message is evaluated only when the check fails, and then `problems` has a first
    // element.
    EXPECT_TRUE(store.problems.empty()) << store.problems[0];
    EXPECT_EQ(texts(*store.database), (std::vector<std::string>{"first", "second"}));
}

TEST_F(StoreCheckTest, AStoresOwnRollbackJournalIsPlayedBackAndNothingIsSaid) {
    openStore(path, notes).database->execute("INSERT INTO notes (text) VALUES ('kept')");
    // The store and its journal as a kill in the middle of a transaction leaves them.
    const std::string killed = (dir / "killed.db").string();
    {
        SQLite::Database db(path, SQLite::OPEN_READWRITE);
        db.exec("PRAGMA synchronous=OFF");
        db.exec("BEGIN; INSERT INTO notes (text) VALUES ('half done'); PRAGMA user_version = 7");
        // Copied while the transaction is open, so the copies look like files after a kill. The
        // journal must carry the copy's name plus "-journal", since SQLite finds it by name alone.
        fs::copy_file(path, killed);
        fs::copy_file(path + "-journal", killed + "-journal");
        // Ends the transaction on the original store only; the copies keep their unfinished state.
        db.exec("ROLLBACK");
    }
    OpenedStore store = openStore(killed, notes);
    EXPECT_TRUE(store.problems.empty()) << store.problems[0];
    EXPECT_EQ(texts(*store.database), std::vector<std::string>{"kept"});
    EXPECT_FALSE(fs::exists(killed + "-journal.corrupt-1"));
}

// One journal that does not belong to the store beside it.
struct Foreign {
    const char* name;
    // Leaves a journal of some other database beside the store at `path`, in `dir`.
    std::function<void(const fs::path& dir, const std::string& path)> make;
    // The suffix added to the store's path, "-wal" or "-journal".
    const char* journal;
    const char* reason;
};
void PrintTo(const Foreign& foreign, std::ostream* out) { *out << foreign.name; }

// The log of a second store of the game's own, left by a kill.
void otherStoresLog(const fs::path& dir, const std::string& path, bool withIdentity) {
    const std::string other = (dir / "other.db").string();
    {
        // Opened and closed once so that the store is already in WAL mode when the child opens it,
        // and the child's insert goes to the log.
        OpenedStore store = openStore(other, notes);
        store.database->execute("PRAGMA journal_mode=WAL");
    }
    inKilledProcess([&] {
        auto* store = new OpenedStore(openStore(other, notes));  // never closed, as by a kill
        // Without the identity statement the log holds sound changes but nothing that ties them to
        // a store, which is the "LogWithoutIdentity" case.
        store->database->execute("BEGIN; INSERT INTO notes (text) VALUES ('theirs'); " +
                                 (withIdentity ? identityStatement(store->identity) + "; " : std::string()) + "COMMIT");
    });
    // Only the log is copied, under the name SQLite would look for beside the store at `path`.
    fs::copy_file(other + "-wal", path + "-wal");
}

class ForeignJournal : public StoreCheckTest, public testing::WithParamInterface<Foreign> {};

TEST_P(ForeignJournal, IsMovedAsideAndTheStoreKeptAsItWas) {
    const Foreign& foreign = GetParam();
    makeStore(path, "mine").database.reset();
    // Switches the store back to a rollback journal before the foreign log is put in place,
    // because SQLite would otherwise meet that log while changing the mode.
    if (std::string(foreign.name) == "BesideARollbackStore") {
        SQLite::Database db(path, SQLite::OPEN_READWRITE);
        db.exec("PRAGMA journal_mode=DELETE");
    }
    foreign.make(dir, path);
    const std::string journal = path + foreign.journal;
    const std::string bytes = readBytes(journal);
    // readBytes returns nothing for a missing journal, so this stops a case whose `make` left
    // none.
    ASSERT_FALSE(bytes.empty());
    OpenedStore store = openStore(path, notes);
    ASSERT_EQ(store.problems.size(), 1u);
    EXPECT_EQ(store.problems[0], "Notes file " + path + ": the journal " + journal + " is not its own (" +
                                     foreign.reason + "); moved it to " + journal + ".corrupt-1 and kept the store as it is");
    // A "theirs" row here would mean the foreign journal had been played into the store.
    EXPECT_EQ(texts(*store.database), std::vector<std::string>{"mine"});
    EXPECT_TRUE(readBytes(journal + ".corrupt-1") == bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ForeignJournal,
    testing::Values(
        Foreign{"LogOfAnotherStore", [](const fs::path& d, const std::string& p) { otherStoresLog(d, p, true); }, "-wal",
                "it belongs to another database"},
        Foreign{"LogWithoutIdentity", [](const fs::path& d, const std::string& p) { otherStoresLog(d, p, false); },
                "-wal", "its changes carry no identity of this store"},
        Foreign{"BesideARollbackStore", [](const fs::path& d, const std::string& p) { otherStoresLog(d, p, true); },
                "-wal", "the store keeps no write-ahead log"},
        Foreign{"RollbackJournalOfAnotherStore",
                [](const fs::path& d, const std::string& p) {
                    const std::string other = (d / "other.db").string();
                    openStore(other, notes).database.reset();
                    // Caught in the middle of a transaction that changed the first page.
                    SQLite::Database db(other, SQLite::OPEN_READWRITE);
                    // Without syncs the journal counts its records by its size, so all of
                    // them would be played back.
                    db.exec("PRAGMA synchronous=OFF");
                    db.exec("BEGIN; INSERT INTO notes (text) VALUES ('theirs'); PRAGMA user_version = 7");
                    // Saved under the first store's name while the transaction is still open; the
                    // rollback on the next line would finish with the journal and remove it.
                    fs::copy_file(other + "-journal", p + "-journal");
                    db.exec("ROLLBACK");
                },
                "-journal", "it belongs to another database"}),
    [](const testing::TestParamInfo<Foreign>& info) { return std::string(info.param.name); });

TEST_F(StoreCheckTest, AnyJournalBesideAFileTheGameNeverWritesIsForeign) {
    // No columns are listed, so any will do, and there is no `create` because the file comes with
    // its table.
    const StoreShape bank{"Bank", {{"notes", {}}}, Writes::Never, false, {}};
    {
        SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Made directly through SQLite, not through openStore, so the file begins without a stamp.
        db.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes (text) VALUES ('question')");
    }
    otherStoresLog(dir, path, true);
    OpenedStore store = openStore(path, bank);
    ASSERT_EQ(store.problems.size(), 1u);
    EXPECT_NE(store.problems[0].find("(the game never writes this file)"), std::string::npos) << store.problems[0];
    EXPECT_EQ(store.identity, 0u);
    EXPECT_EQ(texts(*store.database), std::vector<std::string>{"question"});
    // SQLite gives a new file the application id 0, so 0 shows that opening the bank left that
    // header field alone.
    EXPECT_EQ(SQLite::Database(path).execAndGet("PRAGMA application_id").getInt(), 0) << "a bank is never stamped";
}

TEST_F(StoreCheckTest, ACacheThatCannotBeWrittenIsReplacedAndAStoreThatCannotBeWrittenIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes read-only files; the system tests drop to another user";
    openStore(path, notes).database->execute("INSERT INTO notes (text) VALUES ('kept')");
    // Replaces all the permissions, leaving the owner able to read but not to write. The directory
    // stays writable, so the file can still be renamed.
    fs::permissions(path, fs::perms::owner_read);
    OpenedStore store = openStore(path, notes);
    EXPECT_FALSE(store.writable);
    ASSERT_EQ(store.problems.size(), 1u);
    EXPECT_NE(store.problems[0].find("cannot be written"), std::string::npos);
    EXPECT_EQ(texts(*store.database), std::vector<std::string>{"kept"});
    store.database.reset();

    // The same file and shape with only the cache flag changed, so that flag alone decides between
    // keeping the file read-only and replacing it.
    StoreShape cache = notes;
    cache.cache = true;
    OpenedStore fresh = openStore(path, cache);
    EXPECT_TRUE(fresh.writable);
    ASSERT_EQ(fresh.problems.size(), 1u);
    EXPECT_NE(fresh.problems[0].find("(it cannot be written); moved it to"), std::string::npos) << fresh.problems[0];
}

}  // namespace
}  // namespace core
