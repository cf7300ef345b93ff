#include "server/page/qr_code.h"

#include <qrencode.h>

#include <memory>

#include "server/page/leaderboard_page.h"

namespace server {

namespace {

// Bit 0 of each of libqrencode's module bytes is the colour: 1 dark.
constexpr unsigned char kDarkBit = 0x01;

struct QrFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

std::optional<QrCode> encodeQr(std::string_view text) {
    const std::string terminated(text);
    if (terminated.find('\0') != std::string::npos) return std::nullopt;
    // Version 0: the smallest that holds the text. Medium correction survives a smudged or
    // unevenly lit projection; byte mode keeps the address's case.
    std::unique_ptr<QRcode, QrFree> made(QRcode_encodeString(terminated.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
    if (!made || made->width <= 0) return std::nullopt;
    QrCode code;
    code.size = made->width;
    const std::size_t count = static_cast<std::size_t>(code.size) * static_cast<std::size_t>(code.size);
    code.dark.resize(count);
    for (std::size_t i = 0; i < count; ++i) code.dark[i] = (made->data[i] & kDarkBit) != 0;
    return code;
}

std::string qrSvg(const QrCode& code, std::string_view label) {
    const std::string side = std::to_string(code.size + 2 * kQrQuietZone);
    std::string out = "<svg class=\"qr\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + side + " " + side +
                      "\" role=\"img\" aria-label=\"" + htmlEscape(label) +
                      "\" shape-rendering=\"crispEdges\"><rect width=\"" + side + "\" height=\"" + side +
                      "\" fill=\"#ffffff\"/><path fill=\"#000000\" d=\"";
    // Each run of dark modules in a row is one rectangle.
    for (int y = 0; y < code.size; ++y) {
        for (int x = 0; x < code.size;) {
            if (!code.at(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < code.size && code.at(end, y)) ++end;
            out += "M" + std::to_string(x + kQrQuietZone) + " " + std::to_string(y + kQrQuietZone) + "h" +
                   std::to_string(end - x) + "v1h-" + std::to_string(end - x) + "z";
            x = end;
        }
    }
    out += "\"/></svg>";
    return out;
}

}  // namespace server
