#include "platform/backend/sdl_renderer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/scene_signature.h"
#include "platform/services/log.h"
#include "platform/services/pictures.h"
#include "platform/text/format.h"

namespace platform {

namespace {
constexpr int canvasW = static_cast<int>(canvasWidth);
constexpr int canvasH = static_cast<int>(canvasHeight);
constexpr double displayShare = 0.9;  // a new window takes this much of the display's height
constexpr int smallestWindowShare = 4;  // the smallest window is the canvas divided by this
// What the last frame drew stays ready; of the rest the caches keep this many bytes of
// pixels, the most recently drawn, so a texture shown again soon (a button pressed and let
// go, the other side of a blinking caret) is not made again.
constexpr std::size_t spareTextBytes = 256u << 10;
constexpr std::size_t spareScaledBytes = 512u << 10;
// A piece whose rows (or columns) are all alike is kept as a strip of this many.
constexpr int stripLines = 32;
constexpr std::size_t bytesPerPixel = 4;
constexpr float shrinkFactor = 0.9f;
constexpr int smallestText = 10;
constexpr float placeholderAlpha = 0.5f;
constexpr float caretBlink = 0.5f;
constexpr float inputPadding = 20.0f;  // text keeps off a text input's edges
constexpr Uint8 byteMax = 255;
const char* const regularFont = "DejaVuSans.ttf";
const char* const boldFont = "DejaVuSans-Bold.ttf";
constexpr unsigned int glRendererName = 0x1F01;  // GL_RENDERER

constexpr std::uint32_t untinted = 0xFFFFFFFFu;

Uint8 toByte(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * byteMax)); }

std::uint32_t pack(const Color& c) {
    return (std::uint32_t(toByte(c.r)) << 24) | (std::uint32_t(toByte(c.g)) << 16) | (std::uint32_t(toByte(c.b)) << 8) |
           toByte(c.a);
}

// Multiplies each channel of an ARGB8888 surface by the tint's, as SDL's modulated blits do,
// so that the copy needs no modulation and takes SDL's fast path.
void bakeTint(SDL_Surface* surface, const Color& tint) {
    const Uint32 m[] = {toByte(tint.a), toByte(tint.r), toByte(tint.g), toByte(tint.b)};
    if (m[0] == byteMax && m[1] == byteMax && m[2] == byteMax && m[3] == byteMax) return;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint32 p = row[x];
            Uint32 a = (p >> 24) * m[0] / byteMax, r = ((p >> 16) & byteMax) * m[1] / byteMax;
            Uint32 g = ((p >> 8) & byteMax) * m[2] / byteMax, b = (p & byteMax) * m[3] / byteMax;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

bool everyPixelOpaque(const SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != byteMax) return false;
    }
    return true;
}

bool initTtf() {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    log::error(std::string("Cannot start the font renderer: ") + TTF_GetError());
    return false;
}

Rect fitInside(const Rect& r, int w, int h) {
    if (w <= 0 || h <= 0) return r;
    float scale = std::min(r.w / static_cast<float>(w), r.h / static_cast<float>(h));
    float fw = w * scale, fh = h * scale;
    return {r.x + (r.w - fw) / 2, r.y + (r.h - fh) / 2, fw, fh};
}

