#pragma once
// The files of the writable data folder that hold the game's own data, and the one rule about
// their names: a setting that names a file to open or delete (the question bank under
// "Database") never names one of them, nor a journal or moved-aside copy of one.
#include <string>

#include "platform/services/sqlite_preferences.h"

namespace gamedata::files {

inline constexpr const char* preferences = platform::preferencesFileName;
inline constexpr const char* sendQueue = "DataBaseSend.db";
inline constexpr const char* leaderboardCopy = "DataBaseGet.db";

// The store itself, "<store>-wal" and the other journals, "<store>.corrupt-<n>" and theirs.
bool gameStore(const std::string& name);

}  // namespace gamedata::files
