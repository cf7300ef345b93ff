#pragma once
// Picks the storage from the --database value: a postgresql:// address or a file path.
#include <memory>
#include <string>
#include <string_view>

#include "server/storage/ranking_storage.h"

namespace server {

bool isPostgresAddress(std::string_view database);

std::unique_ptr<RankingStorage> openStorage(const std::string& database, int readConnections);

// The database as it may appear in a log: any password replaced by "***".
std::string redactedDatabase(std::string_view database);

}  // namespace server
