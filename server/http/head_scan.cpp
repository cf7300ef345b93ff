/*
 * Reads a request head as raw bytes, without changing or copying them. The results are views into
 * the caller's buffer, so that buffer must outlive them and stay unmodified. The list of transfer
 * codings is built on the field lookup, which walks the head line by line; an unfinished head is
 * accepted throughout.
 */
#include "server/http/head_scan.h"

#include <boost/beast/core/string.hpp>

#include "core/text/text_utils.h"

namespace server {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";

bool sameName(std::string_view a, std::string_view b) {
    return boost::beast::iequals(boost::beast::string_view(a.data(), a.size()),
                                 boost::beast::string_view(b.data(), b.size()));
}

}  // namespace

std::string_view headOf(std::string_view bytes) {
    const std::size_t end = bytes.find(kHeadEnd);
    return end == std::string_view::npos ? bytes : bytes.substr(0, end + kHeadEnd.size());
}

bool hasFoldedLine(std::string_view head) {
    for (std::size_t at = head.find(kLineEnd); at != std::string_view::npos; at = head.find(kLineEnd, at + 1)) {
        const std::size_t next = at + kLineEnd.size();
        // When the head stops right after a line end, the byte that would decide is not there yet,
        // and the answer is no fold so far.
        if (next < head.size() && core::kHttpBlanks.find(head[next]) != std::string_view::npos) return true;
    }
    return false;
}

std::vector<std::string_view> fieldValues(std::string_view head, std::string_view name) {
    std::vector<std::string_view> values;
    // Starting at the first line end skips the request line; a head without one yields no values.
    std::size_t start = head.find(kLineEnd);
    while (start != std::string_view::npos) {
        start += kLineEnd.size();
        const std::size_t end = head.find(kLineEnd, start);
        // A last line without its line end runs to the end of the head. The empty line closing the
        // head has no colon and so adds nothing.
        const std::string_view line = head.substr(start, end == std::string_view::npos ? end : end - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && sameName(line.substr(0, colon), name)) {
            values.push_back(core::trimmed(line.substr(colon + 1), core::kHttpBlanks));
        }
        start = end;
    }
    return values;
}

std::vector<std::string_view> transferCodings(std::string_view head) {
    std::vector<std::string_view> codings;
    for (std::string_view value : fieldValues(head, "Transfer-Encoding")) {
        // "chunked, x ," has 12 characters with commas at 7 and 11: the pieces are "chunked", "x"
        // and an empty one at 12, which is dropped. Then `at` becomes 13 and the loop ends; the
        // step past the end is what stops it.
        for (std::size_t at = 0; at <= value.size();) {
            const std::size_t comma = std::min(value.find(',', at), value.size());
            if (std::string_view coding = core::trimmed(value.substr(at, comma - at), core::kHttpBlanks); !coding.empty()) {
                codings.push_back(coding);
            }
            at = comma + 1;
        }
    }
    return codings;
}

}  // namespace server
