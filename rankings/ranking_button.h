#pragma once
// The result panel's ranking button: after a won match whose result is still unsent it
// opens the send form over the panel ("Cadastro"); otherwise, with nothing to send, it
// opens the leaderboards ("Ranking").
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/widgets.h"

namespace rankings {

class RankingButton : public platform::Component {
public:
    std::string typeName() const override { return "RankingButton"; }
    void describe(platform::Fields& f) override;
    // Takes the button over: whatever the layout bound to it is dropped.
    void start() override;

    void open();

    platform::Button* button = nullptr;
    std::string sendScene = "Cadastro";
    std::string listScene = "Ranking";
};

}  // namespace rankings
