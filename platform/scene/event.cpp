#include "platform/scene/event.h"

#include <algorithm>
#include <exception>

#include "platform/scene/game_object.h"
#include "platform/services/log.h"

namespace platform {

namespace {
BindingInvoker& invoker() {
    static BindingInvoker instance;
    return instance;
}
}  // namespace

void setBindingInvoker(BindingInvoker value) { invoker() = std::move(value); }

HandlerId Event::add(Handler handler) {
    HandlerId id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
}

void Event::remove(HandlerId id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void Event::removeAllHandlers() { handlers_.clear(); }

void Event::invoke(GameObject& source, const nlohmann::json& dynamicArg) const {
    // Copies, because a handler may change this very event (a shuffle rewires its buttons).
    auto bindings = bindings_;
    auto handlers = handlers_;
    for (const auto& binding : bindings) {
        if (invoker()) invoker()(source, binding, binding.arg.is_null() ? dynamicArg : binding.arg);
    }
    // A handler is game code: what it throws is logged, and the others and the frame go on.
    // The path is taken first, as a handler may take its own object away.
    const std::string where = handlers.empty() ? std::string() : source.path();
    for (const auto& entry : handlers) {
        try {
            entry.handler();
        } catch (const std::exception& e) {
            log::error("Exception in a handler of " + where + ": " + e.what());
        } catch (...) {
            log::error("Unknown exception in a handler of " + where);
        }
    }
}

}  // namespace platform
