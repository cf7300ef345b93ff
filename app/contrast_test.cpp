// Every shipped screen, in every language, drawn headless: each label that shows must stand
// out from the pixels behind it by the contrast ratio of WCAG 2.1 AA (4.5:1, 3:1 for large
// text). The screens come from the screen list, so a screen added later is checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "game/components.h"
#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/testing/test_engine.h"
#include "quiz/cards.h"

namespace {

using platform::GameObject;
using platform::Picture;

struct Rgb {
    double r, g, b;
};

double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(const Rgb& c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }
double ratio(const Rgb& a, const Rgb& b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb at(const Picture& p, int x, int y) {
    const std::uint8_t* px = p.rgba.data() + (static_cast<std::size_t>(y) * p.width + x) * 4;
    return {px[0] / 255.0, px[1] / 255.0, px[2] / 255.0};
}

std::string hex(const Rgb& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

// Large text: 18 pt, or 14 pt bold; the reference canvas has two units to a CSS pixel.
bool large(const platform::Label& l) { return l.size >= 48.0f || (l.bold && l.size >= 37.3f); }

// The text of a control that cannot be used is exempt, as the rule allows: the faded text
// naming what it would do. Text at full strength on it is information and is checked.
bool disabled(const GameObject& o) {
    if (o.label && o.label->color.a >= 1.0f) return false;
    for (const GameObject* a = &o; a; a = a->parent())
        if ((a->button && !a->button->interactable) || (a->toggle && !a->toggle->interactable)) return true;
    return false;
}

std::vector<GameObject*> shownLabels(platform::Engine& engine) {
    std::vector<GameObject*> labels;
    for (platform::Screen* s : engine.screens().screens())
        for (const auto& root : s->roots)
            platform::forEachObject(*root, [&](GameObject& o) {
                if (o.label && o.activeInHierarchy() && !o.label->text.empty() && o.label->color.a > 0.0f &&
                    !disabled(o))
                    labels.push_back(&o);
            });
    return labels;
}

// Whether something drawn later covers the label (a dimming layer, a panel): text under a
// modal layer is not there to be read. Objects are drawn in tree order, so a panel that comes
// before the label (the card it is written on) lies behind it, not over it.
bool covered(platform::Engine& engine, GameObject& label) {
    const platform::Rect& r = label.worldRect;
    GameObject* top = engine.topmostAt(r.x + r.w / 2, r.y + r.h / 2);
    if (!top) return false;
    for (GameObject* t = top; t; t = t->parent())
        if (t == &label) return false;
    bool labelSeen = false, drawnAfter = false;
    for (platform::Screen* s : engine.screens().screens())
        for (const auto& root : s->roots)
            platform::forEachObject(*root, [&](GameObject& o) {
                if (&o == &label) labelSeen = true;
                else if (&o == top) drawnAfter = labelSeen;
            });
    return drawnAfter;
}

// Draws the screen as it stands, and again without the one label: the pixels that differ
// are its glyphs, and the second picture is what lies behind them. The strongest fifth of
// the glyph pixels are the cores of the strokes, where the text shows its own colour; their
// median contrast with what lies behind is the label's.
std::vector<std::string> lowContrast(platform::Engine& engine, const std::string& where) {
    std::vector<std::string> faults;
    platform::Renderer& renderer = *engine.renderer();
    engine.layout();
    renderer.focusRing.reset();
    renderer.draw(engine.screens().screens(), 0, 0);
    Picture shown = renderer.readPixels();
    for (GameObject* o : shownLabels(engine)) {
        if (covered(engine, *o)) continue;
        std::string text = std::exchange(o->label->text, "");
        renderer.draw(engine.screens().screens(), 0, 0);
        Picture behind = renderer.readPixels();
        o->label->text = text;
        struct Glyph {
            double difference, contrast;
            Rgb front, back;
        };
        std::vector<Glyph> glyphs;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                Rgb front = at(shown, x, y), back = at(behind, x, y);
                double d = std::abs(front.r - back.r) + std::abs(front.g - back.g) + std::abs(front.b - back.b);
                if (d > 0.02) glyphs.push_back({d, ratio(front, back), front, back});
            }
        if (glyphs.empty()) continue;  // nothing of it shows
        std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& l, const Glyph& r) { return l.difference > r.difference; });
        glyphs.resize(std::max<std::size_t>(1, glyphs.size() / 5));
        std::nth_element(glyphs.begin(), glyphs.begin() + glyphs.size() / 2, glyphs.end(),
                         [](const Glyph& l, const Glyph& r) { return l.contrast < r.contrast; });
        const Glyph& median = glyphs[glyphs.size() / 2];
        double needed = large(*o->label) ? 3.0 : 4.5;
        if (median.contrast >= needed) continue;
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f:1, needs %.1f:1", median.contrast, needed);
        faults.push_back(where + " " + engine.screens().pathOf(*o) + " \"" + text + "\": " + figure + " (" +
                         hex(median.front) + " on " + hex(median.back) + ")");
    }
    renderer.draw(engine.screens().screens(), 0, 0);
    return faults;
}

