#include "platform/runtime/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/scene/layout_loader.h"
#include "platform/scene/references.h"
#include "platform/services/log.h"

namespace platform {

namespace {
Engine* currentEngine = nullptr;
// In the order they were made; they need not go in the reverse order.
std::vector<Engine*> liveEngines;

constexpr float shakeSeconds = 0.3f;
constexpr float shakeAmplitude = 12.0f;
constexpr float shakeFrequency = 40.0f;
constexpr double fixedStepSeconds = 0.02;  // fixedStep, as the decimal it stands for
}  // namespace

Engine::Engine(EngineServices services, const ComponentRegistry& registry)
    : services_(std::move(services)), registry_(registry), screens_(*this) {
    if (!services_.random) services_.random = std::make_unique<Random>();
    if (!services_.sound) services_.sound = std::make_unique<SoundRecorder>();
    if (!services_.device) services_.device = std::make_unique<DeviceRecorder>();
    if (!services_.pictures) services_.pictures = std::make_unique<MemoryPictures>();
    if (!services_.files) throw std::invalid_argument("the engine needs a files service");
    if (!services_.preferences) throw std::invalid_argument("the engine needs a preference store");
    if (!services_.http) throw std::invalid_argument("the engine needs an HTTP client");
    services_.device->onVibrate = [this] { shakeUntil_ = time_.time + shakeSeconds; };
    liveEngines.push_back(this);
    currentEngine = this;
    // Shared by every engine alive, so it reaches them through the one whose frame runs.
    setBindingInvoker([](GameObject& source, const EventBinding& binding, const nlohmann::json& arg) {
        Screen* screen = source.screen();
        GameObject* target = screen ? screen->find(binding.object) : nullptr;
        Component* component = target ? target->getComponent(binding.component) : nullptr;
        if (!component) {
            log::error("Binding of " + source.path() + " finds no " + binding.component + " at " + binding.object);
            return;
        }
        current().safely(*component, binding.call.c_str(), [&] { callOperation(*component, binding.call, arg); });
    });
}

Engine::~Engine() {
    // Components may reach the engine while they go.
    currentEngine = this;
    screens_.unloadAll();
    tasks_.cancelAll();
    std::erase(liveEngines, this);
    currentEngine = liveEngines.empty() ? nullptr : liveEngines.back();
    if (!currentEngine) setBindingInvoker({});
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no engine is running");
    return *currentEngine;
}

bool Engine::hasCurrent() { return currentEngine != nullptr; }

void Engine::safely(Component& component, const char* what, const std::function<void()>& call) {
    TaskScheduler::RunningScope scope(tasks_, &component);
    try {
        call();
    } catch (const std::exception& e) {
        log::error("Exception in " + component.typeName() + "." + what + ": " + e.what());
    } catch (...) {
        log::error("Unknown exception in " + component.typeName() + "." + what);
    }
}

void Engine::awake(Component& component) {
    safely(component, "awake", [&] { component.awake(); });
}

GameObject& Engine::instantiate(const GameObject& source, GameObject& parent) {
    std::vector<Component*> created;
    auto copy = cloneObject(source, registry_, created);
    GameObject& placed = parent.addChild(std::move(copy));
    for (Component* c : created) awake(*c);
    return placed;
}

void Engine::startComponents() {
    // Collect first: a start() may create objects; they start next frame.
    std::vector<Component*> starting;
    for (Screen* s : screens_.screens())
        for (const auto& root : s->roots)
            forEachObject(*root, [&](GameObject& o) {
                if (!o.activeInHierarchy()) return;
                for (const auto& c : o.components())
                    if (!c->started()) starting.push_back(c.get());
            });
    for (Component* c : starting) {
        c->markStarted();
        safely(*c, "start", [c] { c->start(); });
    }
}

void Engine::applicationPause(bool paused) {
    // Collect first: a component may add or remove objects while it hears of the pause.
    std::vector<Component*> all;
    for (Screen* s : screens_.screens())
        for (const auto& root : s->roots)
            forEachObject(*root, [&](GameObject& o) {
                for (const auto& c : o.components()) all.push_back(c.get());
            });
    for (Component* c : all) safely(*c, "applicationPause", [c, paused] { c->applicationPause(paused); });
}

void Engine::updateComponents(float dt) {
    std::vector<Component*> running;
    for (Screen* s : screens_.screens())
        for (const auto& root : s->roots)
            forEachObject(*root, [&](GameObject& o) {
                if (!o.activeInHierarchy()) return;
                for (const auto& c : o.components())
                    if (c->started()) running.push_back(c.get());
            });
    for (Component* c : running) safely(*c, "update", [c, dt] { c->update(dt); });
}

void Engine::frame(float dt) {
    Engine* outer = currentEngine;
    currentEngine = this;
    time_.deltaTime = dt;
    input_.beginFrame();
    tasks_.beginFrame(time_.frameCount);

    if (screens_.hasRequests()) {
        // A screen change ends an edit while the input is still there to be told, and a
        // press or drag that may have lost its control.
        focus(nullptr);
        pressed_ = dragging_ = pressedList_ = keyFocus_ = nullptr;
        if (renderer_) renderer_->screensChanging();
        screens_.applyRequests();
        ++screenChanges_;
    }
    startComponents();
    layout();
    handleInput();
    updateComponents(dt);
    http().pump();
    tasks_.runDue(time_.time, time_.frameCount);
    layout();
    if (renderer_) {
        GameObject* ring = keyboardFocus();
        renderer_->focusRing = ring ? std::optional<Rect>(ring->worldRect) : std::nullopt;
        renderer_->draw(screens_.screens(), shakeOffset(), 0.0f);
    }
    tasks_.runEndOfFrame();
    if (!captures_.empty()) {
        auto captures = std::move(captures_);
        captures_.clear();
        Picture pixels = renderer_ ? renderer_->readPixels() : Picture{};
        for (auto& c : captures) {
            bool ok = pixels.width > 0 && savePng(pixels, c.file);
            if (!renderer_) log::error("Cannot capture " + c.file + ": nothing is rendered");
            if (!c.done) continue;
            // The callback is game code, like a handler: what it throws is logged.
            try {
                c.done(ok);
            } catch (const std::exception& e) {
                log::error("Exception after capturing " + c.file + ": " + e.what());
            } catch (...) {
                log::error("Unknown exception after capturing " + c.file);
            }
        }
    }
    screens_.collectDestroyed([this](const DestroyedSet& gone) { forgetDoomedControls(gone); });

    if (services_.device && services_.device->quitRequested()) quit_ = true;
    advanceClocks(dt);
    currentEngine = outer ? outer : this;
}

// The clocks are summed in double: a float sum of 1/60 s frames falls a fixed step behind
// within two seconds and seconds behind within the hour. Each frame time is a float, off
// from the time meant by up to half its last digit; the slack owns up to that, so a clock
// that has run whole steps is never counted one short.
void Engine::advanceClocks(float dt) {
    double step = dt > 0.0f ? dt : 0.0f;
    clock_ += step;
    clockSlack_ += (std::nextafter(static_cast<float>(step), std::numeric_limits<float>::infinity()) - step) / 2;
    time_.time = static_cast<float>(clock_);
    time_.frameCount += 1;
    // The step count times the step in decimal: 37.52 reads 37.52, never 37.519997.
    double steps = std::floor((clock_ + clockSlack_) / fixedStepSeconds);
    time_.fixedTime = static_cast<float>(steps * fixedStepSeconds);
}

// The controls the input step holds, cleared with every other reference into what goes.
void Engine::forgetDoomedControls(const DestroyedSet& gone) {
    pressed_ = gone(pressed_);
    dragging_ = gone(dragging_);
    focused_ = gone(focused_);
    pressedList_ = gone(pressedList_);
    keyFocus_ = gone(keyFocus_);
}

float Engine::shakeOffset() const {
    if (time_.time >= shakeUntil_) return 0.0f;
    return shakeAmplitude * std::sin(time_.time * shakeFrequency);
}

void Engine::captureNextFrame(std::string file, std::function<void(bool)> done) {
    captures_.push_back({std::move(file), std::move(done)});
}

Sprite Engine::readScreen() {
    if (!renderer_) return nullptr;
    auto picture = std::make_shared<Picture>(renderer_->readPixels());
    picture->name = "screen";
    return picture;
}

}  // namespace platform