// Whether every OpenGL on this display is a software rasteriser: an X server that offers
// no direct rendering (Xvfb, a remote display) gives no client a GPU. libX11 is asked through
// SDL's loader, as SDL itself does, so the game links no X library of its own.
// An SDL without X11 (the browser's) has no such display.
bool displayWithoutGpu(SDL_Window* window) {
#if !defined(SDL_VIDEO_DRIVER_X11)
    (void)window;
    return false;
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return false;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    bool direct = true;
    if (query) {
        int opcode = 0, event = 0, error = 0;
        direct = query(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
                 query(info.info.x11.display, "DRI2", &opcode, &event, &error);
    }
    SDL_UnloadObject(x11);
    return !direct;
#endif
}

// The OpenGL renderer's own name ("llvmpipe (LLVM 15.0.6, 256 bits)"), empty for another kind.
std::string openGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(glRendererName) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool softwareRasteriser(const std::string& glRenderer) {
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (glRenderer.find(software) != std::string::npos) return true;
    return false;
}

std::string rendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "unknown";
}
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::headless(const std::string& fontsFolder) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->fontsFolder_ = fontsFolder;
    initTtf();
    // ARGB8888 is the format SDL's fast blending blitters are written for.
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, canvasW, canvasH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->surface_) r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        log::error(std::string("Cannot make the headless renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

WindowSize fittedWindowSize(int displayWidth, int displayHeight) {
    // The largest 9:16 window whose height is within the share of the display's, and whose
    // width fits the display too (a display standing on its side).
    int h = static_cast<int>(displayHeight * displayShare);
    int w = h * canvasW / canvasH;
    if (w > displayWidth * displayShare) {
        w = static_cast<int>(displayWidth * displayShare);
        h = w * canvasH / canvasW;
    }
    return {std::max(w, 1), std::max(h, 1)};
}

WindowSize smallestWindowSize(int displayWidth, int displayHeight) {
    const WindowSize fitted = fittedWindowSize(displayWidth, displayHeight);
    return {std::min(fitted.width, canvasW / smallestWindowShare), std::min(fitted.height, canvasH / smallestWindowShare)};
}

WindowSize openingWindowSize(WindowSize remembered, int displayWidth, int displayHeight) {
    const WindowSize smallest = smallestWindowSize(displayWidth, displayHeight);
    const bool fits = remembered.width >= smallest.width && remembered.height >= smallest.height &&
                      remembered.width <= displayWidth && remembered.height <= displayHeight;
    return fits ? remembered : fittedWindowSize(displayWidth, displayHeight);
}

std::unique_ptr<SdlRenderer> SdlRenderer::window(const std::string& title, const std::string& fontsFolder,
                                                 WindowSize size, bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error(std::string("Cannot open a display: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->fontsFolder_ = fontsFolder;
    initTtf();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Rect display{0, 0, canvasW, canvasH};
    if (SDL_GetDisplayUsableBounds(0, &display) != 0) SDL_GetDisplayBounds(0, &display);
    // A remembered size that no longer fits this display, or is too small to play in, gives
    // way to the fitted one.
    const WindowSize opening = openingWindowSize(size, display.w, display.h);
    if (size.width > 0 && (opening.width != size.width || opening.height != size.height))
        log::info(format("The remembered window size {0}x{1} does not suit the display ({2}x{3}): opening at {4}x{5}",
                         size.width, size.height, display.w, display.h, opening.width, opening.height));
    size = opening;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, flags);
    if (!r->window_) {
        log::error(std::string("Cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    const WindowSize smallest = smallestWindowSize(display.w, display.h);
    SDL_SetWindowMinimumSize(r->window_, smallest.width, smallest.height);
    // OpenGL on a software rasteriser draws the same pixels as SDL's own software renderer,
    // at the cost of a compiler in memory (libLLVM) and tens of milliseconds to start it.
    std::string why;
    if (displayWithoutGpu(r->window_)) {
        why = " (the display offers no direct rendering)";
    } else {
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        std::string gl = r->renderer_ ? openGlRenderer(r->renderer_) : "";
        if (softwareRasteriser(gl)) {
            SDL_DestroyRenderer(r->renderer_);
            r->renderer_ = nullptr;
            why = " (OpenGL is " + gl + ")";
        } else if (r->renderer_) {
            log::info("Renderer: " + rendererName(r->renderer_) + (gl.empty() ? "" : " on " + gl));
        }
    }
    if (!r->renderer_) {
        // Else SDL would draw the window's surface through an OpenGL texture, the very thing
        // left out.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
        if (r->renderer_) log::info("Renderer: software" + why);
        r->prescaled_ = true;
    }
    if (!r->renderer_) {
        log::error(std::string("Cannot make the window's renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RenderSetLogicalSize(r->renderer_, canvasW, canvasH);
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, entry] : textCache_) SDL_DestroyTexture(entry.first.texture);
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : scaled_) SDL_DestroyTexture(entry.texture);
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

// One face per style, resized as needed: a face per size would hold a copy of the font each.
TTF_Font* SdlRenderer::font(int size, bool bold) {
    auto key = std::make_pair(0, bold);
    auto it = fonts_.find(key);
    TTF_Font* f = it != fonts_.end() ? it->second : nullptr;
    if (it == fonts_.end()) {
        std::string file = fontsFolder_ + "/" + (bold ? boldFont : regularFont);
        f = TTF_OpenFont(file.c_str(), size);
        if (!f && !fontMissingLogged_) {
            log::error("Cannot open font " + file + ": " + TTF_GetError());
            fontMissingLogged_ = true;
        }
        fonts_[key] = f;
        fontSizes_[bold] = size;
    }
    if (f && fontSizes_[bold] != size && TTF_SetFontSize(f, size) == 0) fontSizes_[bold] = size;
    return f;
}

void SdlRenderer::retire(SDL_Texture* t) {
    if (!t) return;
    if (writing_) retired_.push_back(t);
    else SDL_DestroyTexture(t);
}

SdlRenderer::PictureTexture& SdlRenderer::texture(const Sprite& sprite) {
    auto it = textures_.find(sprite.get());
    if (it != textures_.end() && !it->second.picture.expired()) return it->second;
    if (it != textures_.end()) {
        retire(it->second.texture);
        textures_.erase(it);
    }
    Sprite pixels = pixelsOf(sprite);
    SDL_Surface* s = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels->rgba.data()),
                                                                  pixels->width, pixels->height, 32, pixels->width * 4,
                                                                  SDL_PIXELFORMAT_RGBA32)
                            : nullptr;
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return textures_[sprite.get()] = {sprite, t, nextSerial_++};
}

SdlRenderer::TextEntry SdlRenderer::textTexture(const std::string& text, int size, bool bold, int wrapWidth,
                                                HAlign align, const Color& c) {
    TextKey key{text, size, bold, wrapWidth, static_cast<int>(align), pack(c)};
    auto it = textCache_.find(key);
    if (it != textCache_.end()) {
        textOrder_.splice(textOrder_.begin(), textOrder_, it->second.second);
        TextEntry& found = it->second.first;
        if (found.usedIn != frameNumber_) textUsedBytes_ += static_cast<std::size_t>(found.w) * found.h * bytesPerPixel;
        found.usedIn = frameNumber_;
        return found;
    }
    TextEntry entry;
    if (TTF_Font* f = font(size, bold)) {
        TTF_SetFontWrappedAlign(f, align == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
        SDL_Color color{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
        SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color, wrapWidth)
                                       : TTF_RenderUTF8_Blended(f, text.c_str(), color);
        if (s) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
            entry.serial = nextSerial_++;
            entry.w = s->w;
            entry.h = s->h;
            SDL_FreeSurface(s);
        }
    }
    entry.usedIn = frameNumber_;
    textOrder_.push_front(key);
    textCache_[key] = {entry, textOrder_.begin()};
    const std::size_t bytes = static_cast<std::size_t>(entry.w) * entry.h * bytesPerPixel;
    textBytes_ += bytes;
    textUsedBytes_ += bytes;
    return entry;
}

void SdlRenderer::dropScaled(std::map<ScaledKey, ScaledEntry>::iterator it) {
    scaledBytes_ -= static_cast<std::size_t>(it->second.w) * it->second.h * bytesPerPixel;
    retire(it->second.texture);
    scaled_.erase(it);
}

namespace {
// Whether every row of the rectangle is like its first (or, `columns`, every column).
bool linesAlike(const SDL_Surface* s, const SDL_Rect& r, bool columns) {
    auto at = [s](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    };
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (at(x, y) != (columns ? at(r.x, y) : at(x, r.y))) return false;
    return true;
}
}  // namespace

SdlRenderer::ScaledEntry SdlRenderer::makeTexture(SDL_Surface* picture, const Piece& into, const Piece* pieces,
                                                  int count, const Color& tint) {
    ScaledEntry entry;
    entry.w = into.toW;
    entry.h = into.toH;
    // Stretching lines that are all alike gives lines that are all alike, whatever the length.
    // Only the memory surface takes strips: a window's scaling would open seams between them.
    if (count == 1 && surface_) {
        const SDL_Rect from{pieces[0].x, pieces[0].y, pieces[0].w, pieces[0].h};
        if (into.toH > stripLines && linesAlike(picture, from, false)) entry.h = stripLines;
        else if (into.toW > stripLines && linesAlike(picture, from, true)) entry.w = stripLines;
    }
    // Scaled straight into the texture's own pixels: no copy of them is made on the way.
    entry.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, entry.w, entry.h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!entry.texture || SDL_LockTexture(entry.texture, nullptr, &pixels, &pitch) != 0) {
        log::error(std::string("Cannot make a picture's texture: ") + SDL_GetError());
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
        return entry;
    }
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, entry.w, entry.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    if (to) {
        SDL_FillRect(to, nullptr, 0);
        for (int i = 0; i < count; ++i) {
            const Piece& p = pieces[i];
            SDL_Rect from{p.x, p.y, p.w, p.h};
            SDL_Rect place{p.toX - into.toX, p.toY - into.toY, count == 1 ? entry.w : p.toW, count == 1 ? entry.h : p.toH};
            SDL_SoftStretchLinear(picture, &from, to, &place);
        }
        bakeTint(to, tint);
        entry.opaque = everyPixelOpaque(to);
        SDL_FreeSurface(to);
    }
    SDL_UnlockTexture(entry.texture);
    entry.serial = nextSerial_++;
    return entry;
}

void SdlRenderer::prepare(const Sprite& sprite, const Color& tint, const Piece* pieces, int count, const Piece* whole) {
    const std::uint32_t tinted = pack(tint);
    SDL_Surface* picture = nullptr;
    bool decoded = false;
    const Piece* parts = whole ? whole : pieces;
    for (int i = 0; i < (whole ? 1 : count); ++i) {
        const Piece& p = parts[i];
        ScaledKey key{sprite.get(), p.x, p.y, p.w, p.h, p.toW, p.toH, tinted};
        auto it = scaled_.find(key);
        if (it != scaled_.end() && it->second.picture.expired()) {
            dropScaled(it);
            it = scaled_.end();
        }
        if (it == scaled_.end()) {
            // Decoded once for all the pieces it lacks: the scaled pieces are all that is kept.
            if (!decoded) {
                decoded = true;
                picture = SDL_CreateRGBSurfaceWithFormat(0, sprite->width, sprite->height, 32, SDL_PIXELFORMAT_ARGB8888);
                if (picture &&
                    !copyPixels(*sprite, PixelOrder::Argb32, static_cast<std::uint8_t*>(picture->pixels), picture->pitch)) {
                    SDL_FreeSurface(picture);
                    picture = nullptr;
                }
            }
            ScaledEntry entry =
                !picture ? ScaledEntry{} : whole ? makeTexture(picture, p, pieces, count, tint) : makeTexture(picture, p, &p, 1, tint);
            entry.picture = sprite;
            scaledBytes_ += static_cast<std::size_t>(entry.w) * entry.h * bytesPerPixel;
            it = scaled_.emplace(key, entry).first;
        }
        ScaledEntry& e = it->second;
        if (e.usedIn != frameNumber_) scaledUsedBytes_ += static_cast<std::size_t>(e.w) * e.h * bytesPerPixel;
        e.usedIn = frameNumber_;
        if (!e.texture) continue;
        // A strip is drawn again and again along the piece, the last time cut to what is left.
        for (int y = 0; y < p.toH; y += e.h)
            for (int x = 0; x < p.toW; x += e.w) {
                SDL_Rect part{0, 0, std::min(e.w, p.toW - x), std::min(e.h, p.toH - y)};
                const bool all = part.w == e.w && part.h == e.h;
                emit(e.texture, e.serial, all ? nullptr : &part, static_cast<float>(p.toX + x),
                     static_cast<float>(p.toY + y), static_cast<float>(part.w), static_cast<float>(part.h), untinted,
                     !e.opaque);
            }
    }
    if (picture) SDL_FreeSurface(picture);
}

void SdlRenderer::screensChanging() {
    // As after a frame that drew none of them.
    ++frameNumber_;
    scaledUsedBytes_ = textUsedBytes_ = 0;
    trimCaches();
}

void SdlRenderer::trimCaches() {
    while (textBytes_ - textUsedBytes_ > spareTextBytes && !textOrder_.empty()) {
        auto oldest = textCache_.find(textOrder_.back());
        const TextEntry& e = oldest->second.first;
        if (e.usedIn == frameNumber_) break;  // the list runs from the most recently drawn
        textBytes_ -= static_cast<std::size_t>(e.w) * e.h * bytesPerPixel;
        retire(e.texture);
        textCache_.erase(oldest);
        textOrder_.pop_back();
    }
    if (scaledBytes_ - scaledUsedBytes_ > spareScaledBytes) {
        std::vector<std::map<ScaledKey, ScaledEntry>::iterator> unused;
        for (auto it = scaled_.begin(); it != scaled_.end(); ++it)
            if (it->second.usedIn != frameNumber_) unused.push_back(it);
        std::sort(unused.begin(), unused.end(), [](auto a, auto b) { return a->second.usedIn < b->second.usedIn; });
        for (auto it : unused) {
            if (scaledBytes_ - scaledUsedBytes_ <= spareScaledBytes) break;
            dropScaled(it);
        }
    }
}

void SdlRenderer::emit(SDL_Texture* t, std::uint64_t serial, const SDL_Rect* source, float x, float y, float w,
                       float h, std::uint32_t color, bool blend, float rotation) {
    DrawCommand c;
    c.texture = t;
    c.serial = serial;
    if (source) c.source = {source->x, source->y, source->w, source->h};
    c.x = x, c.y = y, c.w = w, c.h = h;
    c.rotation = rotation;
    c.color = color;
    c.blend = blend;
    c.clipped = clipped_;
    c.clip = clip_;
    frame_.push_back(c);
}

void SdlRenderer::emitFill(const Rect& r, std::uint32_t color, bool blend) {
    emit(nullptr, 0, nullptr, r.x, r.y, r.w, r.h, color, blend);
}

// The pieces' corner in the picture: the slice, or the picture's own rounded corner where
// that reaches further, so that no piece of a straight edge holds a bit of the curve to be
// stretched along the edge. Drawn at the slice's size, such a corner is scaled down.
int SdlRenderer::cornerOf(const Sprite& sprite, int slice) {
    const int most = std::min(sprite->width, sprite->height) / 2;
    auto it = corners_.find(sprite.get());
    if (it == corners_.end() || it->second.first.expired()) {
        Sprite decoded = pixelsOf(sprite);
        it = corners_.insert_or_assign(sprite.get(), std::pair{std::weak_ptr<const Picture>(sprite),
                                                               decoded ? roundedCorner(*decoded) : 0}).first;
    }
    return std::min({std::max(slice, it->second.second), most});
}

void SdlRenderer::drawSprite(const Sprite& sprite, const Color& tint, const Rect& r, bool keepAspect, int slice,
                             float rotation) {
    if ((surface_ || prescaled_) && rotation == 0.0f) {
        Rect placed = keepAspect ? fitInside(r, sprite->width, sprite->height) : r;
        int x = static_cast<int>(std::lround(placed.x)), y = static_cast<int>(std::lround(placed.y));
        int w = static_cast<int>(std::lround(placed.w)), h = static_cast<int>(std::lround(placed.h));
        if (w <= 0 || h <= 0) return;
        if (keepAspect || slice <= 0) {
            const Piece whole{0, 0, sprite->width, sprite->height, x, y, w, h};
            prepare(sprite, tint, &whole, 1);
            return;
        }
        // A panel: the corners keep their size, the sides stretch one way, the middle both.
        const int sw = sprite->width, sh = sprite->height;
        const int s = cornerOf(sprite, slice), d = std::min({slice, w / 2, h / 2});
        const int sx[] = {0, s, sw - s, sw}, sy[] = {0, s, sh - s, sh};
        const int dx[] = {0, d, w - d, w}, dy[] = {0, d, h - d, h};
        Piece pieces[9];
        int count = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                Piece p{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j], x + dx[i], y + dy[j], dx[i + 1] - dx[i],
                        dy[j + 1] - dy[j]};
                if (p.w > 0 && p.h > 0 && p.toW > 0 && p.toH > 0) pieces[count++] = p;
            }
        // The memory surface is the canvas, pixel for pixel, and takes the pieces one by one.
        // A window scales the canvas to its size, and its scaling would open seams between
        // pieces: there a panel is one texture (its key marks the slice in place of a corner).
        if (surface_) {
            prepare(sprite, tint, pieces, count);
        } else {
            const Piece whole{-s, -s, sw, sh, x, y, w, h};
            prepare(sprite, tint, pieces, count, &whole);
        }
        return;
    }
    const PictureTexture& t = texture(sprite);
    if (!t.texture) return;
    const std::uint32_t color = pack(tint);
    if (slice > 0 && !keepAspect && rotation == 0.0f) {
        int w = sprite->width, h = sprite->height;
        int s = cornerOf(sprite, slice);
        float d = std::min({static_cast<float>(slice), r.w / 2, r.h / 2});
        int sx[] = {0, s, w - s, w}, sy[] = {0, s, h - s, h};
        float dx[] = {r.x, r.x + d, r.x + r.w - d, r.x + r.w}, dy[] = {r.y, r.y + d, r.y + r.h - d, r.y + r.h};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
                float dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
                if (src.w > 0 && src.h > 0 && dw > 0 && dh > 0)
                    emit(t.texture, t.serial, &src, dx[i], dy[j], dw, dh, color, true);
            }
        return;
    }
    Rect placed = keepAspect ? fitInside(r, sprite->width, sprite->height) : r;
    emit(t.texture, t.serial, nullptr, placed.x, placed.y, placed.w, placed.h, color, true, rotation);
}

void SdlRenderer::drawImage(const Image& image, const Rect& r, float rotation) {
    if (image.sprite) {
        drawSprite(image.sprite, image.color, r, image.keepAspect, image.slice, rotation);
        return;
    }
    // An opaque fill needs no blending, and the software target fills far faster without it.
    emitFill(r, pack(image.color), image.color.a < 1.0f);
}

void SdlRenderer::drawText(const std::string& text, const Label& style, const Color& color, const Rect& r, bool caret,
                           bool keepEnd) {
    std::string shown = caret ? text + "|" : text;
    if (shown.empty()) return;
    int size = std::max(smallestText, static_cast<int>(std::lround(style.size)));
    const int smallest = std::clamp(static_cast<int>(std::lround(style.minSize)), smallestText, size);
    int wrap = style.wrap ? std::max(1, static_cast<int>(r.w)) : 0;
    TextEntry e = textTexture(shown, size, style.bold, wrap, style.align, color);
    while (style.shrinkToFit && size > smallest && (e.h > r.h || e.w > r.w)) {
        size = std::max(smallest, static_cast<int>(size * shrinkFactor));
        e = textTexture(shown, size, style.bold, wrap, style.align, color);
    }
    if (style.ellipsis && !style.wrap && e.w > r.w) {
        shown = cutToWidth(shown, size, style.bold, static_cast<int>(r.w), keepEnd);
        e = textTexture(shown, size, style.bold, wrap, style.align, color);
    }
    if (!e.texture) return;
    float x = style.align == HAlign::Left ? r.x : style.align == HAlign::Right ? r.x + r.w - e.w : r.x + (r.w - e.w) / 2;
    float y = style.valign == VAlign::Top ? r.y : style.valign == VAlign::Bottom ? r.y + r.h - e.h : r.y + (r.h - e.h) / 2;
    emit(e.texture, e.serial, nullptr, x, y, static_cast<float>(e.w), static_cast<float>(e.h), untinted, true);
}

// The longest start (or end) of the line that fits `width` with "…" where it is cut, cut
// between characters, never inside one.
std::string SdlRenderer::cutToWidth(const std::string& line, int size, bool bold, int width, bool keepEnd) {
    static constexpr const char* mark = "\u2026";
    TTF_Font* f = font(size, bold);
    if (!f) return line;
    std::vector<std::size_t> cuts;  // where each character starts
    for (std::size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) cuts.push_back(i);
    auto piece = [&](std::size_t kept) {
        return keepEnd ? mark + line.substr(cuts[cuts.size() - kept]) : line.substr(0, cuts[kept]) + mark;
    };
    auto fits = [&](const std::string& s) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 && w <= width;
    };
    // Of 0 … n-1 characters kept, the most that fit; the bare mark when none does.
    std::size_t low = 0, high = cuts.size() - 1;
    while (low < high) {
        std::size_t middle = (low + high + 1) / 2;
        if (fits(piece(middle))) low = middle;
        else high = middle - 1;
    }
    return low == 0 ? std::string(mark) : piece(low);
}

