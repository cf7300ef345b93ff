/*
 * Decides from raw bytes alone, without opening SQLite, which journals beside a database were
 * written for another one. foreignJournals reads the database header through readHeader, then
 * hands the bytes of the log and of the rollback journal to judgeWal and judgeRollback. Each judge
 * returns a reason when the journal is foreign and nothing when it is to be left in place, so a
 * malformed journal and one that matches give the same answer. The functions share no state, and
 * the answer holds only if it is taken before SQLite opens the database, since opening may play a
 * journal back.
 */
#include "core/sql/journal_check.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace core {

namespace {

namespace fs = std::filesystem;

// The database header (https://www.sqlite.org/fileformat2.html#the_database_header).
constexpr std::string_view headerText{"SQLite format 3\0", 16};
constexpr std::size_t headerSize = 100;
constexpr std::size_t pageSizeAt = 16;
constexpr std::size_t writeVersionAt = 18;
constexpr std::size_t readVersionAt = 19;
// Counts from the start of the database file and equally from the start of any copy of page 1,
// because that page begins with the database header. Both judges therefore add it to the place
// where a page image starts.
constexpr std::size_t identityAt = 68;
constexpr unsigned char walVersion = 2;
constexpr std::uint32_t largestPageMark = 1;  // a page size of 65536 is written as 1
constexpr std::uint32_t largestPage = 65536;
constexpr std::uint32_t smallestPage = 512;

// The write-ahead log (https://www.sqlite.org/fileformat2.html#walformat).
constexpr std::uint32_t walMagic = 0x377f0682;
constexpr std::uint32_t walMagicBigEndianSums = 0x377f0683;
constexpr std::uint32_t walFormatVersion = 3007000;
// The frames start right behind this header. With 4096-byte pages a frame takes 24 + 4096 = 4120
// bytes, so the first lies at 32 and the second at 4152.
constexpr std::size_t walHeaderSize = 32;
constexpr std::size_t walFrameHeaderSize = 24;

// The rollback journal (https://www.sqlite.org/fileformat2.html#the_rollback_journal).
constexpr std::array<unsigned char, 8> rollbackMagic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t rollbackRecordsAt = 8;
// The first record starts at the sector size stored here, not right after the 28 header bytes,
// because the header is padded to a full sector.
constexpr std::size_t rollbackSectorAt = 20;
constexpr std::size_t rollbackPageSizeAt = 24;
constexpr std::size_t rollbackHeaderSize = 28;
constexpr std::uint32_t recordsFromSize = 0xffffffff;  // "as many records as the file holds"
// A record is the page number, the page image and the checksum. With 4096-byte pages that makes 4
// + 4096 + 4 = 4104 bytes.
constexpr std::size_t pageNumberSize = 4;
constexpr std::size_t checksumSize = 4;

constexpr std::uint32_t firstPage = 1;

// The reasons, as the log shows them.
constexpr const char* neverWritten = "the game never writes this file";
constexpr const char* noWal = "the store keeps no write-ahead log";
constexpr const char* otherPageSize = "its pages are of another size";
constexpr const char* otherIdentity = "it belongs to another database";
constexpr const char* noIdentity = "its changes carry no identity of this store";

// The caller must make sure that four bytes exist from `at` on, as nothing is checked here. Each
// char goes through unsigned char first: where char is signed, a byte such as 0xd9 would otherwise
// widen to 0xffffffd9 and spoil the higher bytes. The bytes 00 00 10 00 give 4096.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// Needed only for the checksum words of a log whose magic names this order; the header fields of a
// log are big-endian under either magic.
std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]));
}

// A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is 992
// and is refused. The mark 1 is refused as well, since a log stores its page size in 32 bits and
// can write 65536 out.
bool validPageSize(std::uint32_t size) {
    return size >= smallestPage && size <= largestPage && (size & (size - 1)) == 0;
}

// A regular file's bytes, at most `limit` of them; nothing for anything else (missing, a
// folder, unreadable).
std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit = std::string::npos) {
    // symlink_status does not follow links, so a symbolic link counts as something other than a
    // regular file and gives nothing.
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error))) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    if (limit == std::string::npos) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        bytes.resize(limit);
        in.read(bytes.data(), static_cast<std::streamsize>(limit));
        // A file shorter than the limit sets the stream's fail state but not bad(), so it is no
        // error here: the string shrinks to the bytes that arrived.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

