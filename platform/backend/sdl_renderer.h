#pragma once
// Draws the scene tree with SDL's 2D renderer. One drawing path, two targets: a window
// with a hardware renderer (letter-boxed reference canvas), or a software renderer drawing
// into a memory surface with no display at all.
//
// Supports: plain and tinted sprites, kept aspect, nine-slice borders, rotation and scale of
// images, wrapped and aligned UTF-8 text (shrunk to fit), text inputs with placeholder and
// caret, clipped scrolling lists, toggles' check marks through their objects. A frame is
// first written as a list of draw commands; the software target, which keeps its pixels,
// draws again only where the list differs from the last frame's.
// Does not support: masks, gradients, text rotation.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backend/draw_list.h"
#include "platform/runtime/engine.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace platform {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The window a display opens with: the largest 9:16 size within 90 % of its height (and width).
WindowSize fittedWindowSize(int displayWidth, int displayHeight);
// The smallest window the game can be played in on that display: a quarter of the canvas
// each way, or the fitted size where the display is smaller still.
WindowSize smallestWindowSize(int displayWidth, int displayHeight);
// The remembered size where it fits the display and is no smaller than the smallest, else
// the fitted size.
WindowSize openingWindowSize(WindowSize remembered, int displayWidth, int displayHeight);

class SdlRenderer : public Renderer {
public:
    // Headless: a software renderer into a canvas-sized memory surface.
    static std::unique_ptr<SdlRenderer> headless(const std::string& fontsFolder);
    // A window (or nothing, with a log line, when no display can be opened), of the size
    // given, or fitted to the display when none is given or it does not fit. Where OpenGL
    // could only run on a software rasteriser, SDL's software renderer draws instead; the
    // debug log names the renderer chosen.
    static std::unique_ptr<SdlRenderer> window(const std::string& title, const std::string& fontsFolder,
                                               WindowSize size = {}, bool fullscreen = false);
    ~SdlRenderer() override;

    void draw(const std::vector<Screen*>& screens, float offsetX, float offsetY) override;
    Picture readPixels() override;
    void outputSize(int& width, int& height) const override;
    void present() override;
    void screensChanging() override;

    SDL_Window* sdlWindow() const { return window_; }
    // Fullscreen on the desktop's mode, or back to the window; answers the state now.
    bool toggleFullscreen();
    bool fullscreen() const;
    // The size of the window out of fullscreen (the one it had before, while in fullscreen).
    WindowSize windowSize() const;
    // How many frames the software target kept because nothing on screen had changed.
    std::uint64_t keptFrames() const { return keptFrames_; }
    // The region the last frame drew, in canvas pixels; empty when it kept the last pixels.
    PixelRect lastDrawn() const { return lastDrawn_; }
    // The next frame is drawn whole, whatever the last one left.
    void redrawAll() { drawn_ = false; }
    float time = 0.0f;  // for the caret's blink

private:
    SdlRenderer() = default;
    void drawObject(GameObject& o, float ox, float oy);
    void drawImage(const Image& image, const Rect& r, float rotation);
    void drawSprite(const Sprite& sprite, const Color& tint, const Rect& r, bool keepAspect, int slice, float rotation);
    // `keepEnd`: a line cut to fit keeps its end (the text being typed), not its start.
    void drawText(const std::string& text, const Label& style, const Color& color, const Rect& r, bool caret,
                  bool keepEnd = false);
    TTF_Font* font(int size, bool bold);
    std::string cutToWidth(const std::string& line, int size, bool bold, int width, bool keepEnd);
    void setClip(const Rect& clip, float ox, float oy);
    void drawFocusRing(const Rect& r, float ox, float oy);
    void dropUnshownPictures();
    // A texture some command of the frame being written may still name is destroyed once
    // the frame is drawn.
    void retire(SDL_Texture* t);
    void emit(SDL_Texture* t, std::uint64_t serial, const SDL_Rect* source, float x, float y, float w, float h,
              std::uint32_t color, bool blend, float rotation = 0.0f);
    void emitFill(const Rect& r, std::uint32_t color, bool blend);
    void execute(const DrawList& commands, const PixelRect& region, bool whole);

