// The pointer through hit-testing, and the controls it leaves behind when they go away.
#include <gtest/gtest.h>

#include <functional>

#include "platform/testing/test_engine.h"

namespace platform {
namespace {

using nlohmann::json;
using testing::TestEngine;

// extra is merged last, key by key at the top level, so a key it shares with the base is replaced
// whole. Locked passes its own "button" and ends with {"interactable": false} in place of the
// empty object.
json control(const std::string& name, json rect, json extra = json::object()) {
    json node = {{"name", name}, {"rect", std::move(rect)}, {"button", json::object()}};
    node.update(extra);
    return node;
}

// The zero width leaves the width to the list's vertical arrangement; the height of 200 stacks
// three items to 600, twice the 300 the list shows. From the list's top at 600 they span 600 to
// 800, 800 to 1000 and 1000 to 1200.
json item(const std::string& name) {
    return {{"name", name}, {"rect", {0, 0, 0, 200}}, {"button", json::object()}};
}

// Every way a pointer can be taken or let through, each in its own band of the canvas.
json pointerLayout() {
    // Order among siblings carries meaning here: of two that overlap, the later one lies on top.
    // Cover therefore follows Covered and Locked follows UnderLocked; swapping a pair changes
    // which object the pointer meets first.
    return {{"root",
             {{"name", "Canvas"},
              {"rect", {0, 0, 720, 1280}},
              {"children",
               {control("Open", {0, 0, 300, 100}, {{"children", {{{"name", "Text"}, {"fill", true}, {"label", {{"text", "Open"}}}}}}}),
                control("Covered", {400, 0, 300, 100}),
                {{"name", "Cover"}, {"rect", {400, 0, 300, 100}}, {"image", {{"color", "#000000"}}}},
                control("UnderGlass", {0, 150, 300, 100}),
                {{"name", "Glass"}, {"rect", {0, 150, 300, 100}}, {"image", {{"color", "#FFFFFF40"}, {"blocks", false}}}},
                control("Below", {400, 150, 300, 100}),
                control("HiddenAbove", {400, 150, 300, 100}, {{"active", false}}),
                control("UnderLocked", {0, 300, 300, 100}),
                control("Locked", {0, 300, 300, 100}, {{"button", {{"interactable", false}}}}),
                {{"name", "Shut"}, {"rect", {400, 300, 300, 100}}, {"active", false}, {"children", {control("Inside", {0, 0, 300, 100})}}},
                {{"name", "Panel"}, {"rect", {0, 450, 300, 100}}, {"image", {{"color", "#808080"}}}},
                {{"name", "List"},
                 {"rect", {0, 600, 720, 300}},
                 {"arrange", "vertical"},
                 {"scroll", true},
                 {"children", {item("First"), item("Second"), item("Third")}}},
                {{"name", "Name"}, {"rect", {0, 1000, 720, 100}}, {"input", {{"maxLength", 5}}}}}}}}};
}

// Builds a fresh engine for each test with the Pointer screen already open, so no focus, press or
// scroll offset passes from one test to the next.
class EngineInputTest : public ::testing::Test {
protected:
    EngineInputTest() {
        game = std::make_unique<TestEngine>(registry, testing::withScreens({"Pointer"}));
        game->writeLayout("Pointer", pointerLayout());
        game->open("Pointer");
    }
    // Posts without running a frame, so several events can wait for the same one, as the move and
    // the release do in the destroyed-control test.
    void post(InputEvent::Kind kind, float x, float y) {
        InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        game->engine().postInput(e);
    }
    // Sends the whole string as one Text event and runs a frame, so its effect on the focused
    // input can be checked as soon as this returns.
    void type(const std::string& text) {
        InputEvent e;
        e.kind = InputEvent::Kind::Text;
        e.text = text;
        game->engine().postInput(e);
        game->frames(1);
    }

