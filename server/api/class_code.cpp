/*
 * Builds a code by rejection sampling: newClassCode fills a buffer from the kernel's random
 * source, drops bytes at or above kFairLimit and maps the rest to characters. No earlier codes are
 * remembered, so a repeat is improbable but not ruled out here.
 */
#include "server/api/class_code.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace server {

namespace {

// Bytes at or above this would make some characters likelier than others; they are drawn again.
constexpr unsigned kFairLimit = 256 / core::kClassCodeAlphabet.size() * core::kClassCodeAlphabet.size();
constexpr std::size_t kDrawSize = 32;

void fillRandom(std::array<unsigned char, kDrawSize>& bytes) {
    std::size_t filled = 0;
    // getrandom may be interrupted or return fewer bytes than asked, so reading resumes at filled.
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("the system's random source cannot be read");
        }
        filled += static_cast<std::size_t>(got);
    }
}

}  // namespace

std::string newClassCode() {
    std::string code;
    std::array<unsigned char, kDrawSize> bytes{};
    while (code.size() < core::kClassCodeLength) {
        fillRandom(bytes);
        for (unsigned char byte : bytes) {
            // With 31 characters the limit is 248: 247 % 31 = 30 picks the last one, and 248 to
            // 255 are skipped.
            if (byte >= kFairLimit) continue;
            code.push_back(core::kClassCodeAlphabet[byte % core::kClassCodeAlphabet.size()]);
            if (code.size() == core::kClassCodeLength) break;
        }
    }
    return code;
}

}  // namespace server