void SdlRenderer::setClip(const Rect& clip, float ox, float oy) {
    clipped_ = true;
    clip_ = {static_cast<int>(std::floor(clip.x + ox)), static_cast<int>(std::floor(clip.y + oy)),
             static_cast<int>(std::ceil(clip.w)), static_cast<int>(std::ceil(clip.h))};
}

void SdlRenderer::drawObject(GameObject& o, float ox, float oy) {
    if (!o.activeSelf()) return;
    Rect r{o.worldRect.x + ox, o.worldRect.y + oy, o.worldRect.w, o.worldRect.h};
    if (o.clipRect.w < canvasWidth || o.clipRect.h < canvasHeight) setClip(o.clipRect, ox, oy);
    else clipped_ = false;
    if (o.image) drawImage(*o.image, r, o.rotation);
    if (o.textureImage && o.textureImage->texture)
        drawSprite(o.textureImage->texture, o.textureImage->color, r, o.textureImage->keepAspect, 0, o.rotation);
    if (o.textInput) {
        Label style = o.label ? *o.label : Label{};
        style.align = HAlign::Left;
        // One line: shrunk no further than its minimum (its own size unless the layout gives
        // one), then cut; while typing, the end of the text stays in view.
        style.wrap = false;
        style.ellipsis = true;
        if (style.minSize <= 0.0f) style.minSize = style.size;
        const auto& in = *o.textInput;
        // A pill-shaped field rounds off half its height at each end: the text keeps off that too.
        float padding = std::max(inputPadding, r.h / 2);
        Rect inner{r.x + padding, r.y, std::max(0.0f, r.w - 2 * padding), r.h};
        bool caret = in.focused && std::fmod(time, 2 * caretBlink) < caretBlink;
        if (in.text.empty() && !in.focused) {
            Color faded = style.color;
            faded.a *= placeholderAlpha;
            drawText(in.placeholder, style, faded, inner, false);
        } else {
            drawText(in.text, style, style.color, inner, caret, in.focused);
        }
    } else if (o.label) {
        drawText(o.label->text, *o.label, o.label->color, r, false);
    }
    for (const auto& c : o.children()) drawObject(*c, ox, oy);
}

