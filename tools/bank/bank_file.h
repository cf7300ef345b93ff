#pragma once
// Question-bank files: the SQLite databases the game reads, tables "perguntas", "grupos"
// and "niveis".
#include <filesystem>
#include <string>

#include "tools/bank/bank_model.h"

namespace bank {

// Writes the bank to `target`, replacing any file there only once the new one is complete.
// Throws std::runtime_error (with the file name) when the file cannot be written.
void writeBank(const Bank& bank, const std::filesystem::path& target);

// Reads a bank file; every row remembers its table and id. Never throws: a missing file,
// a file that is not a database or a missing table or column becomes a problem.
LoadResult readBankFile(const std::filesystem::path& path);

// Whether the file starts like an SQLite database.
bool looksLikeDatabase(const std::filesystem::path& path);

}  // namespace bank
