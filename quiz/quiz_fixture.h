/*
 * Builds a test engine with the game's components, a localization manager and the match
 * preferences, then drives the quiz screen by clicks and simulated time. A test constructs
 * QuizScreen, may call writeBank(), and then calls open(), which loads the screen and looks up its
 * Cards component. The helpers for answers, colours and marks go through that pointer, so they
 * need a successful open() first.
 */
#pragma once
// The quiz screen on the test engine: the real layout and assets of the build tree, the
// localization table of EN.json, and helpers to answer right or wrong and to write a small
// question bank of a test's own into the data folder (where the screen opens it as the
// working copy).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/sql/database.h"
#include "game/components.h"
#include "gamedata/card.h"
#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/testing/test_engine.h"
#include "quiz/cards.h"

namespace quiz::testing {

// Used both as the Database preference and as the file name writeBank() creates, so the screen
// opens the bank a test wrote.
inline constexpr const char* bankName = "DataBase-Zentrove_EN.db";
inline constexpr const char* astronomy = "{\"Grupos\":[1]}";
inline constexpr float pause = 1.05f;  // a little over the one-second pause

// The registry is filled on first use and then shared by the screens of the test process; being
// static, it outlives the engines constructed with it.
inline platform::ComponentRegistry& registry() {
    static platform::ComponentRegistry r = [] {
        platform::ComponentRegistry made;
        game::registerComponents(made);
        return made;
    }();
    return r;
}

// The defaults give an easy match on one group with a fixed seed and no rendering; a test
// overrides only what it is about.
struct Options {
    std::int32_t chances = gamedata::chancesEasy;
    std::string grupos = astronomy;
    std::uint32_t seed = 1;
    bool render = false;
};

// A question for a test's own bank; every picture column names no picture unless set.
inline gamedata::Card question(std::int32_t group, const std::string& statement, const std::string& right = "a") {
    gamedata::Card c;
    c.grupo_id = group;
    c.nivel_id = 1;
    c.enunciado = statement;
    c.img_url = c.imagem_a = c.imagem_b = c.imagem_c = c.imagem_d = c.imagem_e = "none.png";
    c.imagem_dica = c.imagem_comentario = "none.png";
    // The answer texts carry the statement and their letter, so question(1, "Q1") offers "Q1 a" to
    // "Q1 e" and a test can tell from a button's text which answer it holds.
    c.enunciado_a = statement + " a";
    c.enunciado_b = statement + " b";
    c.enunciado_c = statement + " c";
    c.enunciado_d = statement + " d";
    c.enunciado_e = statement + " e";
    c.correta = right;
    return c;
}

// Owns the engine and the localization manager for one test. Changes to preferences or to the bank
// that the screen should see as it loads belong between construction and open().
class QuizScreen {
public:
    explicit QuizScreen(Options options = {}) : options_(std::move(options)) {
        platform::testing::TestEngineOptions engineOptions;
        engineOptions.assetsFolder = platform::testing::builtAssetsFolder();
        engineOptions.seed = options_.seed;
        engineOptions.render = options_.render;
        engine_ = std::make_unique<platform::testing::TestEngine>(registry(), engineOptions);
        manager_ = std::make_unique<localization::LocalizationManager>();
        // The static pointer does not own the manager; manager_ does. It is set here, before
        // open() loads a screen that may ask for texts.
        localization::LocalizationManager::instance = manager_.get();
        manager_->LoadLocalizedText(gamedata::localizationFileName("EN"));
        auto& prefs = engine_->prefs();
        prefs.setString(gamedata::keys::Database, bankName);
        prefs.setString(gamedata::keys::Grupos, options_.grupos);
        prefs.setInt(gamedata::keys::Chances, options_.chances);
    }
    // The engine is destroyed first, while the localization manager still exists for its
    // components. Left to the default order, manager_ would go first, since it is declared after
    // engine_.
    ~QuizScreen() {
        engine_.reset();
        manager_.reset();
    }

