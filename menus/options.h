#pragma once
// The controller of the two setup screens: topic groups with the live question count on
// "Grupos", difficulty on "ModoJogo", sound on both. Every choice goes to the preference
// store at once; the controller keeps nothing between screens.
#include <memory>
#include <string>
#include <vector>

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

private:
    void makeGroupToggles();
    void showDifficulty();
    std::string storedSelection() const;
};

}  // namespace menus
