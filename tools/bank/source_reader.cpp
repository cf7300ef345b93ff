/*
 * Reads .jsonl sources into one LoadResult, gathering problems instead of stopping at the first.
 * readSources expands folders into files, readSourceText splits a file into lines, and readLine
 * parses each line and hands it, wrapped in a LineReader, to the reader for its type. A row joins
 * the bank only if its own line raised no problem, yet later lines and files are still read, so
 * one run shows as many problems as it can.
 */
#include "tools/bank/source_reader.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "tools/bank/bank_model.h"
#include "tools/bank/text_utils.h"

namespace bank {

namespace {

using nlohmann::json;

constexpr const char* kTypeKey = "type";
constexpr const char* kIdKey = "id";
constexpr const char* kNameKey = "nome";

// Checks the keys of one line's object. It refers to the caller's object and problem list, so both
// must outlive it.
struct LineReader {
    const json& object;
    std::string where;
    Problems& problems;
    // Remembers the list's length at the start, so ok() judges this line alone and not earlier
    // ones. Must stay declared after `problems`, which it reads.
    std::size_t problemsBefore = problems.size();

    void fail(const std::string& reason) { problems.push_back({where, reason}); }
    bool ok() const { return problems.size() == problemsBefore; }

    std::optional<int> id(const std::string& key) {
        const auto found = object.find(key);
        if (found == object.end()) {
            fail("missing key \"" + key + "\"");
            return std::nullopt;
        }
        const json& value = *found;
        constexpr auto kLargest = std::numeric_limits<int>::max();
        std::optional<int> parsed;
        // The parser stores whole numbers without a minus sign as unsigned, so negative ones reach
        // the second branch and fail there. Comparing in 64 bits before the cast keeps 2147483648
        // from wrapping; 0, 3.0 and "3" are refused too.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number >= 1 && number <= static_cast<std::uint64_t>(kLargest)) parsed = static_cast<int>(number);
        } else if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (number >= 1 && number <= kLargest) parsed = static_cast<int>(number);
        }
        if (!parsed) fail("\"" + key + "\" must be a whole number from 1 up, not " + value.dump());
        return parsed;
    }

    // `required` concerns a missing key only: an optional key that is present but holds null or a
    // number is still a problem.
    std::optional<std::string> text(const std::string& key, bool required) {
        const auto found = object.find(key);
        if (found == object.end()) {
            if (required) fail("missing key \"" + key + "\"");
            return std::nullopt;
        }
        if (!found->is_string()) {
            fail("\"" + key + "\" must be a text in double quotes, not " + found->dump());
            return std::nullopt;
        }
        return found->get<std::string>();
    }

    // Catches misspelt keys, which for an optional column would otherwise lose the value without a
    // word. The type key is passed over because readLine handles it.
    void rejectUnknownKeys(const std::vector<std::string>& known) {
        for (const auto& item : object.items()) {
            if (item.key() == kTypeKey) continue;
            if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
                fail("unknown key \"" + item.key() + "\"");
            }
        }
    }
};

// Serves groups and levels alike, as both have just an id and a name. Every key is checked before
// ok() decides, so one line can report several problems.
void readGroupLine(LineReader& line, std::vector<Group>& into) {
    line.rejectUnknownKeys({kIdKey, kNameKey});
    Group group;
    group.where = line.where;
    if (auto id = line.id(kIdKey)) group.id = *id;
    if (auto name = line.text(kNameKey, true)) group.nome = *name;
    if (line.ok()) into.push_back(std::move(group));
}

void readQuestionLine(LineReader& line, std::vector<Card>& into) {
    std::vector<std::string> known{kIdKey};
    // The column table drives both the accepted keys and the loop below, so a column added there
    // is read without a change here.
    for (const auto& column : cardColumns()) known.emplace_back(column.name);
    line.rejectUnknownKeys(known);

    Card card;
    card.where = line.where;
    if (auto id = line.id(kIdKey)) card.id = *id;
    for (const auto& column : cardColumns()) {
        // Number columns go through id(), so they must be present and at least 1. A missing
        // optional text leaves the card's field as it was.
        if (column.number) {
            if (auto value = line.id(column.name)) card.*column.number = *value;
        } else if (auto value = line.text(column.name, isRequiredColumn(column))) {
            card.*column.text = *value;
        }
    }
    if (line.ok()) into.push_back(std::move(card));
}

void readLine(std::string_view text, const std::string& where, LoadResult& into) {
    json object;
    try {
        object = json::parse(text);
    } catch (const json::parse_error& error) {
        // Drop the library's own tag; keep the position and the reason.
        std::string reason = error.what();
        const auto tagEnd = reason.find("] ");
        if (tagEnd != std::string::npos) reason.erase(0, tagEnd + 2);
        into.problems.push_back({where, "not valid JSON: " + reason});
        return;
    }
    if (!object.is_object()) {
        into.problems.push_back({where, "a line must hold one JSON object {…}"});
        return;
    }
    LineReader line{object, where, into.problems};
    const auto type = line.text(kTypeKey, true);
    // text() has already reported the missing or wrong type.
    if (!type) return;
    if (*type == "question") {
        readQuestionLine(line, into.bank.cards);
    } else if (*type == "group") {
        readGroupLine(line, into.bank.groups);
    } else if (*type == "level") {
        readGroupLine(line, into.bank.levels);
    } else {
        line.fail("\"type\" must be \"question\", \"group\" or \"level\", not \"" + *type + "\"");
    }
}

}  // namespace

std::vector<std::filesystem::path> sourceFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code code;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception; readSources then reports that it holds no source files. Subfolders are not
    // entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
        if (entry.is_regular_file(code) && entry.path().extension() == kSourceExtension) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so sorting keeps the merge repeatable. Names compare as
    // text: "10.jsonl" comes before "2.jsonl".
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

void readSourceText(std::string_view text, const std::string& file, LoadResult& into) {
    const auto lines = splitLines(withoutByteOrderMark(text));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (trim(lines[i]).empty()) continue;
        // Blank lines are skipped but still counted, so the number matches what an editor shows.
        readLine(lines[i], lineLocation(file, static_cast<int>(i) + 1), into);
    }
}

LoadResult readSources(const std::vector<std::filesystem::path>& sources, const std::string& name) {
    LoadResult result;
    result.bank.name = name;
    for (const auto& source : sources) {
        std::error_code code;
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(source, code)) {
            files = sourceFilesIn(source);
            if (files.empty()) {
                result.problems.push_back({source.string(), "the folder holds no " +
                                                                std::string(kSourceExtension) + " files"});
            }
        } else {
            // A path that does not exist also lands here, and the failed read reports it below.
            files.push_back(source);
        }
        for (const auto& file : files) {
            const auto content = readTextFile(file);
            if (!content.error.empty()) {
                result.problems.push_back({file.string(), content.error});
                continue;
            }
            readSourceText(content.text, file.string(), result);
        }
    }
    return result;
}

}  // namespace bank
