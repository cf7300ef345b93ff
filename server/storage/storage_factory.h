#pragma once
// Picks the storage from the --database value: a postgresql:// address or a file path.
#include <memory>
#include <string>
#include <string_view>

#include "server/storage/ranking_storage.h"

namespace server {

bool isPostgresAddress(std::string_view database);

// A StorageError naming what is wrong with a SQLite path: a folder that does not exist (it is
// never made on a guess), a file: address, or no file at all (":memory:", whose records
// would end with the server and which no admin command could reach).
void checkSqlitePath(const std::string& database);

std::unique_ptr<RankingStorage> openStorage(const std::string& database, int readConnections,
                                            StorageRole role = StorageRole::Server);

// The database as it may appear in a log: any password replaced by "***".
std::string redactedDatabase(std::string_view database);

}  // namespace server
