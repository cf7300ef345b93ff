#pragma once
// Whether the bytes received so far hold a whole request, so that a worker thread only
// ever takes up a request it can finish without waiting on the client.
#include <cstddef>
#include <optional>
#include <string_view>

namespace server {

// Headers longer than this are never waited for; the parser refuses them.
inline constexpr std::size_t kMaxRequestHead = 16 * 1024;

struct Framing {
    // A worker should take the request now: it is complete, or only the HTTP parser can
    // go on with it (malformed, oversized, chunked, or waiting for "100 Continue").
    bool ready = false;
    // Where the headers end (after the empty line), once they have.
    std::optional<std::size_t> headEnd;
};

// `bytes` starts at the first byte of the request.
Framing frameRequest(std::string_view bytes, std::size_t maxBody);

}  // namespace server
