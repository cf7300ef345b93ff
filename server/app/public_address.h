#pragma once
// The server's address as a phone in the classroom reaches it, for the board's join link
// and its QR code: the one `serve --public-url` names, else the request's own Host header
// when it is a plain host[:port].
#include <optional>
#include <string>
#include <string_view>

namespace server {

// "http://" or "https://", a host name, IPv4 or bracketed IPv6 address, an optional port
// from 1 to 65535 and an optional path (the prefix a reverse proxy serves the server under),
// without user, query or fragment. The address without a trailing slash, or nothing.
std::optional<std::string> parsePublicUrl(std::string_view url);

// A Host header that is only a host and a port as above, lowercased; nothing for anything
// else, so no text a client makes up reaches the page.
std::optional<std::string> validHost(std::string_view host);

// The address of the web game joining the class: BASE/play/?class=CODE.
std::string joinAddress(std::string_view base, std::string_view code);

// The address as a person types it: without "http://" or "https://".
std::string_view shortAddress(std::string_view address);

}  // namespace server
