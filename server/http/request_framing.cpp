/*
 * Decides from the raw bytes whether a request can be handed on yet, without parsing it in full.
 * frameRequest first looks for the empty line that ends the headers, then walks the header lines
 * for the few that say how the body is framed, and last compares the body bytes at hand with the
 * announced length. No state is kept between calls, so the caller passes the whole buffer again as
 * it grows. Whatever cannot be settled here is reported as ready, which leaves the answer to the
 * parser.
 */
#include "server/http/request_framing.h"

#include <algorithm>
#include <cctype>

#include "server/api/url_decoding.h"

namespace server {

namespace {

// The offset returned lies just past the empty line: for "a\r\n\r\nb" the LF at 2 is followed by
// CR at 3 and LF at 4, so the result is 5. Nothing is returned while that second LF has not
// arrived.
std::optional<std::size_t> findHeadEnd(std::string_view bytes) {
    // The first empty line: LF, an optional CR, LF.
    for (std::size_t i = bytes.find('\n'); i != std::string_view::npos; i = bytes.find('\n', i + 1)) {
        std::size_t next = i + 1;
        if (next < bytes.size() && bytes[next] == '\r') ++next;
        if (next < bytes.size() && bytes[next] == '\n') return next + 1;
    }
    return std::nullopt;
}

bool startsWithName(std::string_view line, std::string_view name) {
    // The size test comes first so that the index of the colon is inside the line. Requiring the
    // colon right after the name keeps a longer name with the same beginning from matching.
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    return std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
        // The cast matters because std::tolower is undefined for negative char values, which bytes
        // above 127 can be.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::string_view headerValue(std::string_view line, std::string_view name) {
    // Relies on startsWithName having accepted the line, so the name and its colon are there to
    // skip.
    std::string_view value = line.substr(name.size() + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    // The CR is trimmed here because lines are cut at the LF only: "  3 \r" becomes "3".
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) {
        value.remove_suffix(1);
    }
    return value;
}

}  // namespace

Framing frameRequest(std::string_view bytes, std::size_t maxBody) {
    Framing framing;
    framing.headEnd = findHeadEnd(bytes);
    if (!framing.headEnd) {
        // The limit counts only while no end has been found: 16384 bytes still wait, 16385 do not.
        framing.ready = bytes.size() > kMaxRequestHead;
        return framing;
    }
    std::string_view head = bytes.substr(0, *framing.headEnd);
    std::optional<std::size_t> length;
    // Starts behind the first LF, which skips the request line. The head ends in LF, so each find
    // inside the loop succeeds.
    for (std::size_t start = head.find('\n') + 1; start < head.size();) {
        std::size_t end = head.find('\n', start);
        std::string_view line = head.substr(start, end - start);
        start = end + 1;
        // With either header the length alone does not tell when to go on, so the loop stops
        // whatever other headers say. headEnd is already set on this path.
        if (startsWithName(line, "transfer-encoding") || startsWithName(line, "expect")) {
            framing.ready = true;
            return framing;
        }
        if (startsWithName(line, "content-length")) {
            auto value = parseDecimal(headerValue(line, "content-length"));
            // A second Content-Length ends the wait even if it repeats the same number. The sign
            // is checked before the cast, which would turn a negative value into a huge one.
            if (!value || *value < 0 || length) {
                framing.ready = true;  // the parser answers a bad length
                return framing;
            }
            length = static_cast<std::size_t>(*value);
        }
    }
    const std::size_t body = bytes.size() - *framing.headEnd;
    // No length means no body to wait for. A length above maxBody is ready at once, so the refusal
    // need not wait for the bytes. Otherwise, with a length of 5, two body bytes wait and five or
    // more do not.
    framing.ready = !length || *length > maxBody || body >= *length;
    return framing;
}

}  // namespace server