// Textures of pictures nothing shows any more (a closed screen's, the last question's) go at
// once rather than waiting for the cache to fill.
void SdlRenderer::dropUnshownPictures() {
    std::erase_if(corners_, [](const auto& corner) { return corner.second.first.expired(); });
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        auto next = std::next(it);
        if (it->second.picture.expired()) dropScaled(it);
        it = next;
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.picture.expired()) {
            ++it;
            continue;
        }
        retire(it->second.texture);
        it = textures_.erase(it);
    }
}

// Draws the commands that reach into the region, each clipped to it. `whole`: the region is
// the whole target, where a command without a clip of its own is drawn without one.
void SdlRenderer::execute(const DrawList& commands, const PixelRect& region, bool whole) {
    // On the memory surface, which is the canvas pixel for pixel, what an opaque background
    // hides is not drawn, nor the clear under it. A window scales the canvas and clears the
    // bars beside it, so it draws everything.
    std::size_t first = surface_ ? firstShown(commands, region) : commands.size();
    if (first == commands.size()) {
        first = 0;
        SDL_Rect cleared{region.x, region.y, region.w, region.h};
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, byteMax);
        if (whole) SDL_RenderClear(renderer_);
        else SDL_RenderFillRect(renderer_, &cleared);
    }
    for (std::size_t i = first; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (intersect(c.bounds(), region).empty()) continue;
        PixelRect clip = c.clipped ? intersect(c.clip, region) : region;
        SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(renderer_, whole && !c.clipped ? nullptr : &sdlClip);
        Uint8 r = static_cast<Uint8>(c.color >> 24), g = static_cast<Uint8>(c.color >> 16),
              b = static_cast<Uint8>(c.color >> 8), a = static_cast<Uint8>(c.color);
        SDL_FRect dst{c.x, c.y, c.w, c.h};
        if (!c.texture) {
            SDL_SetRenderDrawBlendMode(renderer_, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, r, g, b, a);
            SDL_RenderFillRectF(renderer_, &dst);
            continue;
        }
        auto* t = static_cast<SDL_Texture*>(const_cast<void*>(c.texture));
        SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, r, g, b);
        SDL_SetTextureAlphaMod(t, a);
        SDL_Rect src{c.source.x, c.source.y, c.source.w, c.source.h};
        const SDL_Rect* from = c.source.empty() ? nullptr : &src;
        if (c.rotation != 0.0f) SDL_RenderCopyExF(renderer_, t, from, &dst, c.rotation, nullptr, SDL_FLIP_NONE);
        else SDL_RenderCopyF(renderer_, t, from, &dst);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::draw(const std::vector<Screen*>& screens, float offsetX, float offsetY) {
    // The memory surface keeps its pixels, so a frame that would draw the same picture again
    // is skipped, and one that changes a little draws only that little again; a window's back
    // buffer does not survive a present and is always drawn in full.
    if (surface_) {
        bool caret = std::fmod(time, 2 * caretBlink) < caretBlink;
        std::uint64_t signature = sceneSignature(screens, offsetX, offsetY, caret);
        if (focusRing) {
            const Rect& f = *focusRing;
            for (float v : {f.x, f.y, f.w, f.h}) signature = signature * 1099511628211ull + std::hash<float>{}(v);
        }
        if (drawn_ && signature == lastSignature_) {
            ++keptFrames_;
            lastDrawn_ = {};
            return;
        }
        lastSignature_ = signature;
    }
    writing_ = true;
    ++frameNumber_;
    scaledUsedBytes_ = textUsedBytes_ = 0;
    dropUnshownPictures();
    frame_.clear();
    clipped_ = false;
    for (Screen* s : screens)
        for (const auto& root : s->roots) drawObject(*root, offsetX, offsetY);
    clipped_ = false;
    if (focusRing) drawFocusRing(*focusRing, offsetX, offsetY);
    const PixelRect canvas{0, 0, canvasW, canvasH};
    PixelRect region = surface_ && drawn_ ? changedRegion(lastFrame_, frame_, canvas) : canvas;
    if (!region.empty()) {
        execute(frame_, region, region == canvas);
    } else {
        ++keptFrames_;
    }
    lastDrawn_ = region;
    drawn_ = true;
    std::swap(frame_, lastFrame_);
    writing_ = false;
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
    trimCaches();
}

