// Controls as game code drives them: events with layout bindings and code handlers, toggles
// in exclusive groups, and editing a text input.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/game_object.h"
#include "platform/scene/screen.h"
#include "platform/services/log.h"

namespace platform {
namespace {

class ControlsTest : public ::testing::Test {
protected:
    // Every object is added below one Canvas root, which knows its screen. The sink is declared
    // after the log it writes to, so it is destroyed first.
    ControlsTest() : sink(log) {
        screen.name = "Main";
        screen.roots.push_back(std::make_unique<GameObject>("Canvas"));
        screen.roots.back()->setScreen(&screen);
    }
    GameObject& add(const std::string& name) { return canvas().addChild(std::make_unique<GameObject>(name)); }
    GameObject& canvas() { return *screen.roots.back(); }

    MemoryLog log;
    ScopedLogSink sink;
    Screen screen;
};

TEST_F(ControlsTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    GameObject& o = add("Press");
    o.button = std::make_unique<Button>();
    // Sets the button's owner; without one, click() returns without running any handler.
    o.bindWidgets();
    std::vector<std::string> ran;
    o.button->onClick.add([&] { ran.push_back("first"); });
    o.button->onClick.add([] { throw std::runtime_error("broken handler"); });
    // An int is no std::exception, so it reaches the catch-all branch and is logged without a
    // message.
    o.button->onClick.add([] { throw 7; });
    o.button->onClick.add([&] { ran.push_back("last"); });
    EXPECT_NO_THROW(o.button->click());
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Exception in a handler of Canvas/Press: broken handler",
                                                     "Unknown exception in a handler of Canvas/Press"}));
}

TEST_F(ControlsTest, AButtonThatCannotBePressedShowsFaded) {
    GameObject& o = add("Next");
    o.button = std::make_unique<Button>();
    o.image = std::make_unique<Image>();
    o.image->color = {0.9f, 0.6f, 0.2f, 1.0f};
    o.bindWidgets();
    // The caption has no button of its own; it fades because setInteractable walks the owner's
    // whole subtree.
    GameObject& caption = o.addChild(std::make_unique<GameObject>("Caption"));
    caption.label = std::make_unique<Label>();
    o.button->setInteractable(false);
    EXPECT_FALSE(o.button->interactable);
    // The faded alpha is 0.4; the test asks only for less than half, so the exact shade may
    // change.
    EXPECT_LT(o.image->color.a, 0.5f);
    EXPECT_LT(caption.label->color.a, 0.5f);
    EXPECT_FLOAT_EQ(o.image->color.r, 0.9f);  // only the alpha changes
    o.button->setInteractable(true);
    EXPECT_TRUE(o.button->interactable);
    // Equal to the starting colour only because that had an alpha of 1, the value
    // setInteractable(true) writes.
    EXPECT_EQ(o.image->color, (Color{0.9f, 0.6f, 0.2f, 1.0f}));
    EXPECT_FLOAT_EQ(caption.label->color.a, 1.0f);
}

TEST_F(ControlsTest, TextInputEditsWholeCodePointsAndFiresOnlyOnAChange) {
    GameObject& o = add("Name");
    o.textInput = std::make_unique<TextInput>();
    o.textInput->maxLength = 4;
    o.bindWidgets();
    TextInput& in = *o.textInput;
    std::vector<std::string> changes;
    // Handlers take no argument, so this one reads the input itself, whose text is already updated
    // when the event fires.
    in.onValueChanged.add([&] { changes.push_back(in.text); });

    in.typeText("a\xF0\x9F\x8E\xB2");  // a and a four-byte die
    in.backspace();                     // takes all four bytes
    EXPECT_EQ(in.text, "a");
    // One code point is there and five are typed, making six; the last two are cut.
    in.typeText("çãõéí");               // cut at four code points, not four bytes
    EXPECT_EQ(in.text, "açãõ");
    // The fifth code point is cut again, which gives the text already there, so setText returns
    // before the event.
    in.typeText("x");                   // full: no change, no event
    in.setText("açãõ");
    in.backspace();
    in.backspace();
    in.backspace();
    in.backspace();
    in.backspace();                     // empty already: nothing happens
    // Seven changes: the first typing, its backspace, the second typing, and four backspaces down
    // to empty. The typing into the full field, the equal setText and the fifth backspace add
    // none.
    EXPECT_EQ(changes, (std::vector<std::string>{"a\xF0\x9F\x8E\xB2", "a", "açãõ", "açã", "aç", "a", ""}));
}

}  // namespace
}  // namespace platform
