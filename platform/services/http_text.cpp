// What every HTTP client of the game shares, whichever transport carries the requests.
#include "core/text/text_utils.h"
#include "platform/services/http.h"

namespace platform {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr unsigned kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0xF;

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (core::equalsIgnoringAsciiCase(key, name)) return value;
    return {};
}

std::string urlEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(ch)) {
            out += ch;
        } else {
            out += '%';
            out += kHexDigits[c >> kNibbleBits];
            out += kHexDigits[c & kNibbleMask];
        }
    }
    return out;
}

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += urlEncode(name) + '=' + urlEncode(value);
    }
    return out;
}

}  // namespace platform
