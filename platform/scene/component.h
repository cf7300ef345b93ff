#pragma once
// The base of every game component. The engine calls awake() when the object is created,
// start() before its first frame, update(dt) every frame and applicationPause() when the
// application is paused or resumed. Exceptions thrown from any of them are logged by the
// engine and the screen runs on.
#include <string>

#include "platform/scene/fields.h"

namespace platform {

class GameObject;
class Engine;

class Component {
public:
    virtual ~Component();

    // The name the layout uses for this type, e.g. "Cards".
    virtual std::string typeName() const = 0;
    virtual void describe(Fields&) {}

    virtual void awake() {}
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void applicationPause(bool /*paused*/) {}

    GameObject& object() const { return *object_; }
    Engine& engine() const;

    bool started() const { return started_; }
    void markStarted() { started_ = true; }
    void attach(GameObject& object) { object_ = &object; }

private:
    GameObject* object_ = nullptr;
    bool started_ = false;
};

}  // namespace platform