// The states of a screen worth a look beside the one it opens in.
struct State {
    const char* screen;
    const char* name;
    std::function<void(platform::testing::TestEngine&)> reach;
};

quiz::Cards* cardsOf(platform::testing::TestEngine& game) {
    GameObject* canvas = game.engine().screens().find("Quiz/Canvas");
    return canvas ? canvas->getComponent<quiz::Cards>() : nullptr;
}

const std::vector<State>& extraStates() {
    static const std::vector<State> states = {
        {"Grupos", "a topic chosen",
         [](platform::testing::TestEngine& game) {
             for (GameObject* o : game.engine().focusOrder())
                 if (o->toggle && o->parent() && o->parent()->arrangement.scroll) {
                     o->toggle->click();
                     break;
                 }
             game.frames(2);
         }},
        {"Quiz", "an answer judged",
         [](platform::testing::TestEngine& game) {
             if (quiz::Cards* cards = cardsOf(game)) cards->verify((cards->card.correctIndex() + 1) % 4);
             game.frames(2);
         }},
        {"Quiz", "the picture enlarged",
         [](platform::testing::TestEngine& game) {
             if (quiz::Cards* cards = cardsOf(game)) cards->zoom();
             game.frames(2);
         }},
        {"Quiz", "the bomb exploded",
         [](platform::testing::TestEngine& game) {
             if (quiz::Cards* cards = cardsOf(game)) cards->timeLeft = -1.0f;
             game.frames(2);
         }},
        // The match screen comes earlier in the list and leaves its questions behind, so the
        // review opens on them; forgotten, it shows only its "nothing to review" line.
        {"Galeria", "before any match",
         [](platform::testing::TestEngine& game) {
             quiz::Cards::order.clear();
             quiz::Cards::answers.clear();
             game.open("Galeria");
             game.frames(3);
         }},
    };
    return states;
}

TEST(Contrast, EveryLabelOfEveryScreenInEveryLanguageMeetsAA) {
    platform::ComponentRegistry registry;
    game::registerComponents(registry);
    std::vector<std::string> faults;
    std::vector<std::string> screens;
    {
        platform::testing::TestEngineOptions options;
        options.assetsFolder = platform::testing::builtAssetsFolder();
        platform::testing::TestEngine probe(registry, options);
        for (const auto& entry : probe.engine().screens().list()) screens.push_back(entry.name);
    }
    ASSERT_FALSE(screens.empty());
    for (const char* language : {"EN", "PT", "SP"})
        for (const std::string& screen : screens) {
            std::vector<const State*> states{nullptr};
            for (const State& s : extraStates())
                if (s.screen == screen) states.push_back(&s);
            for (const State* state : states) {
                platform::testing::TestEngineOptions options;
                options.assetsFolder = platform::testing::builtAssetsFolder();
                options.render = true;
                platform::testing::TestEngine game(registry, options);
                localization::LocalizationManager texts;
                localization::LocalizationManager::instance = &texts;
                texts.LoadLocalizedText(gamedata::localizationFileName(language));
                auto& prefs = game.prefs();
                prefs.setString(gamedata::keys::Database, std::string("DataBase-Zentrove_") + language + ".db");
                prefs.setString(gamedata::keys::Grupos, "{\"Grupos\":[1,2]}");
                prefs.setInt(gamedata::keys::Chances, gamedata::chancesEasy);
                game.open(screen);
                game.frames(3);
                if (state) state->reach(game);
                std::string shown = game.engine().screens().activeName();
                std::string where = shown + (shown != screen ? " (opened as " + screen + ")" : "") +
                                    (state ? std::string(", ") + state->name : "") + " [" + language + "]";
                for (auto& f : lowContrast(game.engine(), where)) faults.push_back(std::move(f));
                localization::LocalizationManager::instance = nullptr;
            }
        }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

}  // namespace
