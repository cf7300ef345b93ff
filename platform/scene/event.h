#pragma once
// A control's event: the bindings written in the layout plus the handlers code adds.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class GameObject;

// One layout binding: call an operation of a component on an object of the same screen.
struct EventBinding {
    std::string object;     // path within the screen, e.g. "Canvas/Answers"
    std::string component;  // component type name
    std::string call;       // operation name
    nlohmann::json arg;     // null when the layout gives no argument
};

using HandlerId = std::uint64_t;

class Event {
public:
    using Handler = std::function<void()>;

    HandlerId add(Handler handler);
    void remove(HandlerId id);
    // Drops the handlers added by code; layout bindings stay.
    void removeAllHandlers();

    const std::vector<EventBinding>& bindings() const { return bindings_; }
    void setBindings(std::vector<EventBinding> bindings) { bindings_ = std::move(bindings); }
    std::size_t handlerCount() const { return handlers_.size(); }

    // Runs the layout bindings (through the invoker the screen installs), then code handlers.
    // `dynamicArg` is given to bindings without an argument of their own (a toggle's value).
    void invoke(GameObject& source, const nlohmann::json& dynamicArg = nullptr) const;

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    std::vector<EventBinding> bindings_;
    std::vector<Entry> handlers_;
    HandlerId nextId_ = 1;
};

// How a binding reaches its component; installed by the screen system.
using BindingInvoker = std::function<void(GameObject& source, const EventBinding&, const nlohmann::json& arg)>;
void setBindingInvoker(BindingInvoker invoker);

}  // namespace platform
