#include "menus/options.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "menus/menu_texts.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/text/format.h"

namespace menus {

namespace keys = gamedata::keys;

namespace {
template <class T>
T& need(T* widget, const platform::Component& owner, const char* field) {
    if (!widget) throw std::runtime_error("Options on " + owner.object().path() + ": no " + field);
    return *widget;
}
}  // namespace

// Both screens show the sound toggle; the other fields belong to one screen or the other, so
// only the screen that uses them can ask for them (need()).
void Options::describe(platform::Fields& f) {
    f.field("tSound", tSound, platform::Required);
    f.field("tGrupos", tGrupos);
    f.field("tDificil", tDificil);
    f.field("tNormal", tNormal);
    f.field("tFacil", tFacil);
    f.field("gPanel", gPanel);
    f.field("count", count);
    f.readOnly("cards", [this] { return cards ? nlohmann::json(cards->path()) : nlohmann::json(); });
    f.field("toggle", toggle);
    f.field("bNext", bNext);
    f.field("mainColor", mainColor);
    f.field("mainTextColor", mainTextColor);
    f.field("offColor", offColor);
    f.field("offTextColor", offTextColor);
    f.field("classBar", classBar);
    f.field("classLabel", classLabel);
    f.field("hint", hint);
    f.field("tTreinamento", tTreinamento);
    f.readOnly("classCode", [this] { return class_ ? class_->code : std::string(); });
    f.operation("optionSound", [this] { optionSound(); });
    f.operation("optionGrupos", [this](const nlohmann::json& arg) { optionGrupos(platform::argInt(arg)); });
    f.operation("chancesFacil", [this] { chancesFacil(); });
    f.operation("chancesNormal", [this] { chancesNormal(); });
    f.operation("chancesDificil", [this] { chancesDificil(); });
    f.operation("chancesTreinamento", [this] { chancesTreinamento(); });
    f.operation("next", [this] { next(); });
    f.operation("begin", [this] { begin(); });
    f.operation("countCards", [this] { countCards(); });
    f.operation("check", [this] { check(); });
    f.operation("leaveClass", [this] { leaveClass(); });
}

std::string Options::storedSelection() const { return engine().preferences().getString(keys::Grupos, ""); }

void Options::start() {
    auto& prefs = engine().preferences();
    cards = std::make_unique<gamedata::DataServiceCard>(prefs.getString(keys::Database, ""));
    class_ = gamedata::joinedClass(prefs);
    if (class_) {
        cards->drawFrom(class_->settings);
        prefs.setInt(keys::Chances, class_->settings.chances);
    }
    showClass();
    tSound->setIsOn(prefs.getInt(keys::Som, gamedata::defaultSom) == gamedata::soundOn);
    platform::log::info(storedSelection());

    std::string screen = engine().screens().activeName();
    if (screen == screens::Grupos) {
        gamedata::ensureSelection(prefs);
        makeGroupToggles();
        check();
        countCards();
        showNotice();
    } else if (screen == screens::ModoJogo) {
        showDifficulty();
    }
}

// A match that came back here unplayed left a line saying why: it stands where the count
// stands, once.
void Options::showNotice() {
    auto& prefs = engine().preferences();
    if (!prefs.hasKey(keys::Notice)) return;
    std::string key = prefs.getString(keys::Notice, "");
    prefs.deleteKey(keys::Notice);
    if (count && localization::LocalizationManager::instance) count->text = localization::localized(key);
}

void Options::showClass() {
    if (classBar) classBar->setActive(class_.has_value());
    if (hint) hint->setActive(!class_);
    if (class_ && classLabel && localization::LocalizationManager::instance)
        classLabel->text = localization::localizedFormat(texts::classFixedKey, class_->name.empty() ? class_->code : class_->name);
}

void Options::leaveClass() {
    auto& prefs = engine().preferences();
    if (class_) platform::log::info(platform::format(texts::classLeft, class_->code));
    gamedata::leaveClass(prefs);
    prefs.setString(keys::Notice, texts::classLeftKey);
    // The same screen again, now with the player's own choices.
    engine().screens().loadScene(engine().screens().activeName());
}

void Options::makeGroupToggles() {
    // A class's topics are shown chosen and cannot be changed: only its groups are listed.
    std::vector<std::int32_t> selected =
        class_ ? class_->settings.groups : gamedata::selectedGroups(storedSelection());
    auto& templateToggle = need(toggle, *this, "toggle");
    auto& panel = need(gPanel, *this, "gPanel");
    if (!templateToggle.owner) throw std::runtime_error("Options: the template toggle has no object");
    for (const auto& group : cards->GetGroups()) {
        const bool chosen = std::find(selected.begin(), selected.end(), group.id) != selected.end();
        if (class_ && !chosen) continue;
        platform::GameObject& copy = engine().instantiate(*templateToggle.owner, panel);
        // The template waits hidden in the layout; its copies are the ones shown.
        copy.setActive(true);
        copy.setName(group.nome);
        if (platform::Label* name = platform::firstLabel(copy)) name->text = group.nome;
        copy.toggle->setIsOn(chosen);
        if (class_) {
            copy.toggle->interactable = false;
            tGrupos.push_back(copy.toggle.get());
            continue;
        }
        // Only now: setting the initial state must not touch the store.
        std::int32_t id = group.id;
        copy.toggle->onValueChanged.add([this, id] { optionGrupos(id); });
        tGrupos.push_back(copy.toggle.get());
    }
}

void Options::showDifficulty() {
    if (class_) {
        // The class's difficulty, fixed: no choice takes a click or the keyboard's focus.
        for (platform::Toggle* choice : {tDificil, tNormal, tFacil, tTreinamento})
            if (choice) choice->interactable = false;
    }
    switch (engine().preferences().getInt(keys::Chances, 0)) {
        case gamedata::chancesHard: need(tDificil, *this, "tDificil").setIsOn(true); break;
        case gamedata::chancesNormal: need(tNormal, *this, "tNormal").setIsOn(true); break;
        case gamedata::chancesEasy: need(tFacil, *this, "tFacil").setIsOn(true); break;
        default: break;  // training, and any other code, shows no choice
    }
}

void Options::optionSound() {
    engine().preferences().setInt(keys::Som, tSound->isOn ? gamedata::soundOn : 0);
}

void Options::optionGrupos(int id) {
    std::string changed = gamedata::changeSelection(storedSelection(), id);
    platform::log::info(nlohmann::json::parse(changed)[keys::Grupos].dump());
    platform::log::info(changed);
    engine().preferences().setString(keys::Grupos, changed);
    countCards();
    check();
}

void Options::chancesFacil() { engine().preferences().setInt(keys::Chances, gamedata::chancesEasy); }
void Options::chancesNormal() { engine().preferences().setInt(keys::Chances, gamedata::chancesNormal); }
void Options::chancesDificil() { engine().preferences().setInt(keys::Chances, gamedata::chancesHard); }
void Options::chancesTreinamento() { engine().preferences().setInt(keys::Chances, gamedata::chancesTraining); }

void Options::next() {
    if (class_ || !gamedata::noSelection(storedSelection())) {
        engine().screens().loadScene(screens::ModoJogo);
        return;
    }
    // Next with nothing chosen says why it does not go on, where the count stands.
    if (count && localization::LocalizationManager::instance) count->text = localization::localized(texts::chooseTopicKey);
}

void Options::begin() { engine().screens().loadScene(screens::Quiz); }

void Options::countCards() {
    std::size_t questions = 0;
    if (class_ && !class_->settings.questions.empty()) {
        // The class's own list: the questions of it this bank has.
        if (!cards) throw std::runtime_error("Options: the question bank is not open");
        questions = cards->countListed(class_->settings.questions);
    } else if (class_ || !gamedata::noSelection(storedSelection())) {
        if (!cards) throw std::runtime_error("Options: the question bank is not open");
        questions = cards->countCards();
    }
    // A screen without its label or started without the first screen shows no count and
    // goes on; the reset below waits for a count that was shown.
    if (!count) {
        platform::log::error(texts::noCountLabel);
        return;
    }
    if (!localization::LocalizationManager::instance) {
        platform::log::error(texts::noManager);
        return;
    }
    count->text = localization::localizedFormat(texts::questionsKey, questions);
    // A class's choice is the teacher's: it is never reset here.
    if (questions == 0 && !class_) {
        engine().preferences().setString(keys::Grupos, gamedata::emptySelection);
        check();
    }
}

void Options::check() {
    auto& next = need(bNext, *this, "bNext");
    if (!next.owner) throw std::runtime_error("Options: bNext has no object");
    bool empty = !class_ && gamedata::noSelection(storedSelection());
    // With nothing chosen it looks switched off, so that it does not invite a press.
    if (next.owner->image) next.owner->image->color = empty ? offColor : mainColor;
    if (platform::Label* label = platform::firstLabel(*next.owner)) label->color = empty ? offTextColor : mainTextColor;
}

}  // namespace menus
