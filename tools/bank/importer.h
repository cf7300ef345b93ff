#pragma once
// Chooses the importer for a teacher's file: CSV, Aiken or GIFT.
#include <optional>
#include <string>
#include <string_view>

#include "tools/bank/import_common.h"

namespace bank {

enum class ImportFormat { Csv, Aiken, Gift };

// "csv", "aiken" or "gift".
std::optional<ImportFormat> formatNamed(std::string_view name);

// By the file's extension (.csv, .aiken, .gift), else by its content; nothing when unclear.
std::optional<ImportFormat> guessFormat(const std::string& fileName, std::string_view text);

ImportResult importText(ImportFormat format, std::string_view text, const ImportOptions& options);

}  // namespace bank
