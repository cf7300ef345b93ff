#pragma once
// Opening one of the game's stores so that a bad file never stops the game and never costs
// what is readable in it. Before SQLite sees the file, a journal beside it that is not its
// own is moved aside (see journal_check.h). Then the file is checked: it must be a regular,
// readable, non-empty SQLite file that passes SQLite's quick check and holds the store's own
// tables. A file that fails is moved aside whole, with its journals, as "NAME.corrupt-N"
// (the first N free), and a fresh store takes its place. A file that is only for the moment
// out of reach (locked, no space, a journal that cannot be opened) is left alone and the
// store runs from memory. Each finding is one line naming the file and what was done; the
// caller writes them to its log.
//
// Only plain file operations (read, rename, remove) and SQLite's own interface, so the
// check works wherever the files live.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/sql/database.h"
#include "core/sql/journal_check.h"

namespace core {

inline constexpr const char* corruptInfix = ".corrupt-";

// A table the store must hold, and the columns it must have (none listed: any).
struct TableShape {
    std::string name;
    std::vector<std::string> columns;
};

// What makes a file one of the game's stores.
struct StoreShape {
    std::string label;  // how the log lines name the store: "Preferences", "Send queue" …
    std::vector<TableShape> tables;
    Writes writes = Writes::Game;
    // Its content can be fetched again: a copy that cannot be written is moved aside too.
    bool cache = false;
    // Makes the tables of a fresh store; may be empty when the fresh file comes with them.
    std::function<void(Database&)> create;
};

struct OpenedStore {
    // Never null: an empty database in memory (with the tables of `create`) when no file
    // could be used.
    std::unique_ptr<Database> database;
    bool persistent = false;  // the database is the file at the path
    bool writable = false;    // and it takes writes
    std::uint32_t identity = 0;  // the store's identity (0 for a file the game never writes)
    std::vector<std::string> problems;  // one line per finding, naming the file and what was done
    std::function<void(const std::string&)> report;  // told each line as it is found
};

// `provision` writes a fresh file at the path (a packaged seed), reporting a failure in its
// own words and returning false; without it SQLite makes an empty file, which `create` fills.
// `report`, when given, hears each line of `problems` at the moment it is found, so that it
// stands in the log among the lines of the provisioning.
OpenedStore openStore(const std::string& path, const StoreShape& shape, const std::function<bool()>& provision = {},
                      const std::function<void(const std::string&)>& report = {});

// What is wrong with an open store ("" when nothing): quick check, tables, columns.
std::string checkOpened(Database& db, const StoreShape& shape);

// Moves the file (or folder) to "<path>.corrupt-<n>", with n the first for which neither
// that name nor a journal of it exists; its journals go along as "<target>-wal" and so on,
// keeping each pair together. Returns the new path, or empty with the reason in `failure`.
std::string moveAside(const std::string& path, std::string& failure, bool withJournals = true);

}  // namespace core
