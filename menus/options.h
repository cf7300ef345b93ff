#pragma once
// The controller of the two setup screens: topic groups with the live question count on
// "Grupos", difficulty on "ModoJogo", sound on both. Every choice goes to the preference
// store at once; the controller keeps nothing between screens.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/class_membership.h"
#include "gamedata/data_service_card.h"
#include "platform/scene/component.h"
#include "platform/scene/widgets.h"

namespace menus {

class Options : public platform::Component {
public:
    std::string typeName() const override { return "Options"; }
    void describe(platform::Fields& f) override;
    void start() override;

    void optionSound();
    // Flips the group's membership in the stored selection, whatever the toggle now shows.
    void optionGrupos(int id);
    void chancesFacil();
    void chancesNormal();
    void chancesDificil();
    void chancesTreinamento();
    void next();
    void begin();
    void countCards();
    void showNotice();
    void check();
    // "Leave class": the setup is the player's own again, and the screen shows it.
    void leaveClass();

    platform::Toggle* tSound = nullptr;
    std::vector<platform::Toggle*> tGrupos;
    platform::Toggle* tDificil = nullptr;
    platform::Toggle* tNormal = nullptr;
    platform::Toggle* tFacil = nullptr;
    platform::GameObject* gPanel = nullptr;
    platform::Label* count = nullptr;
    std::unique_ptr<gamedata::DataServiceCard> cards;
    platform::Toggle* toggle = nullptr;
    platform::Button* bNext = nullptr;
    platform::Color mainColor = platform::Color::white();
    // The Next button's label on mainColor, and its picture and label while nothing is chosen.
    platform::Color mainTextColor = platform::Color::white();
    platform::Color offColor = platform::Color::white();
    platform::Color offTextColor = platform::Color::black();
    // In a class: the bar that names the class and holds "Leave class", and what it replaces
    // (the hint of the screen); the training choice, which a class never has.
    platform::GameObject* classBar = nullptr;
    platform::Label* classLabel = nullptr;
    platform::GameObject* hint = nullptr;
    platform::Toggle* tTreinamento = nullptr;

private:
    void showClass();
    void makeGroupToggles();
    void showDifficulty();
    std::string storedSelection() const;

    std::optional<gamedata::ClassMembership> class_;
};

}  // namespace menus