// The first page's identity in each committed transaction of a log, in log order; nothing
// when the log commits no transaction (SQLite then ignores it). `pageSize` is the log's own.
struct WalContents {
    std::uint32_t pageSize = 0;
    std::size_t committedFrames = 0;
    std::size_t committedFirstPages = 0;
    // Empty when no committed frame holds page 1, which is different from an identity of 0 found
    // in such a frame.
    std::optional<std::uint32_t> lastIdentity;  // of the last first page committed
};

// Walks the log as SQLite's recovery does and stops at the first frame that does not hold, keeping
// what was committed up to there. Frames behind the last commit are read but leave no trace in the
// result.
std::optional<WalContents> readWal(std::string_view wal) {
    if (wal.size() < walHeaderSize) return std::nullopt;
    const std::uint32_t magic = bigEndian32(wal, 0);
    if (magic != walMagic && magic != walMagicBigEndianSums) return std::nullopt;
    if (bigEndian32(wal, 4) != walFormatVersion) return std::nullopt;
    WalContents contents;
    contents.pageSize = bigEndian32(wal, 8);
    if (!validPageSize(contents.pageSize)) return std::nullopt;
    const bool bigEndianSums = magic == walMagicBigEndianSums;
    // The running checksum: over the header's first 24 bytes, then over each frame's first
    // 8 header bytes and its page, as pairs of 32-bit words in the order the magic names.
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    // Both sums carry over from call to call and wrap at 32 bits, so the calls must follow the
    // order of the file. Starting from 0 and 0, the words 1 and 2 give s0 = 1 + 0 = 1 and then s1
    // = 2 + 1 = 3.
    auto sum = [&](std::string_view bytes) {
        for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
            s0 += (bigEndianSums ? bigEndian32(bytes, i) : littleEndian32(bytes, i)) + s1;
            s1 += (bigEndianSums ? bigEndian32(bytes, i + 4) : littleEndian32(bytes, i + 4)) + s0;
        }
    };
    sum(wal.substr(0, 24));
    // The two sums are not reset after this test, because the first frame's checksum continues
    // from the header's.
    if (s0 != bigEndian32(wal, 24) || s1 != bigEndian32(wal, 28)) return std::nullopt;
    const std::uint32_t salt1 = bigEndian32(wal, 16);
    const std::uint32_t salt2 = bigEndian32(wal, 20);

    std::size_t frames = 0;
    std::size_t firstPages = 0;
    std::optional<std::uint32_t> identity;
    const std::size_t frameSize = walFrameHeaderSize + contents.pageSize;
    for (std::size_t at = walHeaderSize; at + frameSize <= wal.size(); at += frameSize) {
        const std::string_view frame = wal.substr(at, frameSize);
        // SQLite restarts a log by overwriting it from the front with new salts, so older frames
        // may still follow the current ones. The first frame with other salts ends the valid part.
        if (bigEndian32(frame, 8) != salt1 || bigEndian32(frame, 12) != salt2) break;
        sum(frame.substr(0, 8));
        sum(frame.substr(walFrameHeaderSize));
        // Each checksum builds on all frames before it, so after a mismatch no later frame could
        // be verified and the walk ends instead of skipping one.
        if (s0 != bigEndian32(frame, 16) || s1 != bigEndian32(frame, 20)) break;
        ++frames;
        if (bigEndian32(frame, 0) == firstPage) {
            ++firstPages;
            identity = bigEndian32(frame, walFrameHeaderSize + identityAt);
        }
        // The field holds the database size in pages after a commit and 0 in other frames. If
        // frame 1 holds page 1, frame 2 commits and frame 3 holds page 1 again without a commit,
        // the result counts 2 frames and keeps the identity of frame 1.
        if (bigEndian32(frame, 4) != 0) {  // a commit: what came before it counts
            contents.committedFrames = frames;
            contents.committedFirstPages = firstPages;
            contents.lastIdentity = identity;
        }
    }
    if (contents.committedFrames == 0) return std::nullopt;
    return contents;
}

// The order of the tests matters. A log without a commit is dropped before any reason can apply,
// and the identities are compared only once the database is known to have one.
std::optional<std::string> judgeWal(std::string_view wal, const DatabaseHeader& database, Writes writes) {
    const auto contents = readWal(wal);
    if (!contents) return std::nullopt;
    if (writes == Writes::Never) return neverWritten;
    if (!database.walMode) return noWal;
    if (contents->pageSize != database.pageSize) return otherPageSize;
    if (database.identity == 0) return std::nullopt;
    if (!contents->lastIdentity) return noIdentity;
    if (*contents->lastIdentity != database.identity) return otherIdentity;
    return std::nullopt;
}

