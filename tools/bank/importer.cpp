/*
 * Settles which format a teacher's file has and passes its text to the matching importer. The
 * format comes either from a name, through formatNamed, or from guessFormat, which trusts the
 * extension first and looks at the content when that settles nothing; importText then does the
 * dispatch.
 */
#include "tools/bank/importer.h"

#include <filesystem>

#include "tools/bank/aiken_importer.h"
#include "tools/bank/csv_importer.h"
#include "tools/bank/gift_importer.h"
#include "tools/bank/gift_text.h"
#include "tools/bank/text_utils.h"

namespace bank {

std::optional<ImportFormat> formatNamed(std::string_view name) {
    const auto lower = toLowerAscii(name);
    if (lower == "csv") return ImportFormat::Csv;
    if (lower == "aiken") return ImportFormat::Aiken;
    if (lower == "gift") return ImportFormat::Gift;
    return std::nullopt;
}

std::optional<ImportFormat> guessFormat(const std::string& fileName, std::string_view text) {
    const auto extension = toLowerAscii(std::filesystem::path(fileName).extension().string());
    if (extension == ".csv") return ImportFormat::Csv;
    if (extension == ".aiken") return ImportFormat::Aiken;
    if (extension == ".gift") return ImportFormat::Gift;
    // Both plain-text formats are often saved as .txt: a GIFT question has an answer block
    // in braces, an Aiken question an "ANSWER:" line.
    if (findUnescaped(text, "{") != std::string_view::npos) return ImportFormat::Gift;
    // Reached when the text has no unescaped "{", so a text with both signs counts as GIFT. CSV is
    // not guessed from content.
    for (const auto& line : splitLines(text)) {
        if (startsWith(toLowerAscii(trim(line)), "answer:")) return ImportFormat::Aiken;
    }
    return std::nullopt;
}

ImportResult importText(ImportFormat format, std::string_view text, const ImportOptions& options) {
    // Without a default label, compilers can warn when a new format has no case.
    switch (format) {
        case ImportFormat::Csv:
            return importCsv(text, options);
        case ImportFormat::Aiken:
            return importAiken(text, options);
        case ImportFormat::Gift:
            return importGift(text, options);
    }
    return {};
}

}  // namespace bank
