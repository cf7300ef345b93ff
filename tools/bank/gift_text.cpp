/*
 * Finds the structure of GIFT text without being misled by backslash escapes, and turns pieces of
 * it into plain text. The searches and the brace count work on raw text, where an escaped
 * character is still recognisable; GiftMarkup::clean comes last, since unescaping erases that
 * difference. A GiftMarkup made by `take` remembers whether the question was HTML, so its pieces
 * are cleaned alike.
 */
#include "tools/bank/gift_text.h"

#include <array>
#include <utility>

#include "tools/bank/text_utils.h"

namespace bank {

namespace {

constexpr char kEscape = '\\';
constexpr std::string_view kEscapable = "~=#{}:\\";
constexpr std::array<std::string_view, 4> kMarkers = {"[html]", "[moodle]", "[plain]", "[markdown]"};

// The array size must equal the number of rows: a spare row would be an empty entity, which
// matches everywhere and keeps the decoding loop from advancing.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kEntities = {{
    {"&amp;", "&"},
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&quot;", "\""},
    {"&#39;", "'"},
    {"&apos;", "'"},
    {"&nbsp;", " "},
}};

// Tags go before entities are decoded, so "&lt;b&gt;" survives as the visible text "<b>".
// "<p>Hi<br>you</p>" becomes " Hi you " and, once trimmed, "Hi you".
std::string stripHtml(std::string_view text) {
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') {
            inTag = true;
            // A tag often stands between two words (<br>, </p>).
            plain += ' ';
        } else if (c == '>' && inTag) {
            inTag = false;
        } else if (!inTag) {
            plain += c;
        }
    }
    std::string decoded;
    for (std::size_t i = 0; i < plain.size();) {
        bool replaced = false;
        for (const auto& [entity, character] : kEntities) {
            if (std::string_view(plain).substr(i, entity.size()) == entity) {
                decoded += character;
                // Jumping past the entity means its result is not decoded again: "&amp;lt;" gives
                // "&lt;", not "<".
                i += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) decoded += plain[i++];
    }
    std::string collapsed;
    for (char c : decoded) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (space && (collapsed.empty() || collapsed.back() == ' ')) continue;
        collapsed += space ? ' ' : c;
    }
    return trim(collapsed);
}

}  // namespace

// `from` must not point at the second half of an escape pair, or that character would count as
// unescaped.
std::size_t findUnescaped(std::string_view text, std::string_view characters, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == kEscape) {
            ++i;
            continue;
        }
        if (characters.find(text[i]) != std::string_view::npos) return i;
    }
    return std::string_view::npos;
}

std::size_t findUnescapedText(std::string_view text, std::string_view needle) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kEscape) {
            ++i;
            continue;
        }
        if (text.substr(i, needle.size()) == needle) return i;
    }
    return std::string_view::npos;
}

// Can be negative: a line with just "}" gives -1, and "Q?{=a" gives 1.
int braceBalance(std::string_view line) {
    int balance = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == kEscape) {
            ++i;
        } else if (line[i] == '{') {
            ++balance;
        } else if (line[i] == '}') {
            --balance;
        }
    }
    return balance;
}

std::string unescapeGift(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unknown escapes and a lone backslash at the end are copied as they stand. Pairs are
        // consumed from the left, so a doubled backslash before "n" yields a backslash and an "n",
        // not a line break.
        if (text[i] == kEscape && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (kEscapable.find(next) != std::string_view::npos) {
                plain += next;
                ++i;
                continue;
            }
            if (next == 'n') {
                plain += '\n';
                ++i;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

GiftMarkup GiftMarkup::take(std::string& text) {
    GiftMarkup markup;
    const auto lower = toLowerAscii(text);
    for (const auto marker : kMarkers) {
        if (startsWith(lower, marker)) {
            // Relies on "[html]" staying first in kMarkers.
            markup.html_ = marker == kMarkers.front();
            text = trim(std::string_view(text).substr(marker.size()));
            break;
        }
    }
    return markup;
}

std::string GiftMarkup::clean(std::string_view text) const {
    const auto plain = unescapeGift(text);
    return html_ ? stripHtml(plain) : trim(plain);
}

}  // namespace bank