    // Writes a bank of these groups and questions as the working copy; ids are numbered 1, 2 …
    void writeBank(const std::vector<gamedata::Group>& groups, std::vector<gamedata::Card> questions) {
        // The database object is local, so it is gone before open() loads the screen that reads
        // the file.
        core::Database db(engine_->dataFolder() + "/" + bankName);
        db.createTable<gamedata::Card>("perguntas");
        db.createTable<gamedata::Group>("grupos");
        // The level table has the same id and nome columns as the groups, so it reuses the Group
        // type. Its single row, id 1, is the level question() assigns.
        db.createTable<gamedata::Group>("niveis");
        for (auto g : groups) db.execute(platform::format("INSERT INTO grupos (id, nome) VALUES ({0}, '{1}')", g.id, g.nome));
        db.execute("INSERT INTO niveis (id, nome) VALUES (1, 'Basic')");
        for (auto& q : questions) db.insert("perguntas", q);
    }

    // A failed assertion leaves only this function, not the test that called it; a test that goes
    // on would then work with a null cards_.
    void open() {
        engine_->open("Quiz");
        cards_ = engine_->object("Quiz/Canvas").getComponent<Cards>();
        ASSERT_NE(cards_, nullptr);
    }

    platform::testing::TestEngine& t() { return *engine_; }
    platform::Engine& engine() { return engine_->engine(); }
    platform::MemoryPreferences& prefs() { return engine_->prefs(); }
    Cards& cards() { return *cards_; }
    localization::LocalizationManager& texts() { return *manager_; }
    std::string text(const std::string& key) { return manager_->GetLocalizedValue(key); }
    // Gives -1 for a key that was never written, which keeps it apart from a stored 0.
    std::int32_t pref(const char* key) { return prefs().getInt(key, -1); }

    // The path is taken from the live scene, so tests name an answer by its position and not by
    // the layout's object names.
    std::string path(int k) { return engine().screens().pathOf(*cards_->respostas[static_cast<std::size_t>(k)]->owner); }
    platform::GameObject& button(int k) { return *cards_->respostas[static_cast<std::size_t>(k)]->owner; }
    int rightIndex() { return cards_->card.correctIndex(); }
    // The neighbour of the right position, wrapping from the last shown answer to the first.
    int wrongIndex() { return (rightIndex() + 1) % gamedata::shownAnswers; }
    // The button image and the answer frame of position k.
    platform::Color buttonColour(int k) { return button(k).image->color; }
    platform::Color frameColour(int k) { return button(k).parent()->image->color; }
    bool markShown(int k, const std::string& sprite) {
        platform::GameObject* mark = button(k).child(cards_->markName);
        // False when the mark is missing, hidden, without a sprite or showing another one, so a
        // false result alone does not say which.
        return mark && mark->activeSelf() && mark->image->sprite && mark->image->sprite->name == sprite;
    }

    // The right position is looked up at the moment of the click, because it can differ from one
    // question to the next.
    bool answerRight() { return engine_->click(path(rightIndex())); }
    bool answerWrong() { return engine_->click(path(wrongIndex())); }
    // Answers and lets the pause run out.
    void rightThenNext() {
        // If the click fails, the function returns before any time is advanced.
        ASSERT_TRUE(answerRight());
        engine_->advance(pause);
    }
    void wrongThenNext() {
        ASSERT_TRUE(answerWrong());
        engine_->advance(pause);
    }

    platform::GameObject& object(const std::string& path) { return engine_->object("Quiz/Canvas/" + path); }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
    std::string label(const std::string& path) { return object(path).label->text; }
    std::vector<std::string> played() { return engine_->sound().played; }
    std::size_t playedCount(const std::string& clip) {
        // played() returns a copy, so it is kept in a local: calling it twice would pair the begin
        // of one vector with the end of another.
        auto p = played();
        return static_cast<std::size_t>(std::count(p.begin(), p.end(), clip));
    }

private:
    Options options_;
    std::unique_ptr<platform::testing::TestEngine> engine_;
    std::unique_ptr<localization::LocalizationManager> manager_;
    // Not owned: it points into the scene the engine holds, and stays null until open().
    Cards* cards_ = nullptr;
};

inline bool unique(const std::vector<std::int32_t>& ids) {
    // A set drops repeats, so {1, 2, 2} shrinks to two entries and compares unequal to three. An
    // empty list counts as unique.
    return std::set<std::int32_t>(ids.begin(), ids.end()).size() == ids.size();
}

}  // namespace quiz::testing
