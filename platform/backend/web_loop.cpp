#include "platform/backend/web_loop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/backend/sdl_events.h"

namespace platform {

namespace {

constexpr float longestFrame = 0.1f;  // a tab in the background must not jump the clock

struct BrowserLoop {
    Engine* engine = nullptr;
    SdlRenderer* renderer = nullptr;
    double last = 0.0;  // milliseconds
    bool keyboardShown = false;
};

BrowserLoop& loop() {
    static BrowserLoop state;
    return state;
}

// clang-format off
EM_JS(int, zentrove_viewport_width, (), { return window.innerWidth | 0; });
EM_JS(int, zentrove_viewport_height, (), { return window.innerHeight | 0; });
EM_JS(char*, zentrove_page_text, (const char* what, const char* name), {
    const kind = UTF8ToString(what);
    const text = kind === "origin" ? location.origin
               : (new URLSearchParams(location.search).get(UTF8ToString(name)) || "");
    const size = lengthBytesUTF8(text) + 1, at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});
EM_JS(void, zentrove_page_message, (const char* text), {
    if (Module.zentroveNotice) Module.zentroveNotice(UTF8ToString(text));
});
// The page keeps a hidden text field: focused, it brings up a phone's keyboard.
EM_JS(void, zentrove_keyboard, (int shown), {
    if (Module.zentroveKeyboard) Module.zentroveKeyboard(!!shown);
});
// clang-format on

std::string takeText(char* text) {
    std::string copy(text ? text : "");
    std::free(text);
    return copy;
}

void frame(void*) {
    BrowserLoop& l = loop();
    SdlRenderer& renderer = *l.renderer;
    pumpEvents(*l.engine, [&renderer] { renderer.toggleFullscreen(); });
    const double now = emscripten_get_now();
    const float dt = std::clamp(static_cast<float>((now - l.last) / 1000.0), 0.0f, longestFrame);
    l.last = now;
    renderer.time = l.engine->time().time;
    l.engine->frame(dt);
    renderer.present();
    const bool typing = l.engine->focusedInput() != nullptr;
    if (typing != l.keyboardShown) zentrove_keyboard(typing);
    l.keyboardShown = typing;
}

}  // namespace

WindowSize browserViewport() { return {zentrove_viewport_width(), zentrove_viewport_height()}; }
std::string pageOrigin() { return takeText(zentrove_page_text("origin", "")); }
std::string pageParameter(const std::string& name) { return takeText(zentrove_page_text("query", name.c_str())); }
void showPageMessage(const std::string& text) { zentrove_page_message(text.c_str()); }

void runBrowserLoop(Engine& engine, SdlRenderer& renderer) {
    BrowserLoop& l = loop();
    l.engine = &engine;
    l.renderer = &renderer;
    l.last = emscripten_get_now();
    emscripten_set_main_loop_arg(frame, nullptr, 0, false);
}

}  // namespace platform

// Text from the page's hidden field (a phone's keyboard, an input method): whole characters,
// accents composed.
extern "C" EMSCRIPTEN_KEEPALIVE void zentrove_type_text(const char* text) {
    if (!platform::loop().engine || !text || !*text) return;
    platform::InputEvent event;
    event.kind = platform::InputEvent::Kind::Text;
    event.text = text;
    platform::loop().engine->postInput(event);
}

// A key the phone's keyboard sends without a key code of its own (its backspace, its enter).
extern "C" EMSCRIPTEN_KEEPALIVE void zentrove_type_key(const char* name) {
    if (!platform::loop().engine || !name) return;
    platform::InputEvent event = platform::keyEventFromName(name);
    if (event.key == platform::Key::Other) return;
    platform::loop().engine->postInput(event);
}
