/*
 * Checks the path of a picture from file to pixels: savePng makes real files in a temporary
 * folder, FilePictures measures them, and pixelsOf, loadPictureFile or copyPixels decode them. The
 * log is captured in memory, so the tests also pin how many lines a failure leaves and that
 * success leaves none. Several cases change or cut a file between measuring and decoding, because
 * those two steps open it separately.
 */
#include "platform/services/pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/services/log.h"
#include "platform/testing/test_engine.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class PackagedPictures : public ::testing::Test {
protected:
    PackagedPictures() : sink(log) {}

    // Only the first byte differs from 255, which is enough to recognise the file after decoding;
    // the size must be at least one pixel.
    void write(const std::string& name, int width, int height, std::uint8_t red) {
        Picture p{name, width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255)};
        p.rgba[0] = red;
        ASSERT_TRUE(savePng(p, folder / (name + ".png")));
    }

    // Declared before the sink that refers to it, so on teardown the previous sink is back before
    // this log is destroyed.
    MemoryLog log;
    ScopedLogSink sink;
    testing::TemporaryFolder temporary{"zentrove-pictures"};
    fs::path folder = temporary.path();
};

TEST_F(PackagedPictures, APictureIsMeasuredWhenFoundAndDecodedOnlyWhenItsPixelsAreAsked) {
    write("saturn", 3, 2, 10);
    FilePictures pictures(folder);
    Sprite found = pictures.get("saturn");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->width, 3);
    EXPECT_EQ(found->height, 2);
    EXPECT_TRUE(found->rgba.empty());

    Sprite pixels = pixelsOf(found);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(pixels->rgba.size(), 3u * 2 * 4);
    EXPECT_EQ(pixels->rgba[0], 10);
    EXPECT_EQ(pixels->name, "saturn");
    EXPECT_TRUE(found->rgba.empty()) << "the found picture keeps no pixels";
    // A picture made in memory is its own pixels.
    EXPECT_EQ(pixelsOf(pixels), pixels);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(PackagedPictures, BrokenOrChangedFilesAreLoggedAndShowNothing) {
    // These 24 bytes fill the whole header that is read, so the signature check rejects them; the
    // four bytes of the next file fail for being too few.
    std::ofstream(folder / "fake.png") << "GIF89a, not a PNG at all";
    std::ofstream(folder / "short.png") << "\x89PNG";
    write("moon", 4, 4, 0);
    FilePictures pictures(folder);
    EXPECT_EQ(pictures.get("fake"), nullptr);
    EXPECT_EQ(pictures.get("short"), nullptr);
    EXPECT_EQ(pictures.get("../moon"), nullptr);
    EXPECT_EQ(pictures.get("nowhere"), nullptr);
    // Only the two broken files log. A name with a slash is refused before the disk is touched,
    // and a missing file is simply not found.
    ASSERT_EQ(log.texts().size(), 2u);
    EXPECT_NE(log.texts()[0].find("fake.png: not a PNG file"), std::string::npos);

    Sprite moon = pictures.get("moon");
    ASSERT_NE(moon, nullptr);
    write("moon", 8, 8, 0);  // replaced after it was measured
    EXPECT_EQ(pixelsOf(moon), nullptr);
    EXPECT_NE(log.texts().back().find("changed its size"), std::string::npos);
    // Now the file cannot even be opened, so decoding fails before sizes are compared.
    fs::remove(folder / "moon.png");
    EXPECT_EQ(pixelsOf(moon), nullptr);
}

