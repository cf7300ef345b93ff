// Every shipped screen opens with the keyboard's focus on its main control, so that Enter
// acts at once; the focus comes back to the screen under an overlay when it closes.
#include "menus/main_control.h"

#include "menus/menu_test_support.h"
#include "quiz/cards.h"

namespace menus {
namespace {

class MainControls : public testing::MenuScreens {
protected:
    std::string focused() {
        platform::GameObject* o = game->engine().keyboardFocus();
        return o ? o->path() : "";
    }
    void press(const std::string& key) {
        game->engine().postInput(platform::keyEventFromName(key));
        game->frames(1);
    }
};

TEST_F(MainControls, EveryScreenOpensWithTheFocusOnItsMainControl) {
    struct Case {
        const char* screen;
        const char* focus;  // a path, or the start of one for a list made at run time
    };
    const Case cases[] = {
        {"Start", "Canvas/Play"},
        {"Grupos", "Canvas/List/"},
        {"ModoJogo", "Canvas/Begin"},
        {"Ajuda", "Canvas/Play"},
        {"Sobre", "Canvas/Back"},
        {"Galeria", "Canvas/Back"},  // no match to review: nothing to page to
        {"Ranking", "Canvas/Selectors/Beginner"},  // nothing to send
    };
    launch("EN");
    quiz::Cards::order = {};
    for (const Case& c : cases) {
        open(c.screen);
        EXPECT_TRUE(focused().starts_with(c.focus)) << c.screen << ": " << focused();
    }
}

TEST_F(MainControls, EnterActsOnTheMainControlAtOnce) {
    launch("EN");
    ASSERT_EQ(active(), "Start");
    press("enter");
    game->frames(1);
    EXPECT_EQ(active(), "Grupos");
    // The first topic has the focus: Enter chooses it.
    const std::string before = prefs().getString(gamedata::keys::Grupos, "");
    press("enter");
    EXPECT_NE(prefs().getString(gamedata::keys::Grupos, ""), before);
}

}  // namespace
}  // namespace menus
