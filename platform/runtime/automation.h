#pragma once
// The automation protocol: one JSON command in, one JSON reply out. It drives a real engine
// headless and reads the scene tree, the components' described fields and the recorders.
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/runtime/engine.h"
#include "platform/services/log.h"

namespace platform {

struct AutomationParts {
    Engine& engine;
    MemoryLog& log;
    DeviceRecorder* device = nullptr;
    SoundRecorder* sound = nullptr;
    std::vector<std::string>* played = nullptr;  // the sound service's list when it is not a recorder
    float dt = 1.0f / 60.0f;
    float timeout = 30.0f;  // longest an "idle" may wait, seconds on the wall clock (and of frames)
};

class Automation {
public:
    explicit Automation(AutomationParts parts);
    // Always answers with "ok"; a bad command answers "ok": false and an "error" text.
    nlohmann::json handle(const nlohmann::json& command);
    nlohmann::json handleLine(const std::string& line);
    bool quitting() const { return quit_; }

    // Reading the scene for replies.
    static nlohmann::json describeObject(const ScreenManager& screens, GameObject& object);
    static nlohmann::json describeComponent(const ScreenManager& screens, Component& component);

private:
    nlohmann::json run(const std::string& cmd, const nlohmann::json& c);
    void frames(int n);
    // Frames until no request is in flight; returns before `timeout` seconds have passed on the
    // wall clock only when none is.
    void idle(double timeout);
    GameObject& object(const nlohmann::json& c);
    void settle();
    // The centre of what shows of the object (its centre when nothing shows).
    std::pair<float, float> visibleCentre(GameObject& o, const std::string& path);
    // The object's centre, or an error naming what a pointer there would hit instead.
    std::pair<float, float> reachable(GameObject& o, const std::string& path);

    AutomationParts parts_;
    bool quit_ = false;
    bool started_ = false;
};

}  // namespace platform
