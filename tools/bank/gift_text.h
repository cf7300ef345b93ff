#pragma once
// The text rules of GIFT: backslash escapes, and the markup marker ("[html]", "[plain]" …)
// that may open a question.
#include <string>
#include <string_view>

namespace bank {

// The first of `characters` at or after `from` that no backslash escapes.
std::size_t findUnescaped(std::string_view text, std::string_view characters, std::size_t from = 0);

// The first unescaped occurrence of `needle`.
std::size_t findUnescapedText(std::string_view text, std::string_view needle);

// Unescaped "{" minus unescaped "}" on one line.
int braceBalance(std::string_view line);

// Turns "\=" into "=", "\n" into a line break, and so on.
std::string unescapeGift(std::string_view text);

class GiftMarkup {
public:
    // Removes a leading marker from `text` and says which one it was.
    static GiftMarkup take(std::string& text);

    // Unescaped and trimmed text; HTML tags removed and entities decoded for "[html]".
    std::string clean(std::string_view text) const;

private:
    bool html_ = false;
};

}  // namespace bank