// A light band between two dark ones, just outside the control: it shows on any background.
void SdlRenderer::drawFocusRing(const Rect& r, float ox, float oy) {
    struct Band {
        float out, thickness;
        Uint8 red, green, blue;
    };
    constexpr Band bands[] = {{9, 2, 0x0B, 0x13, 0x20}, {7, 5, 0xFF, 0xD2, 0x3F}, {2, 2, 0x0B, 0x13, 0x20}};
    for (const Band& b : bands) {
        SDL_FRect outer{r.x + ox - b.out, r.y + oy - b.out, r.w + 2 * b.out, r.h + 2 * b.out};
        float t = b.thickness;
        std::uint32_t colour = (std::uint32_t(b.red) << 24) | (std::uint32_t(b.green) << 16) |
                               (std::uint32_t(b.blue) << 8) | byteMax;
        SDL_FRect sides[] = {{outer.x, outer.y, outer.w, t},
                             {outer.x, outer.y + outer.h - t, outer.w, t},
                             {outer.x, outer.y + t, t, outer.h - 2 * t},
                             {outer.x + outer.w - t, outer.y + t, t, outer.h - 2 * t}};
        for (const SDL_FRect& side : sides) emit(nullptr, 0, nullptr, side.x, side.y, side.w, side.h, colour, false, 0);
    }
}

bool SdlRenderer::toggleFullscreen() {
    if (!window_) return false;
    bool full = !fullscreen();
    if (full) windowed_ = windowSize();
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log::error(std::string("Cannot change to ") + (full ? "fullscreen" : "a window") + ": " + SDL_GetError());
    // Back in a window, at the size it had before.
    else if (!full && windowed_.width > 0) SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    return fullscreen();
}

WindowSize SdlRenderer::windowSize() const {
    WindowSize size;
    if (!window_) return size;
    if (fullscreen() && windowed_.width > 0) return windowed_;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

bool SdlRenderer::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlRenderer::outputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
}

Picture SdlRenderer::readPixels() {
    Picture p;
    int w = 0, h = 0;
    outputSize(w, h);
    if (w <= 0 || h <= 0) return p;
    p.width = w;
    p.height = h;
    p.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), w * 4) != 0) {
        log::error(std::string("Cannot read the screen: ") + SDL_GetError());
        return Picture{};
    }
    return p;
}

void SdlRenderer::present() {
    if (!window_) return;
    SDL_RenderPresent(renderer_);
    if (!presented_) log::info("First frame shown");
    presented_ = true;
}

}  // namespace platform
