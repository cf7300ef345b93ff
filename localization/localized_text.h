#pragma once
// Puts the localized text for a fixed key into the label it sits on, once, when it starts.
#include "platform/scene/component.h"

namespace localization {

class LocalizedText : public platform::Component {
public:
    std::string typeName() const override { return "LocalizedText"; }
    void describe(platform::Fields& f) override { f.field("key", key); }
    void start() override;

    std::string key;
};

// Shows one of three pictures on the image it sits on, picked by the stored language.
class LocalizedImage : public platform::Component {
public:
    std::string typeName() const override { return "LocalizedImage"; }
    void describe(platform::Fields& f) override;
    void start() override;

    platform::Sprite texEN;
    platform::Sprite texPT;
    platform::Sprite texSP;
};

}  // namespace localization
