// The keyboard's focus: Tab, Shift+Tab and the arrows walk the controls in reading order,
// Enter and Space press the one with the ring, a list scrolls to show it; and the wheel and
// a drag scroll a list wherever the pointer is over it.
#include <gtest/gtest.h>

#include "platform/testing/test_engine.h"

namespace platform {
namespace {

using nlohmann::json;
using testing::TestEngine;

json button(const std::string& name, json rect, json extra = json::object()) {
    json node = {{"name", name}, {"rect", std::move(rect)}, {"button", json::object()}};
    node.update(extra);
    return node;
}

json row(const std::string& name) {
    return {{"name", name}, {"rect", {0, 0, 0, 100}}, {"toggle", json::object()}};
}

// Two rows of two buttons laid out out of reading order, a text input, a list of six rows
// (three show; 20-unit gaps between them), a locked button and one hidden behind a panel.
json focusLayout() {
    return {{"root",
             {{"name", "Canvas"},
              {"rect", {0, 0, 720, 1280}},
              {"image", {{"color", "#203040"}}},
              {"children",
               {button("Right", {400, 20, 300, 100}),
                button("Left", {20, 30, 300, 100}),  // a little lower, still the same row
                button("Lower", {20, 150, 300, 100}),
                {{"name", "Name"}, {"rect", {400, 150, 300, 100}}, {"input", json::object()}},
                {{"name", "List"},
                 {"rect", {0, 300, 720, 340}},
                 {"arrange", "vertical"},
                 {"spacing", 20},
                 {"scroll", true},
                 {"children", {row("R1"), row("R2"), row("R3"), row("R4"), row("R5"), row("R6")}}},
                button("Locked", {20, 700, 300, 100}, {{"button", {{"interactable", false}}}}),
                button("Hidden", {400, 700, 300, 100}),
                {{"name", "Panel"}, {"rect", {380, 680, 340, 140}}, {"image", {{"color", "#000000"}}}},
                button("Last", {20, 1100, 300, 100}, {{"focusOrder", 1}}),
                button("First", {400, 1100, 300, 100}, {{"focusOrder", -1}})}}}}};
}

class EngineFocusTest : public ::testing::Test {
protected:
    EngineFocusTest() {
        game = std::make_unique<TestEngine>(registry, testing::withScreens({"Focus"}));
        game->writeLayout("Focus", focusLayout());
        game->open("Focus");
        for (const char* name : {"Right", "Left", "Lower", "Locked", "Hidden", "Last", "First"})
            game->object(std::string("Focus/Canvas/") + name).button->onClick.add([this, name] {
                pressed.push_back(name);
            });
    }
    void press(const std::string& key) {
        game->engine().postInput(keyEventFromName(key));
        game->frames(1);
    }
    std::string focused() {
        GameObject* o = game->engine().keyboardFocus();
        return o ? o->path().substr(std::string("Canvas/").size()) : "";
    }
    void wheel(float x, float y, float amount) {
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.x = x;
        e.y = y;
        e.wheel = amount;
        game->engine().postInput(e);
        game->frames(1);
    }
    void pointer(InputEvent::Kind kind, float x, float y) {
        InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        game->engine().postInput(e);
    }

