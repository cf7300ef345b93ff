/*
 * Pins down what the public address functions accept and return, with tables that pair an input
 * with its expected result. One table feeds parsePublicUrl and one feeds validHost, and a refused
 * input is paired with nullopt. The last test builds a join address and shortens it again.
 */
#include "server/app/public_address.h"

#include <gtest/gtest.h>

namespace server {
namespace {

// The accepted rows show the normal form: scheme and host come back in lower case and a last slash
// is dropped, while a path such as /a%20b keeps its escape undecoded. The refused ports 0 and
// 65536 lie just outside the range.
TEST(PublicAddress, UrlsAreTakenOnlyInTheirPlainForm) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"http://quiz.escola.example", "http://quiz.escola.example"},
        {"https://Quiz.Escola.Example:8443/", "https://quiz.escola.example:8443"},
        {"HTTPS://quiz.example/zentrove/", "https://quiz.example/zentrove"},
        {"http://192.168.0.10:8787", "http://192.168.0.10:8787"},
        {"http://[fe80::1]:8787", "http://[fe80::1]:8787"},
        {"http://quiz.example/a%20b", "http://quiz.example/a%20b"},
        {"ftp://quiz.example", std::nullopt},
        {"quiz.example", std::nullopt},
        {"http://", std::nullopt},
        {"http://user@quiz.example", std::nullopt},
        {"http://quiz.example/?x=1", std::nullopt},
        {"http://quiz.example/#top", std::nullopt},
        {"http://quiz.example:0", std::nullopt},
        {"http://quiz.example:65536", std::nullopt},
        {"http://quiz.example:80a", std::nullopt},
        {"http://-quiz.example", std::nullopt},
        {"http://quiz..example", std::nullopt},
        {"http://quiz.example/a\"b", std::nullopt},
        {"http://quiz.example/<script>", std::nullopt},
        {"http://quiz.example/%zz", std::nullopt},
        {"http://[fe80::1", std::nullopt},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(parsePublicUrl(url), expected) << url;
}

// The row of 300 letters holds no forbidden character, so its length alone must refuse it. A colon
// with no port after it is refused too, not read as a missing port.
TEST(PublicAddress, HostHeadersAreHostAndPortOnly) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"127.0.0.1:8787", "127.0.0.1:8787"},
        {"Quiz.Escola.Example", "quiz.escola.example"},
        {"[::1]:8787", "[::1]:8787"},
        {"", std::nullopt},
        {"quiz.example:", std::nullopt},
        {"quiz.example:8787:1", std::nullopt},
        {"quiz.example/evil", std::nullopt},
        {"quiz.example\"><script>", std::nullopt},
        {"quiz example", std::nullopt},
        {"qu\xC3\xADz.example", std::nullopt},
        {"user@quiz.example", std::nullopt},
        {std::string(300, 'a'), std::nullopt},
    };
    for (const auto& [host, expected] : cases) EXPECT_EQ(validHost(host), expected) << host;
}

TEST(PublicAddress, JoinAddressAndItsShortForm) {
    const std::string join = joinAddress("https://quiz.example/zentrove", "K7QM4P");
    EXPECT_EQ(join, "https://quiz.example/zentrove/play/?class=K7QM4P");
    EXPECT_EQ(shortAddress(join), "quiz.example/zentrove/play/?class=K7QM4P");
    // The two schemes differ in length, seven characters against eight, so both are tried.
    EXPECT_EQ(shortAddress("http://10.0.0.2:8787/play/?class=K7QM4P"), "10.0.0.2:8787/play/?class=K7QM4P");
}

}  // namespace
}  // namespace server
