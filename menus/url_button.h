#pragma once
// A button that opens a web address in the system's browser.
#include <string>

#include "platform/scene/component.h"

namespace menus {

class UrlButton : public platform::Component {
public:
    std::string typeName() const override { return "UrlButton"; }
    void describe(platform::Fields& f) override { f.field("url", url); }
    void start() override;

    std::string url;
};

}  // namespace menus
