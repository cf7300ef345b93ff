// What every HTTP client of the game shares, whichever transport carries the requests.
#include "core/text/hex_coding.h"
#include "core/text/text_utils.h"
#include "platform/services/http.h"

namespace platform {

std::string HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (core::equalsIgnoringAsciiCase(key, name)) return value;
    return {};
}

std::string urlEncode(std::string_view text) { return core::percentEncode(text); }

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += urlEncode(name) + '=' + urlEncode(value);
    }
    return out;
}

}  // namespace platform
