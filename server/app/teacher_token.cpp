/*
 * Turns OpenSSL's random bytes into URL-safe text, hashes such a text into hex, and checks whether
 * a text has the right form. Writing and checking share one alphabet, so the check accepts
 * whatever the first step produces. The digest covers the 43 characters as written, not the 32
 * bytes behind them. Nothing is kept between calls, and a failing OpenSSL call ends in a
 * std::runtime_error.
 */
#include "server/app/teacher_token.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "core/text/hex_coding.h"

namespace server {

namespace {

constexpr std::string_view kBase64Url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kBitsPerCharacter = 6;
constexpr unsigned kCharacterMask = 0x3F;

// Bytes enter the buffer from the right and leave six bits at a time, highest first. `bits` counts
// those still unwritten; older ones stay above them in the buffer until the mask drops them.
std::string base64Url(const unsigned char* bytes, std::size_t size) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < size; ++i) {
        buffer = (buffer << 8) | bytes[i];
        bits += 8;
        while (bits >= kBitsPerCharacter) {
            bits -= kBitsPerCharacter;
            out += kBase64Url[(buffer >> bits) & kCharacterMask];
        }
    }
    // The leftover bits are filled up with zeros on the right. For 32 bytes, 42 characters carry
    // 252 of the 256 bits, and the last 4 are shifted by 2 to make the 43rd.
    if (bits > 0) out += kBase64Url[(buffer << (kBitsPerCharacter - bits)) & kCharacterMask];
    return out;
}

}  // namespace

std::string newTeacherToken() {
    std::array<unsigned char, kTeacherTokenBytes> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the system gave no random bytes for the teacher's link");
    }
    std::string token = base64Url(bytes.data(), bytes.size());
    std::fill(bytes.begin(), bytes.end(), 0);
    return token;
}

std::string teacherTokenHash(std::string_view token) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), token.data(), token.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) {
        throw std::runtime_error("SHA-256 is not available");
    }
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) core::appendHexByte(hex, digest[i]);
    return hex;
}

bool looksLikeTeacherToken(std::string_view text) {
    return text.size() == kTeacherTokenLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return kBase64Url.find(c) != std::string_view::npos; });
}

}  // namespace server
