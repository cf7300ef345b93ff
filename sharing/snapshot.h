#pragma once
// The developer's snapshot key: with the key turned on (the `--snapshots` option), pressing
// space saves a picture of the screen as the active screen's name and the fixed-step clock
// ("Quiz37.52.png", "Start5.png") in `snapshotFolder`. It sits on an object kept across
// screens, so it serves every screen. Space still presses the focused control as well.
#include <string>

#include "platform/scene/component.h"

namespace sharing {

class Snapshot : public platform::Component {
public:
    std::string typeName() const override { return "Snapshot"; }
    void describe(platform::Fields& f) override;
    void update(float dt) override;

    // The folder the pictures go to, ending with "/": the setting, or "snapshots/" in the
    // writable data folder.
    std::string folder();
    // The file name of a picture taken now.
    std::string fileName();
};

}  // namespace sharing