// Files that start as a PNG should and break off later: measured, they fail when decoded.
TEST_F(PackagedPictures, APngThatBreaksOffOrIsDamagedFailsWhenDecodedWithItsReason) {
    write("whole", 16, 16, 7);
    std::string bytes;
    {
        std::ifstream in(folder / "whole.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 60u);
    // The chunk's data starts four bytes after this position, behind the type name. Cutting at
    // idat + 8 therefore keeps four data bytes, and idat + 6 is the third one.
    const std::size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    struct Case {
        const char* name;
        std::string contents;
    };
    std::string damaged = bytes;
    damaged[idat + 6] = static_cast<char>(damaged[idat + 6] ^ 0x5A);  // inside the data: its CRC no longer holds
    const Case cases[] = {
        {"header_only", bytes.substr(0, 33)},   // signature and IHDR, nothing after
        {"cut_in_data", bytes.substr(0, idat + 8)},
        {"damaged", damaged},
    };
    for (const Case& c : cases) {
        std::ofstream(folder / (std::string(c.name) + ".png"), std::ios::binary) << c.contents;
        // Cleared for each case, so the count below covers this file alone.
        log.clear();
        FilePictures pictures(folder);
        Sprite found = pictures.get(c.name);
        ASSERT_NE(found, nullptr) << c.name << ": the header is whole, so it is measured";
        EXPECT_EQ(pixelsOf(found), nullptr) << c.name;
        EXPECT_EQ(loadPictureFile(folder / (std::string(c.name) + ".png"), c.name), nullptr) << c.name;
        // One line from pixelsOf and one from loadPictureFile; measuring adds none, since the
        // header is intact in all three cases.
        ASSERT_EQ(log.texts().size(), 2u) << c.name;
        const std::string line = log.texts()[0];
        EXPECT_NE(line.find("Cannot load picture"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string(c.name) + ".png: "), std::string::npos) << line;
        // The searched text is six characters long, so the line must go on after it.
        EXPECT_GT(line.size(), line.find(".png: ") + 6) << c.name << ": the reason is given";
    }
}

TEST_F(PackagedPictures, PixelsAreCopiedInEitherOrderFromTheFileOrFromMemory) {
    // One pixel of each channel apart, so a swapped pair shows.
    Picture p{"order", 2, 1, {10, 20, 30, 40, 50, 60, 70, 80}};
    ASSERT_TRUE(savePng(p, folder / "order.png"));
    FilePictures pictures(folder);
    Sprite fromFile = pictures.get("order");
    ASSERT_NE(fromFile, nullptr);
    // The found picture has no pixels in memory and is decoded from its file straight into the
    // buffer; the other is copied from its own bytes. Both must give the same result.
    for (const Picture* source : {fromFile.get(), static_cast<const Picture*>(&p)}) {
        // A row takes 8 bytes (two pixels of four), and the pitch of 12 leaves 4 spare bytes that
        // must stay zero.
        std::uint8_t rgba[12] = {}, words[12] = {};
        ASSERT_TRUE(copyPixels(*source, PixelOrder::Rgba, rgba, 12));
        EXPECT_EQ(std::vector<std::uint8_t>(rgba, rgba + 8), p.rgba);
        ASSERT_TRUE(copyPixels(*source, PixelOrder::Argb32, words, 12));
        std::uint32_t first = 0, second = 0;
        std::memcpy(&first, words, 4);
        std::memcpy(&second, words + 4, 4);
        // Alpha 40, red 10, green 20 and blue 30 are 28, 0A, 14 and 1E in hex, from the top byte
        // down. Comparing whole words keeps the check independent of the machine's byte order.
        EXPECT_EQ(first, 0x280A141Eu);
        EXPECT_EQ(second, 0x50323C46u);
        EXPECT_EQ(words[8], 0) << "nothing is written past the row";
    }
    // A 4 by 4 picture needs 64 bytes and this has 8, with no file to fall back on, so the copy is
    // refused without a log line.
    Picture wrongSize{"wrong", 4, 4, std::vector<std::uint8_t>(8)};
    std::uint8_t out[64] = {};
    EXPECT_FALSE(copyPixels(wrongSize, PixelOrder::Rgba, out, 16));
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(PackagedPictures, APictureWithoutPixelsIsNotWritten) {
    // Zero pixels do match a size of 0 by 0, so it is the check for a positive size that refuses
    // this one.
    EXPECT_FALSE(savePng(Picture{"empty", 0, 0, {}}, folder / "empty.png"));
    EXPECT_FALSE(savePng(Picture{"short", 2, 2, std::vector<std::uint8_t>(4)}, folder / "short.png"));
    // The pixels are complete here; the write itself fails because the folder does not exist,
    // hence the different message in the third line.
    EXPECT_FALSE(savePng(Picture{"nowhere", 1, 1, std::vector<std::uint8_t>(4)}, folder / "no" / "such" / "dir.png"));
    EXPECT_FALSE(fs::exists(folder / "empty.png"));
    EXPECT_FALSE(fs::exists(folder / "short.png"));
    ASSERT_EQ(log.texts().size(), 3u);
    EXPECT_NE(log.texts()[2].find("Cannot write picture"), std::string::npos);
}

}  // namespace
}  // namespace platform
