/*
 * Checks the SQLite-backed preference store from three sides. A shared set of rules runs through
 * the Preferences interface against both the file store and the in-memory one, so the two must
 * behave alike. Other tests open, close and reopen a store on a scratch file, often in nested
 * scopes because leaving the scope closes the database, and damage, lock or replace files between
 * those steps. They then compare values read back, bytes on disk and captured log lines. The
 * remaining tests fork a child that is killed while its store is open, and the parent reads what
 * was left behind.
 */
#include "platform/services/sqlite_preferences.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>

#include "platform/services/log.h"
#include "platform/services/memory_preferences.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A folder of its own for each test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string itself, so the pattern holds the
        // real folder name only after this call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The overload taking an error code does not throw for a file it cannot remove, which
        // matters because an exception leaving a destructor would end the whole test run.
        fs::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Gives an empty string when the file cannot be opened, so a comparison against a missing file
// fails by content and not by an exception.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    // The stream is a temporary: it truncates an existing file and is flushed and closed at the
    // end of this statement, so the bytes are on disk before the next one runs.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The rules every preference store keeps, run against the real store and the test double.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<Preferences>(const std::string& path)> make;
};
// GoogleTest finds this by name lookup when it prints a parameter; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class PreferenceRules : public testing::TestWithParam<StoreKind> {
protected:
    ScratchFolder folder;
    // Must stay declared after folder. The initializer needs the folder to exist, and destruction
    // in reverse order closes the store before its folder is removed.
    std::unique_ptr<Preferences> prefs = GetParam().make(folder.file(preferencesFileName));
};