    SDL_Window* window_ = nullptr;
    WindowSize windowed_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    // Pictures are drawn from copies scaled to the canvas, as one piece each: the memory
    // surface, and a window on SDL's software renderer, whose scaling to the window would
    // open seams between the nine pieces of a panel drawn piece by piece.
    bool prescaled_ = false;
    std::string fontsFolder_;
    struct PictureTexture {
        std::weak_ptr<const Picture> picture;
        SDL_Texture* texture = nullptr;
        std::uint64_t serial = 0;
    };
    std::map<const Picture*, PictureTexture> textures_;
    // How far each panel picture's rounded corner reaches, measured once while it is shown.
    std::map<const Picture*, std::pair<std::weak_ptr<const Picture>, int>> corners_;
    int cornerOf(const Sprite& sprite, int slice);
    PictureTexture& texture(const Sprite& sprite);
    // A part of a picture (all of it, or one of a panel's nine pieces) at the size it is drawn.
    struct Piece {
        int x = 0, y = 0, w = 0, h = 0;  // in the picture
        int toX = 0, toY = 0, toW = 0, toH = 0;  // on the canvas, from the drawn rectangle's corner
    };
    // The picture, the piece's place in it, its drawn size, the tint.
    using ScaledKey = std::tuple<const Picture*, int, int, int, int, int, int, std::uint32_t>;
    struct ScaledEntry {
        std::weak_ptr<const Picture> picture;
        SDL_Texture* texture = nullptr;
        std::uint64_t serial = 0;
        bool opaque = false;  // no pixel lets the background through: copied without blending
        // The texture's size. A piece whose rows (or columns) are all alike keeps a strip of
        // them, drawn as often as it takes to fill the piece.
        int w = 0, h = 0;
        std::uint64_t usedIn = 0;  // the last frame that drew it
    };
    std::map<ScaledKey, ScaledEntry> scaled_;
    // The software target blends plain unscaled copies far faster than scaled or tinted ones,
    // so it keeps each piece of a sprite pre-scaled and tinted as it is drawn.
    // Draws the pieces, each from a texture of its own; or, given `whole`, from one texture
    // of that place holding them all.
    void prepare(const Sprite& sprite, const Color& tint, const Piece* pieces, int count, const Piece* whole = nullptr);
    // A texture of the place `into`, the pieces (placed on the canvas) stretched into it.
    ScaledEntry makeTexture(SDL_Surface* picture, const Piece& into, const Piece* pieces, int count, const Color& tint);
    void dropScaled(std::map<ScaledKey, ScaledEntry>::iterator it);
    // After a frame: textures it did not use are kept up to a small budget, the least
    // recently used going first.
    void trimCaches();
    std::uint64_t frameNumber_ = 0;
    std::size_t scaledUsedBytes_ = 0, textUsedBytes_ = 0;  // by the frame being written
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    int fontSizes_[2] = {0, 0};  // the size each style's face is set to
    bool fontMissingLogged_ = false;
    std::uint64_t lastSignature_ = 0;
    bool drawn_ = false;
    std::uint64_t keptFrames_ = 0;
    std::uint64_t nextSerial_ = 1;
    DrawList frame_, lastFrame_;
    bool clipped_ = false;  // the clip of the object being written
    PixelRect clip_;
    PixelRect lastDrawn_;
    std::vector<SDL_Texture*> retired_;
    bool writing_ = false;
    bool presented_ = false;

    struct TextEntry {
        SDL_Texture* texture = nullptr;
        std::uint64_t serial = 0;
        int w = 0, h = 0;
        std::uint64_t usedIn = 0;
    };
    using TextKey = std::tuple<std::string, int, bool, int, int, std::uint32_t>;
    std::map<TextKey, std::pair<TextEntry, std::list<TextKey>::iterator>> textCache_;
    std::list<TextKey> textOrder_;
    std::size_t textBytes_ = 0;
    std::size_t scaledBytes_ = 0;
    TextEntry textTexture(const std::string& text, int size, bool bold, int wrapWidth, HAlign align, const Color& c);
};

}  // namespace platform
