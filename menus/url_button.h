#pragma once
// A button that opens a web address in the system's browser: its own, or with `rankingBoard`
// the leaderboard page of the ranking server the game is set to.
#include <string>

#include "platform/scene/component.h"

namespace menus {

class UrlButton : public platform::Component {
public:
    std::string typeName() const override { return "UrlButton"; }
    void describe(platform::Fields& f) override {
        f.field("url", url);
        f.field("rankingBoard", rankingBoard);
    }
    void start() override;
    std::string address() const;

    std::string url;
    bool rankingBoard = false;
};

}  // namespace menus
