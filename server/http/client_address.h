#pragma once
// Which address a request comes from, for rate limiting and the request log.
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The peer's address, unless the peer is one of the trusted reverse proxies: then the
// last X-Forwarded-For entry that is not itself a trusted proxy. Forwarded headers from
// anyone else are ignored, since any client can write them.
std::string clientAddress(const std::string& peer, std::string_view forwardedFor,
                          const std::vector<std::string>& trustedProxies);

}  // namespace server
