// The window's events as the game sees them; no window is needed to make one.
#include "platform/backend/sdl_events.h"

#include <gtest/gtest.h>

#include <cstring>

namespace platform {
namespace {

using Kind = WindowEvent::Kind;
using Input = InputEvent::Kind;

// The pointer is always reported at (360, 640), a place no event here carries, so a test can tell
// when the callback was used.
WindowEvent translate(const SDL_Event& e) {
    return translateEvent(e, [] { return CanvasPoint{360.0f, 640.0f}; });
}

// Zeroed first, so fields a test doesn't set have known values.
SDL_Event key(SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event button(Uint32 type, Uint8 which, Sint32 x, Sint32 y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The table takes keys from each range in keyOf and from its switch, including keypad 0, which
// lies outside the keypad range, and a key with no mapping, which must still arrive as input.
TEST(SdlEvents, KeysMapToTheGamesKeysWithTheirModifiers) {
    const struct {
        SDL_Keycode sym;
        Key key;
    } keys[] = {{SDLK_ESCAPE, Key::Escape},   {SDLK_AC_BACK, Key::Escape},       {SDLK_KP_ENTER, Key::Enter},
                {SDLK_TAB, Key::Tab},         {SDLK_F12, functionKey(12)},       {SDLK_q, letterKey('q')},
                {SDLK_7, digitKey(7)},        {SDLK_KP_3, digitKey(3)},          {SDLK_KP_0, Key::Num0},
                {SDLK_PRINTSCREEN, Key::Other}};
    for (const auto& k : keys) {
        const WindowEvent event = translate(key(k.sym));
        ASSERT_EQ(event.kind, Kind::Input) << k.sym;
        EXPECT_EQ(event.input.kind, Input::KeyDown);
        EXPECT_EQ(event.input.key, k.key) << k.sym;
    }
    // One side's modifier is enough, since the masks cover left and right; Alt stays false to show
    // that the flags don't mix.
    const WindowEvent back = translate(key(SDLK_TAB, false, KMOD_LSHIFT));
    EXPECT_TRUE(back.input.shift);
    EXPECT_FALSE(back.input.alt);
    EXPECT_TRUE(translate(key(SDLK_a, false, KMOD_RCTRL)).input.ctrl);
}

TEST(SdlEvents, HeldArrowsTabAndBackspaceRepeatAndOtherKeysCountOnce) {
    for (SDL_Keycode held : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_TAB, SDLK_BACKSPACE})
        EXPECT_EQ(translate(key(held, true)).kind, Kind::Input) << held;
    // These are marked as repeats, so they are dropped; their first press, without the mark, would
    // be input.
    for (SDL_Keycode once : {SDLK_SPACE, SDLK_RETURN, SDLK_ESCAPE, SDLK_a})
        EXPECT_EQ(translate(key(once, true)).kind, Kind::Ignored) << once;
}

TEST(SdlEvents, TheFullscreenKeysAreTheWindowsOwn) {
    EXPECT_EQ(translate(key(SDLK_F11)).kind, Kind::ToggleFullscreen);
    EXPECT_EQ(translate(key(SDLK_RETURN, false, KMOD_LALT)).kind, Kind::ToggleFullscreen);
    EXPECT_EQ(translate(key(SDLK_KP_ENTER, false, KMOD_RALT)).kind, Kind::ToggleFullscreen);
    // The same key without Alt belongs to the game, so it is Alt that makes the difference.
    EXPECT_EQ(translate(key(SDLK_RETURN)).input.key, Key::Enter);
}

// Whole numbers this small are exact as floats, so plain equality holds.
TEST(SdlEvents, TheLeftButtonPressesAndReleasesWhereItIs) {
    const WindowEvent down = translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    ASSERT_EQ(down.kind, Kind::Input);
    EXPECT_EQ(down.input.kind, Input::PointerDown);
    EXPECT_EQ(down.input.x, 10.0f);
    EXPECT_EQ(down.input.y, 20.0f);
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 2)).input.kind, Input::PointerUp);
    // Ignored altogether, not passed on as a press with another button.
    EXPECT_EQ(translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20)).kind, Kind::Ignored);
}

TEST(SdlEvents, TheWheelScrollsWhereThePointerIs) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The fraction shows that preciseY is read: the whole-step field stays 0 here, and a rounded
    // value would not equal -1.5.
    e.wheel.preciseY = -1.5f;
    const WindowEvent event = translate(e);
    ASSERT_EQ(event.kind, Kind::Input);
    EXPECT_EQ(event.input.kind, Input::Wheel);
    EXPECT_EQ(event.input.wheel, -1.5f);
    EXPECT_EQ(event.input.x, 360.0f);
    EXPECT_EQ(event.input.y, 640.0f);
}

TEST(SdlEvents, TextFocusAndClosingTheWindow) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One character in two UTF-8 bytes, which must come through unchanged; with the closing null
    // they take three bytes of SDL's fixed text array.
    std::strcpy(text.text.text, "\xC3\xA7");  // "ç"
    EXPECT_EQ(translate(text).input.kind, Input::Text);
    EXPECT_EQ(translate(text).input.text, "\xC3\xA7");

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(translate(focus).kind, Kind::Pause);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_EQ(translate(focus).kind, Kind::Resume);
    // Still a window event, but not about focus, so it must be neither a pause nor an input.
    focus.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_EQ(translate(focus).kind, Kind::Ignored);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translate(quit).kind, Kind::Quit);
}

}  // namespace
}  // namespace platform
