#pragma once
// What the importers share: their options, their result, and the finishing step that adds
// the group and level rows and numbers the questions.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/bank/bank_model.h"
#include "tools/bank/problem.h"
#include "tools/bank/text_utils.h"

namespace bank {

inline constexpr int kDefaultGroup = 1;
inline constexpr int kDefaultLevel = 1;

struct ImportOptions {
    // How problems name the file being imported.
    std::string file;
    // For the questions whose format gives no group or level.
    int group = kDefaultGroup;
    // The name of `group`; without it, the file's name without its extension.
    std::optional<std::string> groupName;
    int level = kDefaultLevel;
};

struct ImportResult {
    Bank bank;
    // Any error means nothing is written.
    Problems errors;
    // Questions of a kind the game cannot show; reported, left out, and no error.
    Problems skipped;
};

// Four answers and the position of the right one, as the plain-text formats give them.
struct PlainQuestion {
    std::string where;
    std::string statement;
    std::vector<std::string> answers;
    std::size_t right = 0;
    std::string comment;
};

inline constexpr std::size_t kImportedAnswers = 4;

// A question of a plain-text format as a bank row, in the options' group and level.
Card cardFromPlainQuestion(const PlainQuestion& question, const ImportOptions& options);

// Gives numbers to questions without an id (1, 2, … after the largest given), adds a row for
// every group and level the questions use, and runs the row checks into `errors`.
// `groupNames` holds the names the file itself gave.
void finishImport(ImportResult& result, const ImportOptions& options, const std::map<int, std::string>& groupNames);

// Imports a plain-text format line by line: refuses text that is not UTF-8 (naming the first
// bad line), lets the format's reader read every line, then finishes the import.
template <class Reader>
ImportResult importPlainText(std::string_view rawText, const ImportOptions& options) {
    ImportResult result;
    result.bank.name = options.file;
    const auto text = withoutByteOrderMark(rawText);
    if (const auto bad = firstInvalidUtf8(text)) {
        result.errors.push_back({lineLocation(options.file, lineOfOffset(text, *bad)),
                                 "the file is not UTF-8 text; save it as UTF-8"});
        return result;
    }
    Reader(options, result).read(splitLines(text));
    finishImport(result, options, {});
    return result;
}

}  // namespace bank