    ComponentRegistry registry;
    std::unique_ptr<TestEngine> game;
};

TEST_F(EngineInputTest, TheTopmostShownImageOrControlTakesThePointer) {
    struct Case {
        const char* what;
        float x, y;
        const char* taker;  // nullptr: nothing takes it
    };
    const Case cases[] = {
        {"a control", 150, 50, "Canvas/Open"},
        {"a label on a control gives it to the control", 150, 20, "Canvas/Open"},
        {"an image above covers a control", 550, 50, nullptr},
        {"an image that does not block lets it through", 150, 200, "Canvas/UnderGlass"},
        {"a hidden control lets it through", 550, 200, "Canvas/Below"},
        {"a control that is not interactable takes it to nothing", 150, 350, nullptr},
        {"a hidden parent hides its controls", 550, 350, nullptr},
        {"an image that is no control takes it to nothing", 150, 500, nullptr},
        {"a list item in view", 360, 700, "Canvas/List/First"},
        {"the shown part of an item half out of view", 360, 850, "Canvas/List/Second"},
        {"an item scrolled out of the clipped list", 360, 950, nullptr},
        {"empty canvas", 360, 1200, nullptr},
    };
    game->engine().layout();
    for (const auto& c : cases) {
        GameObject* hit = game->engine().hitTest(c.x, c.y);
        // Compared by identity, so a label or a parent at the same point would fail. The paths in
        // the table start at Canvas and get the screen's name put in front.
        if (c.taker) EXPECT_EQ(hit, &game->object(std::string("Pointer/") + c.taker)) << c.what;
        else EXPECT_EQ(hit, nullptr) << c.what << ": " << (hit ? hit->path() : "");
    }
    // Scrolled to its end, the third item shows and the first one, now above the list, is clipped.
    game->object("Pointer/Canvas/List").scrollOffset = 300;
    // The offset was written straight to the field, so layout runs again before the next hit
    // tests. Third moves from 1000 to 1200 up to 700 to 900, which puts y 850 inside it.
    game->engine().layout();
    EXPECT_EQ(game->engine().hitTest(360, 850), &game->object("Pointer/Canvas/List/Third"));
    EXPECT_EQ(game->engine().hitTest(360, 550), nullptr);
}

TEST_F(EngineInputTest, TypingEditsTheFocusedInputInCodePoints) {
    GameObject& name = game->object("Pointer/Canvas/Name");
    std::vector<std::string> ended;
    name.textInput->onEndEdit.add([&] { ended.push_back(name.textInput->text); });
    game->click("Pointer/Canvas/Name");
    ASSERT_EQ(game->engine().focusedInput(), &name);
    EXPECT_TRUE(name.textInput->focused);
    type("Zoë");
    game->key(Key::Backspace);
    EXPECT_EQ(name.textInput->text, "Zo");  // the two bytes of ë went at once
    // é, the replacement character and x fill places three to five after Zo; y and z fall past the
    // limit. The \xFF escape stops at x because x is no hex digit; a letter from a to f there
    // would be read as part of it.
    type("é\xFFxyz");                       // a broken byte becomes one replacement character
    EXPECT_EQ(name.textInput->text, "Zoé\xEF\xBF\xBDx");  // five code points, the limit
    game->key(Key::Enter);
    EXPECT_EQ(game->engine().focusedInput(), nullptr);
    EXPECT_FALSE(name.textInput->focused);
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoé\xEF\xBF\xBDx"}));
    type("more");
    EXPECT_EQ(name.textInput->text, "Zoé\xEF\xBF\xBDx");  // nothing is focused
}

TEST_F(EngineInputTest, AFocusedInputThatIsHiddenLockedOrTakenAwayGivesUpTheFocus) {
    GameObject& name = game->object("Pointer/Canvas/Name");
    int ended = 0;
    name.textInput->onEndEdit.add([&] { ++ended; });
    // change takes the input out of use while it has the focus; undo restores it, or the next
    // case's click could not focus it.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    const Case cases[] = {
        {"hidden", [&] { name.setActive(false); }, [&] { name.setActive(true); }},
        {"its parent hidden", [&] { name.parent()->setActive(false); }, [&] { name.parent()->setActive(true); }},
        {"not interactable", [&] { name.textInput->interactable = false; }, [&] { name.textInput->interactable = true; }},
    };
    for (const auto& c : cases) {
        name.textInput->setText("");
        game->click("Pointer/Canvas/Name");
        ASSERT_EQ(game->engine().focusedInput(), &name) << c.what;
        c.change();
        // The change happens between frames and the text arrives in the next one. The field must
        // stay empty, so the focus has to be given up before that text is delivered.
        type("typed");
        EXPECT_EQ(game->engine().focusedInput(), nullptr) << c.what;
        EXPECT_FALSE(name.textInput->focused) << c.what;
        EXPECT_EQ(name.textInput->text, "") << c.what;
        c.undo();
    }
    EXPECT_EQ(ended, 3);
    game->click("Pointer/Canvas/Name");
    name.textInput.reset();  // code took the widget away
    type("typed");
    EXPECT_EQ(game->engine().focusedInput(), nullptr);
}

TEST_F(EngineInputTest, AScreenChangeEndsTheEditOfAnInputThatStays) {
    // Held by reference from before the load, since afterwards the same path could mean either
    // copy.
    GameObject& name = game->object("Pointer/Canvas/Name");
    std::vector<std::string> ended;
    name.textInput->onEndEdit.add([&] { ended.push_back(name.textInput->text); });
    game->click("Pointer/Canvas/Name");
    type("Ana");
    game->engine().screens().loadAdditive("Pointer");  // a second copy; this one stays
    game->frames(1);
    EXPECT_EQ(game->engine().focusedInput(), nullptr);
    EXPECT_FALSE(name.textInput->focused);  // no caret is left blinking in it
    EXPECT_EQ(ended, (std::vector<std::string>{"Ana"}));
}

TEST_F(EngineInputTest, AFocusedInputThatIsDestroyedLosesTheFocus) {
    game->click("Pointer/Canvas/Name");
    ASSERT_NE(game->engine().focusedInput(), nullptr);
    game->engine().screens().destroy(game->object("Pointer/Canvas/Name"));
    game->frames(1);
    EXPECT_EQ(game->engine().focusedInput(), nullptr);
    // Nothing is expected of these two events except that they run through with no input left to
    // receive them.
    type("after");
    game->key(Key::Backspace);
}

TEST_F(EngineInputTest, AControlDestroyedWhilePressedIsForgotten) {
    int clicks = 0;
    game->object("Pointer/Canvas/List/First").button->onClick.add([&] { ++clicks; });
    post(InputEvent::Kind::PointerDown, 360, 700);
    game->frames(1);
    // Its parent goes, and the control with it; a drag and a release find nothing pressed.
    game->engine().screens().destroy(game->object("Pointer/Canvas/List"));
    game->frames(1);
    // Both points stay within First's former place, 600 to 800, and the two events are handled in
    // one frame.
    post(InputEvent::Kind::PointerMove, 360, 760);
    post(InputEvent::Kind::PointerUp, 360, 760);
    game->frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(game->engine().screens().find("Pointer/Canvas/List"), nullptr);
}

}  // namespace
}  // namespace platform
