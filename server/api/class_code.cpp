#include "server/api/class_code.h"

#include <sys/random.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <stdexcept>

namespace server {

namespace {

// Bytes at or above this would make some characters likelier than others; they are drawn again.
constexpr unsigned kFairLimit = 256 / kClassCodeAlphabet.size() * kClassCodeAlphabet.size();
constexpr std::size_t kDrawSize = 32;

void fillRandom(std::array<unsigned char, kDrawSize>& bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("the system's random source cannot be read");
        }
        filled += static_cast<std::size_t>(got);
    }
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> normalizeClassCode(std::string_view text) {
    text = trimmed(text);
    if (text.size() != kClassCodeLength) return std::nullopt;
    std::string code;
    code.reserve(kClassCodeLength);
    for (char c : text) {
        const auto upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (kClassCodeAlphabet.find(upper) == std::string_view::npos) return std::nullopt;
        code.push_back(upper);
    }
    return code;
}

std::string newClassCode() {
    std::string code;
    std::array<unsigned char, kDrawSize> bytes{};
    while (code.size() < kClassCodeLength) {
        fillRandom(bytes);
        for (unsigned char byte : bytes) {
            if (byte >= kFairLimit) continue;
            code.push_back(kClassCodeAlphabet[byte % kClassCodeAlphabet.size()]);
            if (code.size() == kClassCodeLength) break;
        }
    }
    return code;
}

}  // namespace server
