#include "platform/services/pictures.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class PackagedPictures : public ::testing::Test {
protected:
    PackagedPictures() : sink(log) {
        folder = fs::temp_directory_path() / ("zentrove-pictures-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~PackagedPictures() override { fs::remove_all(folder); }

    void write(const std::string& name, int width, int height, std::uint8_t red) {
        Picture p{name, width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255)};
        p.rgba[0] = red;
        ASSERT_TRUE(savePng(p, folder / (name + ".png")));
    }

    MemoryLog log;
    ScopedLogSink sink;
    fs::path folder;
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
    std::ofstream(folder / "fake.png") << "GIF89a, not a PNG at all";
    std::ofstream(folder / "short.png") << "\x89PNG";
    write("moon", 4, 4, 0);
    FilePictures pictures(folder);
    EXPECT_EQ(pictures.get("fake"), nullptr);
    EXPECT_EQ(pictures.get("short"), nullptr);
    EXPECT_EQ(pictures.get("../moon"), nullptr);
    EXPECT_EQ(pictures.get("nowhere"), nullptr);
    ASSERT_EQ(log.texts().size(), 2u);
    EXPECT_NE(log.texts()[0].find("fake.png: not a PNG file"), std::string::npos);

    Sprite moon = pictures.get("moon");
    ASSERT_NE(moon, nullptr);
    write("moon", 8, 8, 0);  // replaced after it was measured
    EXPECT_EQ(pixelsOf(moon), nullptr);
    EXPECT_NE(log.texts().back().find("changed its size"), std::string::npos);
    fs::remove(folder / "moon.png");
    EXPECT_EQ(pixelsOf(moon), nullptr);
}

}  // namespace
}  // namespace platform