    ComponentRegistry registry;
    std::unique_ptr<TestEngine> game;
    std::vector<std::string> pressed;
};

TEST_F(EngineFocusTest, TabWalksTheReachableControlsInReadingOrderAndWraps) {
    std::vector<std::string> order;
    for (GameObject* o : game->engine().focusOrder()) order.push_back(o->path().substr(7));
    // The layout's order first and last; rows top to bottom, left to right; the locked
    // button and the one under the panel are left out.
    EXPECT_EQ(order, (std::vector<std::string>{"First", "Left", "Right", "Lower", "Name", "List/R1", "List/R2",
                                               "List/R3", "List/R4", "List/R5", "List/R6", "Last"}));
    EXPECT_EQ(focused(), "");  // no ring before a key moves it
    press("tab");
    EXPECT_EQ(focused(), "First");
    press("tab");
    press("right");
    EXPECT_EQ(focused(), "Right");
    press("shift+tab");
    press("up");
    EXPECT_EQ(focused(), "First");
    press("shift+tab");
    EXPECT_EQ(focused(), "Last");  // wraps to the end
    press("down");
    EXPECT_EQ(focused(), "First");  // and round again
}

TEST_F(EngineFocusTest, EnterAndSpacePressTheControlWithTheRing) {
    press("enter");  // nothing has the focus yet
    press("tab");
    press("tab");
    press("enter");
    press("tab");
    press("space");
    EXPECT_EQ(pressed, (std::vector<std::string>{"Left", "Right"}));
    // A toggle switches; a pointer press hides the ring, so keys press nothing after it.
    GameObject& r1 = game->object("Focus/Canvas/List/R1");
    for (int i = 0; i < 3; ++i) press("tab");
    ASSERT_EQ(focused(), "List/R1");
    press("space");
    EXPECT_TRUE(r1.toggle->isOn);
    game->click("Focus/Canvas/Lower");
    EXPECT_EQ(focused(), "");
    press("enter");
    EXPECT_EQ(pressed, (std::vector<std::string>{"Left", "Right", "Lower"}));
    // Tab goes on from the control the pointer pressed.
    press("tab");
    EXPECT_EQ(focused(), "Name");
}

TEST_F(EngineFocusTest, ATextInputTakesItsKeysAndTabLeavesIt) {
    GameObject& name = game->object("Focus/Canvas/Name");
    for (int i = 0; i < 5; ++i) press("tab");
    ASSERT_EQ(focused(), "Name");
    EXPECT_EQ(game->engine().focusedInput(), &name);  // the edit starts with the focus
    press("space");  // typed, not a press
    press("right");  // stays in the input
    EXPECT_EQ(focused(), "Name");
    EXPECT_TRUE(pressed.empty());
    press("tab");
    EXPECT_EQ(focused(), "List/R1");
    EXPECT_EQ(game->engine().focusedInput(), nullptr);
    EXPECT_FALSE(name.textInput->focused);
}

TEST_F(EngineFocusTest, TheListScrollsToShowTheFocusedRow) {
    GameObject& list = game->object("Focus/Canvas/List");
    for (int i = 0; i < 10; ++i) press("tab");
    ASSERT_EQ(focused(), "List/R5");
    game->engine().layout();
    const Rect& r5 = game->object("Focus/Canvas/List/R5").worldRect;
    EXPECT_GE(r5.y, list.worldRect.y);
    EXPECT_LE(r5.y + r5.h, list.worldRect.y + list.worldRect.h + 0.01f);
    EXPECT_FLOAT_EQ(list.scrollOffset, 4 * 120 + 100 - 340);  // just enough to show its bottom edge
    for (int i = 0; i < 4; ++i) press("shift+tab");
    ASSERT_EQ(focused(), "List/R1");
    EXPECT_FLOAT_EQ(list.scrollOffset, 0);
}

TEST_F(EngineFocusTest, AControlThatGoesOrIsCoveredLosesTheRing) {
    press("tab");
    press("tab");
    ASSERT_EQ(focused(), "Left");
    GameObject& left = game->object("Focus/Canvas/Left");
    left.button->interactable = false;
    EXPECT_EQ(focused(), "");
    press("enter");
    left.button->interactable = true;
    EXPECT_EQ(focused(), "Left");  // back as it was
    game->engine().screens().destroy(left);
    game->frames(1);
    EXPECT_EQ(focused(), "");
    press("tab");
    EXPECT_EQ(focused(), "First");  // starts again from the top
    EXPECT_TRUE(pressed.empty());
    // A new screen starts with no ring.
    game->engine().screens().loadScene("Focus");
    game->frames(1);
    EXPECT_EQ(focused(), "");
}

// A screen that asks for it passes the ring of a control switched off for good (Send with
// nothing more to send) to the next control, or to the one before at the end of the order.
TEST_F(EngineFocusTest, ASwitchedOffControlCanPassTheRingOn) {
    struct Case {
        int tabs;
        const char* from;
        const char* to;
    };
    const Case cases[] = {{2, "Left", "Right"}, {3, "Right", "Lower"}, {12, "Last", "List/R6"}};
    for (const Case& c : cases) {
        game->engine().setKeyboardFocus(nullptr);
        for (int i = 0; i < c.tabs; ++i) press("tab");
        ASSERT_EQ(focused(), c.from);
        GameObject& from = game->object(std::string("Focus/Canvas/") + c.from);
        from.button->interactable = false;
        game->engine().passOnDisabledFocus();
        EXPECT_EQ(focused(), c.to) << c.from;
        from.button->interactable = true;
        EXPECT_EQ(focused(), c.to) << "the ring stays where it went";
    }
    game->engine().passOnDisabledFocus();  // nothing switched off: nothing moves
    EXPECT_EQ(focused(), "List/R6");
}

TEST_F(EngineFocusTest, WheelAndDragScrollTheListOverItsGapsToo) {
    GameObject& list = game->object("Focus/Canvas/List");
    game->engine().layout();
    float gapY = game->object("Focus/Canvas/List/R1").worldRect.y + 110;  // between R1 and R2
    ASSERT_EQ(game->engine().hitTest(360, gapY), nullptr);
    wheel(360, gapY, -1);
    EXPECT_GT(list.scrollOffset, 0);
    wheel(360, gapY, 5);
    EXPECT_EQ(list.scrollOffset, 0);  // clamped at the top
    wheel(360, 200, -1);              // not over the list
    EXPECT_EQ(list.scrollOffset, 0);
    pointer(InputEvent::Kind::PointerDown, 360, gapY);
    pointer(InputEvent::Kind::PointerMove, 360, gapY - 50);
    pointer(InputEvent::Kind::PointerMove, 360, gapY - 150);
    pointer(InputEvent::Kind::PointerUp, 360, gapY - 150);
    game->frames(1);
    EXPECT_FLOAT_EQ(list.scrollOffset, 150);
    EXPECT_FALSE(game->object("Focus/Canvas/List/R2").toggle->isOn);  // a drag presses nothing
}

TEST(KeyNames, EveryKeyTheGameReadsHasAName) {
    struct Case {
        const char* name;
        Key key;
        bool shift, alt;
    };
    const Case cases[] = {
        {"escape", Key::Escape, false, false}, {"a", Key::A, false, false},    {"Z", Key::Z, false, false},
        {"0", Key::Num0, false, false},        {"4", Key::Num4, false, false}, {"f1", Key::F1, false, false},
        {"f11", Key::F11, false, false},       {"F12", Key::F12, false, false}, {"shift+tab", Key::Tab, true, false},
        {"alt+enter", Key::Enter, false, true}, {"down", Key::Down, false, false},
        {"f13", Key::Other, false, false},     {"f0", Key::Other, false, false}, {"hyper+tab", Key::Other, false, false},
        {"ab", Key::Other, false, false},      {"", Key::Other, false, false},  {"shift+", Key::Other, false, false},
    };
    for (const auto& c : cases) {
        InputEvent e = keyEventFromName(c.name);
        EXPECT_EQ(e.key, c.key) << c.name;
        if (c.key == Key::Other) continue;
        EXPECT_EQ(e.shift, c.shift) << c.name;
        EXPECT_EQ(e.alt, c.alt) << c.name;
    }
}

}  // namespace
}  // namespace platform
