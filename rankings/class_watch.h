#pragma once
// Keeps the player's class up to date with the server: on the title screen and the setup
// screens it asks the server about the joined class when the screen starts. A class the
// server says is closed or gone is left (the topic screen says so once); one whose teacher
// changed its settings takes the new ones. Without an answer the class stays as it was, and
// matches are played under the settings the game has. On the title screen it also names the
// class on the entry button and takes a class link's code to the joining screen.
#include <optional>
#include <string>

#include "gamedata/class_membership.h"
#include "platform/runtime/task.h"
#include "platform/scene/component.h"
#include "platform/scene/widgets.h"
#include "rankings/class_check.h"

namespace platform {
class Preferences;
}

namespace rankings {

enum class ClassNews { Same, Changed, Gone };
// What a server's answer about the joined class means for it; a Gone class has been left,
// a Changed one holds the new name and settings. An answer without one (no connection, an
// older server) changes nothing.
ClassNews applyClassAnswer(platform::Preferences& prefs, const gamedata::ClassMembership& joined,
                           const ClassAnswer& answer);

class ClassWatch : public platform::Component {
public:
    std::string typeName() const override { return "ClassWatch"; }
    void describe(platform::Fields& f) override;
    void start() override;
    // The entry's label is named once every component of the screen has started, after the
    // label's own text.
    void update(float dt) override;

    // The entry button's label on the title screen (optional).
    platform::Label* entryLabel = nullptr;

private:
    platform::Task check(gamedata::ClassMembership joined);
    void showEntry();
    bool checking_ = false;
    bool entryShown_ = false;
};

}  // namespace rankings
