/*
 * Writes the replies by appending to one string, without building a JSON tree. pageJson goes
 * through the records and columns, appendValue picks the form that suits the member's type, and
 * texts pass through appendJsonString, which keeps them valid JSON and free of the sequences the
 * game takes for an error page. errorJson uses the same escaping, since messages and field names
 * can repeat what a client sent.
 */
#include "server/api/json_writer.h"

#include <array>
#include <cstdio>
#include <type_traits>
#include <variant>

#include "server/api/columns.h"
#include "server/api/ranking_record.h"
#include "core/text/utf8.h"

namespace server {

namespace {

constexpr std::string_view kErrorPagePhrase = "Not found";
constexpr std::size_t kPhraseSpace = 3;  // position of the space in the phrase
constexpr unsigned char kFirstPrintable = 0x20;
constexpr std::size_t kUnicodeEscapeSize = 7;
constexpr unsigned char kFirstMultiByte = 0x80;
// Bytes that are not UTF-8 (old records, echoed field names) become the replacement character.
constexpr std::string_view kReplacement = "\\ufffd";

void appendUnicodeEscape(std::string& out, unsigned char c) {
    std::array<char, kUnicodeEscapeSize> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "\\u%04x", c);
    out.append(buffer.data(), kUnicodeEscapeSize - 1);
}

void appendNullableString(std::string& out, const std::optional<std::string>& text) {
    if (text) {
        appendJsonString(out, *text);
    } else {
        out += "null";
    }
}

void appendValue(std::string& out, const RankingRecord& record, Column column) {
    // The id is handled first because it belongs to the record itself, while the other columns are
    // members of record.fields.
    if (column == Column::Id) {
        out += std::to_string(record.id);
        return;
    }
    // newRecordField gives a pointer to the member, and its type selects the branch at compile
    // time. The last branch takes the optional text, so a member of some other type needs a branch
    // of its own.
    std::visit(
        [&](auto member) {
            const auto& value = record.fields.*member;
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::string>) appendJsonString(out, value);
            else if constexpr (std::is_same_v<Value, std::int32_t>) out += std::to_string(value);
            else appendNullableString(out, value);
        },
        newRecordField(column).member);
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (i >= kPhraseSpace && text.substr(i - kPhraseSpace, kErrorPagePhrase.size()) == kErrorPagePhrase) {
            appendUnicodeEscape(out, c);
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '<':
            case '>':
            case '&': appendUnicodeEscape(out, c); break;
            default:
                if (c < kFirstPrintable) {
                    appendUnicodeEscape(out, c);
                } else if (c < kFirstMultiByte) {
                    out.push_back(static_cast<char>(c));
                } else if (const core::Utf8Step step = core::nextCodePoint(text, i); step.valid) {
                    out.append(text.substr(i, step.length));
                    i += step.length - 1;
                } else {
                    out += kReplacement;
                }
        }
    }
    out.push_back('"');
}

// Both layouts take the columns in the order of kAllColumns. The compact one depends on this,
// since a value there is tied to its column by position alone. With no records, either layout
// still gives a valid empty array.
std::string pageJson(const PageResult& page, bool transform) {
    std::string out = "{\"";
    out += kResourceName;
    out += "\":";
    if (transform) {
        out += '[';
        for (std::size_t r = 0; r < page.records.size(); ++r) {
            if (r) out += ',';
            out += '{';
            for (std::size_t c = 0; c < kAllColumns.size(); ++c) {
                if (c) out += ',';
                appendJsonString(out, columnName(kAllColumns[c]));
                out += ':';
                appendValue(out, page.records[r], kAllColumns[c]);
            }
            out += '}';
        }
        out += ']';
    } else {
        out += "{\"columns\":[";
        for (std::size_t c = 0; c < kAllColumns.size(); ++c) {
            if (c) out += ',';
            appendJsonString(out, columnName(kAllColumns[c]));
        }
        out += "],\"records\":[";
        for (std::size_t r = 0; r < page.records.size(); ++r) {
            if (r) out += ',';
            out += '[';
            for (std::size_t c = 0; c < kAllColumns.size(); ++c) {
                if (c) out += ',';
                appendValue(out, page.records[r], kAllColumns[c]);
            }
            out += ']';
        }
        out += "]}";
    }
    // Taken from the page result, not counted from the records written here.
    out += ",\"total\":" + std::to_string(page.total) + '}';
    return out;
}

std::string errorJson(const InputError& error) {
    std::string out = "{\"error\":";
    appendJsonString(out, error.message);
    if (!error.field.empty()) {
        out += ",\"field\":";
        appendJsonString(out, error.field);
    }
    out += '}';
    return out;
}

// The empty field name makes the other overload leave out the field member.
std::string errorJson(std::string_view message) { return errorJson(InputError{"", std::string(message)}); }

}  // namespace server
