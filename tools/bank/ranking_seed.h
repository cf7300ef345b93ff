#pragma once
// The seeds of the game's two local ranking stores: an empty "Ranking" table with its
// six indexes, which the send queue needs because the game never creates it there.
#include <filesystem>

namespace bank {

// Throws std::runtime_error (with the file name) when the file cannot be written.
void writeRankingSeed(const std::filesystem::path& target);

}  // namespace bank
