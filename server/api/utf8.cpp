/*
 * Decodes UTF-8 by hand, one sequence at a time, to count code points and notice control
 * characters. sequenceLength matches the first byte against a table, folds in the bytes that
 * follow and refuses bad values; checkUtf8 steps through the text by the lengths it returns and
 * gives up at the first 0, leaving the length unset.
 */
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
constexpr unsigned char kTwoByteLeadPayload = 0x1F;

struct Lead {
    unsigned char mask;
    unsigned char tag;
    int continuations;
    std::uint32_t smallest;  // below this the sequence is an overlong form
};

// A byte of the form 10xxxxxx, or one from 0xF8 up, matches no row and so cannot start a sequence.
constexpr Lead kLeads[] = {
    {0x80, 0x00, 0, 0x0},
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, 0x10000},
};

bool isControl(std::uint32_t cp) { return cp < kFirstPrintable || (cp >= kDelete && cp <= kLastC1); }

}  // namespace

// `at` must be below text.size(): the first byte is read before any bounds check.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    auto byte = static_cast<unsigned char>(text[at]);
    const Lead* lead = nullptr;
    for (const auto& candidate : kLeads) {
        if ((byte & candidate.mask) == candidate.tag) {
            lead = &candidate;
            break;
        }
    }
    const auto continuations = lead ? static_cast<std::size_t>(lead->continuations) : 0;
    if (!lead || at + continuations >= text.size()) return 0;
    std::uint32_t cp = byte & static_cast<unsigned char>(~lead->mask);
    for (std::size_t k = 1; k <= continuations; ++k) {
        auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & kContinuationMask) != kContinuationTag) return 0;
        cp = (cp << kBitsPerContinuation) | (next & kPayloadMask);
    }
    // C0 80 decodes to 0, below the 0x80 its row demands, so it is refused as overlong.
    if (cp < lead->smallest || cp > kMaxCodePoint || (cp >= kSurrogateFirst && cp <= kSurrogateLast)) return 0;
    return continuations + 1;
}

TextCheck checkUtf8(std::string_view text) {
    TextCheck check;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        // hasControl still tells of the characters before the bad bytes.
        if (length == 0) return check;
        std::uint32_t cp = static_cast<unsigned char>(text[i]);
        // Control characters are all one or two bytes long.
        if (length == 2) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // C2 85 gives (0x02 << 6) | 0x05 = 0x85, a C1 control.
            cp = ((cp & kTwoByteLeadPayload) << kBitsPerContinuation) | (next & kPayloadMask);
        }
        if (length <= 2 && isControl(cp)) check.hasControl = true;
        i += length;
        ++count;
    }
    check.length = count;
    return check;
}

}  // namespace server
