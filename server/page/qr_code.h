#pragma once
// The QR code a phone scans to join a class from the board: libqrencode makes the modules,
// the server draws them as an SVG the page holds inline, dark on light with the quiet zone
// a reader needs around it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The light border a reader needs, in modules.
inline constexpr int kQrQuietZone = 4;

struct QrCode {
    // Modules per side.
    int size = 0;
    // Row by row, true where a module is dark.
    std::vector<bool> dark;

    bool at(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};

// Nothing when the text does not fit in a QR code or libqrencode fails.
std::optional<QrCode> encodeQr(std::string_view text);

// An <svg> of the code with its quiet zone, one unit per module, scaled by its box; `label`
// (escaped here) is what a screen reader says of it.
std::string qrSvg(const QrCode& code, std::string_view label);

}  // namespace server