TEST_P(PreferenceRules, EachKindReadsBackAndAbsentKeysGiveTheDefault) {
    EXPECT_EQ(prefs->getInt("Chances", 3), 3);
    EXPECT_EQ(prefs->getString("Language", "EN"), "EN");
    EXPECT_FALSE(prefs->hasKey("Chances"));

    // Zero is a stored value like any other: the read below has to give 0 and not the default 3.
    prefs->setInt("Chances", 0);
    prefs->setInt("Min", std::numeric_limits<std::int32_t>::min());
    prefs->setString("Grupos", R"({"Grupos":[]})");
    prefs->setString("Empty", "");
    prefs->setString("", "empty key");
    EXPECT_EQ(prefs->getInt("Chances", 3), 0);
    EXPECT_EQ(prefs->getInt("Min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs->getString("Grupos", ""), R"({"Grupos":[]})");
    EXPECT_TRUE(prefs->hasKey("Empty"));
    EXPECT_EQ(prefs->getString("Empty", "default"), "");
    EXPECT_EQ(prefs->getString("", ""), "empty key");
    EXPECT_FALSE(prefs->hasKey("chances"));  // keys are case-sensitive
}

TEST_P(PreferenceRules, AKeyHoldsOneKindAtATime) {
    prefs->setInt("Score", 75);
    // A read of the other kind gives the default and converts nothing: the number 75 does not come
    // back as the text "75", nor the text as the number further down.
    EXPECT_EQ(prefs->getString("Score", "none"), "none");
    prefs->setString("Score", "75");
    EXPECT_EQ(prefs->getString("Score", "none"), "75");
    EXPECT_EQ(prefs->getInt("Score", -1), -1);
    prefs->setInt("Score", 76);
    EXPECT_EQ(prefs->getInt("Score", -1), 76);
    EXPECT_EQ(prefs->getString("Score", "none"), "none");
}

TEST_P(PreferenceRules, DeleteRemovesTheKeyAndMissingKeysAreNoError) {
    prefs->setInt("Score", 75);
    prefs->setString("Ratio", "17/20");
    prefs->deleteKey("Score");
    prefs->deleteKey("Never");
    EXPECT_FALSE(prefs->hasKey("Score"));
    EXPECT_EQ(prefs->getInt("Score", 0), 0);
    EXPECT_EQ(prefs->getString("Ratio", ""), "17/20");
}

TEST_P(PreferenceRules, AllListsEveryKeySortedWithItsKind) {
    prefs->setString("Som", "x");
    prefs->setInt("Chances", 2);
    prefs->setInt("Som", 1);
    prefs->setString("Database", "DataBase-Zentrove_PT.db");
    using Entry = std::pair<std::string, PreferenceValue>;
    // The keys were set in the order Som, Chances, Database, so this order can only come from
    // sorting. Som appears once, with the number that replaced its text.
    EXPECT_EQ(prefs->all(), (std::vector<Entry>{{"Chances", 2},
                                                {"Database", std::string("DataBase-Zentrove_PT.db")},
                                                {"Som", 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceRules,
    testing::Values(
        StoreKind{"Sqlite", [](const std::string& path) { return std::make_unique<SqlitePreferences>(path); }},
        StoreKind{"Memory", [](const std::string&) { return std::make_unique<MemoryPreferences>(); }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

class SqlitePreferencesTest : public testing::Test {
protected:
    ScratchFolder folder;
    std::string path = folder.file(preferencesFileName);
    MemoryLog log;
    // Declared after log so that it is destroyed first, while the log it refers to still exists.
    ScopedLogSink sink{log};
};

TEST_F(SqlitePreferencesTest, ValuesSurviveReopeningInWalMode) {
    {
        SqlitePreferences prefs(path);
        EXPECT_TRUE(prefs.persistent());
        prefs.setInt("Chances", 3);
        prefs.setInt("Max", std::numeric_limits<std::int32_t>::max());
        prefs.setString("Ratio", "12");  // a text of digits stays a text
        // The s suffix keeps the whole text with its length; as a plain C string it would end at
        // the zero byte, after "a". The quotes would break an SQL statement built by pasting
        // values in.
        prefs.setString("Odd", "a\0b \xC3\xA7 'quote'"s);
        prefs.setString("Score", "gone");
        prefs.setInt("Score", 9);  // kind changed
        prefs.setInt("Win", 1);
        prefs.deleteKey("Win");
    }
    SqlitePreferences reopened(path);
    using Entry = std::pair<std::string, PreferenceValue>;
    EXPECT_EQ(reopened.all(), (std::vector<Entry>{{"Chances", 3},
                                                  {"Max", std::numeric_limits<std::int32_t>::max()},
                                                  {"Odd", "a\0b \xC3\xA7 'quote'"s},
                                                  {"Ratio", std::string("12")},
                                                  {"Score", 9}}));
    // A second, plain connection, read-only by default. WAL mode is recorded in the database file,
    // so this connection reports what the store set up.
    SQLite::Database raw(path);
    EXPECT_EQ(raw.execAndGet("PRAGMA journal_mode").getString(), "wal");
    EXPECT_TRUE(log.lines().empty());
}

// What a damaged or foreign file can look like; each is moved aside untouched.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
};
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// Takes the parameter interface alone, because TestWithParam would bring in testing::Test a second
// time beside the fixture's own.
class DamagedFile : public SqlitePreferencesTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsMovedAsideLoggedOnceAndReplacedByAFreshStore) {
    GetParam().make(path);
    // Taken before the store touches the file, as the reference for the "untouched" comparisons
    // below.
    const std::string original = readBytes(path);
    {
        SqlitePreferences prefs(path);
        EXPECT_TRUE(prefs.persistent());
        EXPECT_FALSE(prefs.hasKey("Chances"));
        prefs.setInt("Chances", 1);
    }
    const std::string moved = path + ".corrupt-1";
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("Preferences file " + path + " failed its check ("), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find(GetParam().reason), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("moved it to " + moved), std::string::npos) << lines[0].text;
    // A plain comparison inside EXPECT_TRUE keeps a failure from printing thousands of binary
    // bytes, as EXPECT_EQ would.
    EXPECT_TRUE(readBytes(moved) == original) << "the moved file differs from the damaged one";
    EXPECT_EQ(SqlitePreferences(path).getInt("Chances", 0), 1);

    // Damaged again: a new name, the earlier copy left as it was.
    fs::remove(path);
    writeBytes(path, "damaged again");
    // The ".corrupt-1" name is taken by now, so this opening has to choose the next number and
    // leave the first copy's bytes alone.
    SqlitePreferences again(path);
    EXPECT_EQ(readBytes(path + ".corrupt-2"), "damaged again");
    EXPECT_TRUE(readBytes(moved) == original) << "the earlier copy changed";
}

// Writes 200 values of 100 characters, at least 20,000 bytes, so the data spreads over several
// 4096-byte pages. Closing the store at the end moves the write-ahead log into the main file,
// where the caller then finds those pages.
void fillStore(const std::string& path) {
    SqlitePreferences prefs(path);
    for (int i = 0; i < 200; ++i) prefs.setString("key" + std::to_string(i), std::string(100, 'x'));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    testing::Values(
        Damage{"NotADatabase", [](const std::string& p) { writeBytes(p, std::string(4096, '?')); },
               "file is not a database"},
        Damage{"DamagedPages",
               [](const std::string& p) {
                   fillStore(p);
                   std::string bytes = readBytes(p);
                   constexpr std::size_t firstPageSize = 4096;
                   // Leaves the first page, with the file header and the schema, intact, so SQLite
                   // still accepts the file as a database and only a look at the later pages finds
                   // the damage. Bytes 4096, 4103, 4110 and so on are overwritten.
                   for (std::size_t i = firstPageSize; i < bytes.size(); i += 7) bytes[i] = '\x5a';
                   writeBytes(p, bytes);
               },
               "integrity check"},
        Damage{"ForeignTable",
               [](const std::string& p) {
                   SQLite::Database db(p, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                   // A sound SQLite database whose table merely shares the store's table name. It
                   // passes an integrity check, so only a check of the columns can tell that it is
                   // foreign.
                   db.exec("CREATE TABLE preferences (name TEXT, setting INTEGER)");
               },
               "the table preferences has no column key"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferencesTest, ALockedFileIsLeftAloneAndTheStoreRunsInMemory) {
    SQLite::Database other(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    other.exec("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
               "INSERT INTO preferences VALUES ('Chances', 2)");
    // This connection never switched the file to WAL, and in rollback-journal mode an exclusive
    // transaction shuts out readers too. In WAL mode a reader would still get in and the store
    // would open.
    other.exec("BEGIN EXCLUSIVE");
    SqlitePreferences prefs(path);
    EXPECT_FALSE(prefs.persistent());
    prefs.setInt("Som", 0);
    EXPECT_EQ(prefs.getInt("Som", 1), 0);
    // Still one line after the write above: a store that runs from memory does not report each
    // change as a failure.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Preferences file " + path +
                                       " could not be opened (database is locked); using a store in memory "
                                       "for this run");
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    other.exec("COMMIT");
    // A new store, opened once the lock is released, finds the row where it was. The first one
    // stays in memory for its whole life.
    EXPECT_EQ(SqlitePreferences(path).getInt("Chances", 0), 2);
}

TEST_F(SqlitePreferencesTest, AStoreThatCannotBeOpenedForPermissionsIsLeftAloneAndTheStoreRunsInMemory) {
    {
        SqlitePreferences prefs(path);
        prefs.setInt("Chances", 2);
    }
    const std::string original = readBytes(path);
    // The -wal taken by a folder: SQLite cannot open the store, though nothing in it is damaged.
    fs::create_directory(path + "-wal");
    {
        SqlitePreferences prefs(path);
        EXPECT_FALSE(prefs.persistent());
        prefs.setInt("Som", 0);
        EXPECT_EQ(prefs.getInt("Som", 1), 0);
        // Stops the test here when nothing was logged, since the next line indexes the first
        // entry.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines()[0].text.find("could not be opened"), std::string::npos) << log.lines()[0].text;
    }
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    EXPECT_TRUE(readBytes(path) == original) << "the store was changed";
    // The folder gone, everything is back.
    fs::remove(path + "-wal");
    EXPECT_EQ(SqlitePreferences(path).getInt("Chances", 0), 2);
}

TEST_F(SqlitePreferencesTest, AFailedWriteKeepsTheValueAndCatchesUpWithTheNextWrite) {
    SqlitePreferences prefs(path);
    prefs.setInt("Progreso", 1);
    {
        SQLite::Database other(path, SQLite::OPEN_READWRITE);
        other.exec("BEGIN IMMEDIATE");  // holds the write lock
        prefs.setInt("Progreso", 2);
        prefs.deleteKey("Progreso");
        prefs.setString("Ratio", "3/4");
        EXPECT_FALSE(prefs.hasKey("Progreso"));
        EXPECT_EQ(prefs.getString("Ratio", ""), "3/4");
        // Three changes fail but only two keys are waiting, because Progreso was changed twice.
        // Its last change is a deletion, so that is what must reach the file.
        EXPECT_EQ(prefs.unsaved(), (std::set<std::string>{"Progreso", "Ratio"}));
        other.exec("ROLLBACK");
    }
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Preferences file " + path +
                                 ": could not store \"Progreso\" (database is locked); the value is kept in memory "
                                 "and written with the next change");
    // The lock is gone, so this write succeeds and takes the two waiting keys along with it.
    prefs.setInt("Win", 1);
    EXPECT_TRUE(prefs.unsaved().empty());
    EXPECT_EQ(log.lines().size(), 3u);  // the catch-up repeats no error

    SqlitePreferences reopened(path);
    // Progreso was stored as 1 before the lock, so its absence here shows that the deletion
    // reached the file and not just the memory.
    EXPECT_FALSE(reopened.hasKey("Progreso"));
    EXPECT_EQ(reopened.getString("Ratio", ""), "3/4");
    EXPECT_EQ(reopened.getInt("Win", 0), 1);
}

// Makes a file immutable for its lifetime (chattr +i), which even the superuser cannot write.
class ImmutableFile {
public:
    explicit ImmutableFile(std::string path) : path_(std::move(path)) {
        // The flag needs both a file system that supports it and enough rights. A failed command
        // leaves set_ false, and the caller then skips the test.
        set_ = std::system(("chattr +i '" + path_ + "' 2>/dev/null").c_str()) == 0;
    }
    ~ImmutableFile() {
        // The flag has to come off again, or the scratch folder could not be removed.
        if (set_) std::system(("chattr -i '" + path_ + "'").c_str());
    }
    bool set() const { return set_; }

private:
    std::string path_;
    bool set_ = false;
};

TEST_F(SqlitePreferencesTest, AFileThatCannotBeWrittenIsStillReadAndWritesStayInMemory) {
    {
        SqlitePreferences prefs(path);
        prefs.setString("Language", "SP");
    }
    const std::string before = readBytes(path);
    {
        // Declared before the store so that the store closes first, while the file is still
        // immutable. The byte comparison after this scope therefore covers the closing as well.
        ImmutableFile immutable(path);
        if (!immutable.set()) GTEST_SKIP() << "this file system cannot make a file immutable";
        SqlitePreferences prefs(path);
        EXPECT_EQ(prefs.getString("Language", ""), "SP");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(path + " cannot be written"), std::string::npos) << log.lines()[0].text;
        prefs.setString("Language", "PT");
        EXPECT_EQ(prefs.getString("Language", ""), "PT");
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_NE(log.lines()[1].text.find("attempt to write a readonly database"), std::string::npos);
    }
    EXPECT_TRUE(readBytes(path) == before);
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

TEST_F(SqlitePreferencesTest, AFolderThatCannotHoldTheFileGivesAStoreInMemory) {
    // SQLite creates a missing file but not a missing folder, so this opening fails.
    SqlitePreferences prefs(folder.file("missing/prefs.db"));
    EXPECT_FALSE(prefs.persistent());
    prefs.setString("Language", "PT");
    EXPECT_EQ(prefs.getString("Language", ""), "PT");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("unable to open database file"), std::string::npos);
}

TEST_F(SqlitePreferencesTest, ValuesOfAnotherKindInTheFileAreSkippedAndKept) {
    {
        SqlitePreferences prefs(path);
        prefs.setInt("Chances", 2);
    }
    {
        SQLite::Database raw(path, SQLite::OPEN_READWRITE);
        // None of these fits a text or a 32-bit integer. 4294967296 is 2^32, which would turn into
        // 0 if it were simply cut to 32 bits.
        raw.exec("INSERT INTO preferences VALUES ('Real', 1.5), ('Huge', 4294967296), ('Blob', x'00')");
    }
    SqlitePreferences prefs(path);
    EXPECT_EQ(prefs.getInt("Chances", 0), 2);
    EXPECT_FALSE(prefs.hasKey("Real"));
    EXPECT_FALSE(prefs.hasKey("Huge"));
    EXPECT_EQ(log.lines().size(), 3u);
    SQLite::Database raw(path);
    // The row written by the store plus the three it skipped: skipping a value on load must not
    // delete it.
    EXPECT_EQ(raw.execAndGet("SELECT COUNT(*) FROM preferences").getInt(), 4);
}

// Waits for a child process with a deadline, so that a stuck child fails the test instead of
// hanging it.
int waitForChild(pid_t child) {
    constexpr auto deadline = std::chrono::seconds(60);
    constexpr auto pollInterval = std::chrono::milliseconds(5);
    const auto until = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    // With WNOHANG the result is 0 only while the child is still running; its process id, or -1 on
    // an error, ends the loop.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            // Records the failure without leaving the function. The status returned afterwards
            // says "killed by SIGKILL", so a caller's check of the signal alone would pass.
            ADD_FAILURE() << "the writing process did not finish";
            return status;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    return status;
}

// Exit code of a child that threw or ran past the point where it should have been killed; the
// parent sees a normal exit and fails.
constexpr int childFailed = 3;

TEST_F(SqlitePreferencesTest, EveryWriteSurvivesAKillRightAfterItReturns) {
    constexpr int writes = 300;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            SqlitePreferences prefs(path);
            for (int i = 0; i < writes; ++i) {
                prefs.setInt("int" + std::to_string(i), i);
                prefs.setString("text" + std::to_string(i), "value " + std::to_string(i));
            }
            // Ends the process with the store still open, so no destructor runs and nothing is
            // tidied up. The parent has to recover the values from what each write left on disk.
            raise(SIGKILL);
        } catch (...) {
        }
        // Skips destructors and exit handlers. The child holds a copy of the fixture, and
        // unwinding it would remove the scratch folder under the parent.
        _exit(childFailed);
    }
    const int status = waitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    SqlitePreferences prefs(path);
    for (int i = 0; i < writes; ++i) {
        ASSERT_EQ(prefs.getInt("int" + std::to_string(i), -1), i);
        ASSERT_EQ(prefs.getString("text" + std::to_string(i), ""), "value " + std::to_string(i));
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqlitePreferencesTest, AKillInTheMiddleOfWritingLosesNoWriteThatReturned) {
    constexpr int acknowledgedBeforeKill = 200;
    constexpr int writeLimit = 1000000;  // bounds the child should the parent never kill it
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        try {
            SqlitePreferences prefs(path);
            for (int i = 0; i < writeLimit; ++i) {
                prefs.setInt("n" + std::to_string(i), i);
                // Sent only after setInt has returned, so each number in the pipe stands for a
                // finished write. An int is small enough for a pipe to take whole or not at all.
                if (write(pipeEnds[1], &i, sizeof i) != sizeof i) break;
            }
        } catch (...) {
        }
        _exit(childFailed);
    }
    // The parent must give up its own writing end, or the draining loop after the kill would never
    // see the end of the pipe and would wait forever.
    close(pipeEnds[1]);
    int last = -1;
    int received = 0;
    int value = 0;
    while (received < acknowledgedBeforeKill && read(pipeEnds[0], &value, sizeof value) == sizeof value) {
        last = value;
        ++received;
    }
    kill(child, SIGKILL);
    const int status = waitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    // Writes acknowledged after the last one read are in the pipe still.
    while (read(pipeEnds[0], &value, sizeof value) == sizeof value) last = value;
    close(pipeEnds[0]);
    // Numbers start at 0, so 200 acknowledgements mean that the last one is at least 199.
    ASSERT_GE(last, acknowledgedBeforeKill - 1);

    SqlitePreferences prefs(path);
    EXPECT_TRUE(prefs.persistent());
    for (int i = 0; i <= last; ++i) ASSERT_EQ(prefs.getInt("n" + std::to_string(i), -1), i);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A log left by a killed game beside another copy of the file (a backup put back over the
// store, say) must not replace the store's values.
TEST_F(SqlitePreferencesTest, ALogLeftBesideTheFileByAnotherPreferenceFileIsMovedAsideAndTheValuesKept) {
    const std::string other = folder.file("other-prefs.db");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            SqlitePreferences prefs(other);
            prefs.setString("Language", "PT");
            prefs.setInt("Score", 999);
            // Killed before closing, because a clean close would remove the -wal file this test
            // needs.
            raise(SIGKILL);
        } catch (...) {
        }
        _exit(childFailed);
    }
    ASSERT_TRUE(WIFSIGNALED(waitForChild(child)));
    ASSERT_TRUE(fs::exists(other + "-wal"));
    {
        SqlitePreferences prefs(path);
        prefs.setString("Language", "EN");
    }
    // The store at path was closed cleanly and has no log of its own left, so the copy takes a
    // free name. Replaying it would bring in "PT" and the score 999.
    fs::copy_file(other + "-wal", path + "-wal");
    const std::string foreign = readBytes(path + "-wal");

    SqlitePreferences prefs(path);
    EXPECT_EQ(prefs.getString("Language", ""), "EN");
    EXPECT_FALSE(prefs.hasKey("Score"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Preferences file " + path + ": the journal " + path +
                                       "-wal is not its own (it belongs to another database); moved it to " + path +
                                       "-wal.corrupt-1 and kept the store as it is");
    EXPECT_TRUE(readBytes(path + "-wal.corrupt-1") == foreign);
}

}  // namespace
}  // namespace platform
