#include "server/api/utf8.h"

#include <cstdint>

namespace server {

namespace {

constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;
constexpr std::uint32_t kSurrogateFirst = 0xD800;
constexpr std::uint32_t kSurrogateLast = 0xDFFF;
constexpr std::uint32_t kFirstPrintable = 0x20;
constexpr std::uint32_t kDelete = 0x7F;
constexpr std::uint32_t kLastC1 = 0x9F;
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationTag = 0x80;
constexpr unsigned kBitsPerContinuation = 6;
constexpr unsigned char kPayloadMask = 0x3F;

struct Lead {
    unsigned char mask;
    unsigned char tag;
    int continuations;
    std::uint32_t smallest;  // below this the sequence is an overlong form
};

constexpr Lead kLeads[] = {
    {0x80, 0x00, 0, 0x0},
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, 0x10000},
};

bool isControl(std::uint32_t cp) { return cp < kFirstPrintable || (cp >= kDelete && cp <= kLastC1); }

}  // namespace

TextCheck checkUtf8(std::string_view text) {
    TextCheck check;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        const Lead* lead = nullptr;
        for (const auto& candidate : kLeads) {
            if ((byte & candidate.mask) == candidate.tag) {
                lead = &candidate;
                break;
            }
        }
        if (!lead || i + static_cast<std::size_t>(lead->continuations) >= text.size()) {
            return check;
        }
        std::uint32_t cp = byte & static_cast<unsigned char>(~lead->mask);
        for (int k = 1; k <= lead->continuations; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & kContinuationMask) != kContinuationTag) return check;
            cp = (cp << kBitsPerContinuation) | (next & kPayloadMask);
        }
        if (cp < lead->smallest || cp > kMaxCodePoint || (cp >= kSurrogateFirst && cp <= kSurrogateLast)) {
            return check;
        }
        if (isControl(cp)) check.hasControl = true;
        i += static_cast<std::size_t>(lead->continuations) + 1;
        ++count;
    }
    check.length = count;
    return check;
}

}  // namespace server