// Too few bytes or another magic leave the journal alone. After that the fields are compared from
// the cheapest to the search through the records for page 1.
std::optional<std::string> judgeRollback(std::string_view journal, const DatabaseHeader& database, Writes writes) {
    if (journal.size() < rollbackHeaderSize) return std::nullopt;
    for (std::size_t i = 0; i < rollbackMagic.size(); ++i)
        if (static_cast<unsigned char>(journal[i]) != rollbackMagic[i]) return std::nullopt;
    if (writes == Writes::Never) return neverWritten;
    const std::uint32_t pageSize = bigEndian32(journal, rollbackPageSizeAt);
    if (pageSize != database.pageSize) return otherPageSize;
    if (database.identity == 0) return std::nullopt;
    const std::uint32_t sector = bigEndian32(journal, rollbackSectorAt);
    std::uint32_t records = bigEndian32(journal, rollbackRecordsAt);
    const std::size_t recordSize = pageNumberSize + pageSize + checksumSize;
    if (sector < rollbackHeaderSize || sector > journal.size()) return std::nullopt;
    // A hot journal that counts no record has nothing SQLite would play back.
    if (records == 0) return std::nullopt;
    // With a sector of 512, records of 4104 bytes and a journal of 8720 bytes, this gives (8720 -
    // 512) / 4104 = 2 records.
    if (records == recordsFromSize) records = static_cast<std::uint32_t>((journal.size() - sector) / recordSize);
    // The second condition ends the walk at a record that is cut off, even if the header counts
    // more.
    for (std::size_t r = 0, at = sector; r < records && at + recordSize <= journal.size(); ++r, at += recordSize) {
        if (bigEndian32(journal, at) != firstPage) continue;
        return bigEndian32(journal, at + pageNumberSize + identityAt) == database.identity
                   ? std::nullopt
                   : std::optional<std::string>(otherIdentity);
    }
    return noIdentity;
}

}  // namespace

// The length test comes first and covers the fixed offsets read below, the last of which ends at
// byte 71.
std::optional<DatabaseHeader> readHeader(const std::string& bytes) {
    if (bytes.size() < headerSize || std::string_view(bytes).substr(0, headerText.size()) != headerText) {
        return std::nullopt;
    }
    DatabaseHeader header;
    const std::uint32_t size = (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[pageSizeAt])) << 8) |
                               static_cast<unsigned char>(bytes[pageSizeAt + 1]);
    // The two bytes 10 00 give 4096, and 00 01 give the mark 1, which stands for 65536 because
    // that number does not fit in 16 bits.
    header.pageSize = size == largestPageMark ? largestPage : size;
    header.walMode = static_cast<unsigned char>(bytes[writeVersionAt]) == walVersion &&
                     static_cast<unsigned char>(bytes[readVersionAt]) == walVersion;
    header.identity = bigEndian32(bytes, identityAt);
    return header;
}

// The two journals are judged independently, so the list can hold both, the log first. An empty
// list also means that the database was missing or unreadable, not only that its journals fit.
std::vector<JournalVerdict> foreignJournals(const std::string& databasePath, Writes writes) {
    std::vector<JournalVerdict> verdicts;
    const auto databaseBytes = readRegularFile(databasePath, headerSize);
    if (!databaseBytes) return verdicts;
    const auto header = readHeader(*databaseBytes);
    if (!header) return verdicts;
    // No limit is passed, unlike for the database, because the running checksum needs the log from
    // its first byte on.
    if (const auto wal = readRegularFile(databasePath + walSuffix)) {
        if (auto reason = judgeWal(*wal, *header, writes)) verdicts.push_back({databasePath + walSuffix, *reason});
    }
    if (const auto journal = readRegularFile(databasePath + rollbackSuffix)) {
        if (auto reason = judgeRollback(*journal, *header, writes))
            verdicts.push_back({databasePath + rollbackSuffix, *reason});
    }
    return verdicts;
}

std::string identityStatement(std::uint32_t identity) {
    return "PRAGMA application_id = " + std::to_string(static_cast<std::int32_t>(identity));
}

}  // namespace core
