#pragma once
// The screen "Turma": joining a class before the match. The student types the class code, or
// the short address the class board shows (which also names the class's server); the game
// asks that server about the class, and once it is known and open it shows the class's name,
// topics and difficulty, with Play and "Leave class". A class link's code ("ClassInvite") is
// joined as soon as the screen opens.
#include <memory>
#include <optional>
#include <string>

#include "gamedata/class_membership.h"
#include "platform/runtime/task.h"
#include "platform/scene/component.h"
#include "platform/scene/widgets.h"
#include "rankings/class_check.h"

namespace rankings {

class ClassJoin : public platform::Component {
public:
    std::string typeName() const override { return "ClassJoin"; }
    void describe(platform::Fields& f) override;
    void start() override;

    void join();
    void leave();
    void play();

    platform::TextInput* input = nullptr;
    platform::Label* status = nullptr;
    // Shown while the player is in no class, and once a class has been joined.
    platform::GameObject* joinPanel = nullptr;
    platform::GameObject* classPanel = nullptr;
    platform::Label* nameLabel = nullptr;
    platform::Label* detailsLabel = nullptr;
    // Where the focus goes once the class is joined (optional).
    platform::GameObject* playControl = nullptr;

private:
    platform::Task ask(ClassAddress address, int attempt);
    void show();
    void say(const char* key, const std::string& value = {});
    std::string details(const gamedata::ClassMembership& joined) const;

    int attempt_ = 0;  // an answer to an older attempt is dropped
    bool asking_ = false;
};

}  // namespace rankings
