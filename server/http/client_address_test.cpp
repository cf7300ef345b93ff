#include "server/http/client_address.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(ClientAddress, BelievesForwardedAddressesOnlyFromTrustedProxies) {
    const std::vector<std::string> proxies = {"127.0.0.1", "10.0.0.2"};
    struct Case {
        std::string peer;
        std::string forwarded;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"198.51.100.4", "203.0.113.9", "198.51.100.4"},            // an untrusted peer writes what it likes
        {"127.0.0.1", "", "127.0.0.1"},                              // a proxy without the header
        {"127.0.0.1", "203.0.113.9", "203.0.113.9"},                 // the client behind the proxy
        {"127.0.0.1", "1.2.3.4, 203.0.113.9", "203.0.113.9"},        // the client's own claim comes first
        {"127.0.0.1", "1.2.3.4 ,\t203.0.113.9 ", "203.0.113.9"},    // HTTP's blanks around a list item
        {"127.0.0.1", "203.0.113.9\r", "127.0.0.1"},                 // a line end is no blank
        {"127.0.0.1", "203.0.113.9, 10.0.0.2", "203.0.113.9"},       // two trusted hops
        {"127.0.0.1", "2001:db8::7", "2001:db8::7"},                 // IPv6
        {"127.0.0.1", "<script>", "127.0.0.1"},                      // not an address
        {"127.0.0.1", "10.0.0.2, 127.0.0.1", "127.0.0.1"},           // only proxies
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clientAddress(c.peer, c.forwarded, proxies), c.expected) << c.peer << " / " << c.forwarded;
    }
}

}  // namespace
}  // namespace server
