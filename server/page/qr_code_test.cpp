/*
 * Tests the QR code from both ends: the SVG's rectangles are compared module by module with
 * libqrencode's own output, and the picture is then rendered and decoded by outside programs. The
 * first test needs just the library; the second is skipped, or fails under CI, when the programs
 * are absent. The last covers text that cannot be encoded.
 */
#include "server/page/qr_code.h"

#include <gtest/gtest.h>
#include <qrencode.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "core/testing/program_run.h"

namespace server {
namespace {

const std::string kJoin = "https://quiz.escola.example:8443/play/?class=K7QM4P";

// The modules the SVG's rectangles cover, on a grid that includes the quiet zone.
std::vector<std::vector<bool>> drawnModules(const std::string& svg, int side) {
    std::vector<std::vector<bool>> grid(static_cast<std::size_t>(side), std::vector<bool>(static_cast<std::size_t>(side)));
    // Matches the path pieces qrSvg writes, so a change in their form must be made here too. "M4
    // 4h7v1h-7z" marks columns 4 to 10 of row 4.
    const std::regex run("M(\\d+) (\\d+)h(\\d+)v1h-(\\d+)z");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), run); it != std::sregex_iterator(); ++it) {
        const int x = std::stoi((*it)[1]);
        const int y = std::stoi((*it)[2]);
        const int length = std::stoi((*it)[3]);
        // The stroke back must be as long as the stroke out, or the shape would not be a plain
        // rectangle.
        EXPECT_EQ(length, std::stoi((*it)[4]));
        for (int i = 0; i < length; ++i) {
            // at() checks the bounds, so a rectangle outside the picture throws instead of writing
            // past the grid.
            const bool cell = grid.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x + i));
            EXPECT_FALSE(cell) << "drawn twice at " << x + i << "," << y;
            grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x + i)] = true;
        }
    }
    return grid;
}

TEST(QrCode, SvgDrawsLibqrencodesModulesInsideAQuietZone) {
    auto code = encodeQr(kJoin);
    ASSERT_TRUE(code);
    // Uses the same version, correction level, mode and case flag as encodeQr; with other
    // arguments the modules would differ and the comparison would mean nothing.
    QRcode* reference = QRcode_encodeString(kJoin.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(code->size, reference->width);
    const int side = code->size + 2 * kQrQuietZone;
    const std::string svg = qrSvg(*code, "Join <here>");
    EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(side) + " " + std::to_string(side) + "\""), std::string::npos);
    EXPECT_NE(svg.find("aria-label=\"Join &lt;here&gt;\""), std::string::npos);
    const auto grid = drawnModules(svg, side);
    int dark = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Shifts from picture to code coordinates: column 4 is module 0, and columns 0 to 3
            // give negative values, which count as quiet zone and must be light.
            const int mx = x - kQrQuietZone;
            const int my = y - kQrQuietZone;
            const bool inside = mx >= 0 && my >= 0 && mx < code->size && my < code->size;
            const bool expected = inside && (reference->data[my * reference->width + mx] & 1) != 0;
            ASSERT_EQ(grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], expected) << x << "," << y;
            dark += expected ? 1 : 0;
        }
    }
    // Guards against a blank code, which would match a blank drawing everywhere.
    EXPECT_GT(dark, 0);
    QRcode_free(reference);
}

// A real reader: the SVG drawn to pixels by librsvg and read back by zbar.
TEST(QrCode, SvgReadsBackAsTheAddress) {
    if (std::system("command -v rsvg-convert >/dev/null && command -v zbarimg >/dev/null") != 0) {
        // Under CI a missing program is a failure, so this check cannot drop out unnoticed there.
        if (std::getenv("CI")) FAIL() << "rsvg-convert or zbarimg missing; scripts/install-deps installs them";
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) or zbarimg (zbar-tools) missing";
    }
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const auto folder = std::filesystem::temp_directory_path() / ("zentrove-qr-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const std::string& text : {kJoin, std::string("http://127.0.0.1:8787/play/?class=ABC234")}) {
        auto code = encodeQr(text);
        ASSERT_TRUE(code);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // rsvg-convert reads it.
        std::ofstream(folder / "code.svg") << qrSvg(*code, "QR");
        const std::string png = (folder / "code.png").string();
        auto drawn = core::testing::runProgram("rsvg-convert", {"-w", "400", "-o", png, (folder / "code.svg").string()});
        ASSERT_EQ(drawn.status, 0) << drawn.output;
        auto read = core::testing::runProgram("zbarimg", {"--quiet", "--raw", png});
        ASSERT_EQ(read.status, 0) << read.output;
        // zbarimg may say on the same stream that it found no desktop bus; the code is its last line.
        ASSERT_TRUE(read.output.ends_with("\n")) << read.output;
        const std::string lines = read.output.substr(0, read.output.size() - 1);
        // With a single line rfind finds nothing, and npos + 1 wraps to 0, so the whole text is
        // compared.
        EXPECT_EQ(lines.substr(lines.rfind('\n') + 1), text) << read.output;
    }
    std::filesystem::remove_all(folder);
}

TEST(QrCode, TextTooLongForAnyVersionGivesNothing) {
    // 8000 bytes is beyond even the largest QR version, which holds 2331 bytes at medium
    // correction.
    EXPECT_FALSE(encodeQr(std::string(8000, 'a')));
    // The explicit length keeps the zero byte in the string. encodeQr refuses it, since the
    // library takes a C string and would encode just "a".
    EXPECT_FALSE(encodeQr(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace server
