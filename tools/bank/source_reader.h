#pragma once
// Reads question-bank sources: JSON Lines files, one group, level or question per line.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bank/bank_model.h"

namespace bank {

inline constexpr std::string_view kSourceExtension = ".jsonl";

// The .jsonl files of a folder, in file-name order (not its subfolders).
std::vector<std::filesystem::path> sourceFilesIn(const std::filesystem::path& folder);

// Adds the rows of one source text to a bank. `file` names the text in problems.
void readSourceText(std::string_view text, const std::string& file, LoadResult& into);

// Merges files and folders of sources, in the order given, into one bank named `name`.
LoadResult readSources(const std::vector<std::filesystem::path>& sources, const std::string& name);

}  // namespace bank
