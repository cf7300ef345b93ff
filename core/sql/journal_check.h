#pragma once
// Whether a journal beside a database file belongs to it. SQLite plays a write-ahead log
// ("-wal") or a hot rollback journal ("-journal") into whatever database has the matching
// name, and neither file names the database it was written for: a journal left by another
// file (a restored backup beside an old journal, a file copied in from elsewhere) silently
// replaces pages of the store. So the game reads both journals itself, by SQLite's published
// file format, before SQLite opens the store.
//
// What ties a journal to its store is the store's identity: a random number the game writes
// into the database header's application id when it first opens a store it writes to, and
// which never changes afterwards.
// - A rollback journal holds the first page as it was before the interrupted transaction:
//   SQLite counts every commit there and journals that page before it writes any page of the
//   database itself (our transactions are far smaller than the page cache, which is the only
//   thing that writes earlier). So its identity must be the store's, and a journal without
//   the first page changed nothing in the store and is not needed to mend it.
// - A write-ahead log holds the first page only when a transaction changed it, so a store kept
//   in WAL mode rewrites its identity in every transaction it commits (identityStatement) and
//   every committed transaction in its log carries the identity.
//
// Left alone, because SQLite plays nothing from them: a journal that is empty, has no valid
// header or counts no record, a log without one committed transaction. Taken as the store's
// own, because nothing tells otherwise: a journal beside a store that carries no identity yet
// (a file from before identities).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {

inline constexpr const char* walSuffix = "-wal";
inline constexpr const char* shmSuffix = "-shm";
inline constexpr const char* rollbackSuffix = "-journal";
inline constexpr const char* const journalSuffixes[] = {walSuffix, shmSuffix, rollbackSuffix};

// The database header fields the check needs, read from the first 100 bytes of the file.
struct DatabaseHeader {
    std::uint32_t pageSize = 0;
    bool walMode = false;          // the file format bytes say write-ahead log
    std::uint32_t identity = 0;    // the application id; 0 when none was written
};
// Nothing when the bytes are too few or do not start with SQLite's header text.
std::optional<DatabaseHeader> readHeader(const std::string& bytes);

// How a database writes: a store the game writes to (with an identity), or a file it only
// reads, beside which every journal is foreign.
enum class Writes { Game, Never };

struct JournalVerdict {
    std::string path;    // the journal's file
    std::string reason;  // why it is not the database's own
};

// The journals beside `databasePath` that are not its own. A database that cannot be read
// or is no SQLite database is not judged here: its journals go with it when it is moved aside.
std::vector<JournalVerdict> foreignJournals(const std::string& databasePath, Writes writes);

// The statement a store in WAL mode runs in every transaction it commits, so that the log
// carries its identity.
std::string identityStatement(std::uint32_t identity);

}  // namespace core
