#pragma once
// The frame loop and the owner of every service, the screens and the tasks.
//
// Frame order: 1 apply queued screen requests (awake in layout order); 2 start new
// components; 3 input events to controls; 4 update(dt); 5 tasks whose wait is over;
// 6 render; 7 end-of-frame tasks and captures; 8 advance the clocks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/input.h"
#include "platform/runtime/screen_manager.h"
#include "platform/runtime/task_scheduler.h"
#include "platform/scene/component_registry.h"
#include "platform/services/device.h"
#include "platform/services/files.h"
#include "platform/services/http.h"
#include "platform/services/pictures.h"
#include "platform/services/preferences.h"
#include "platform/services/random.h"
#include "platform/services/sound.h"

namespace platform {

class DestroyedSet;

struct FrameTime {
    float time = 0.0f;       // seconds since launch at the start of the frame
    float deltaTime = 0.0f;  // duration of the current frame
    float fixedTime = 0.0f;  // advances in fixed steps
    std::uint64_t frameCount = 0;
};

inline constexpr float fixedStep = 0.02f;
inline constexpr float canvasWidth = 720.0f;
inline constexpr float canvasHeight = 1280.0f;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void draw(const std::vector<Screen*>& screens, float offsetX, float offsetY) = 0;
    // The pixels of the frame drawn last, at the output's size.
    virtual Picture readPixels() = 0;
    // The output's size in pixels; 0 by 0 where there is none.
    virtual void outputSize(int& width, int& height) const { width = height = 0; }
    virtual void present() {}
    // Another screen is about to load: what the renderer keeps for the one going can go now,
    // before the new one makes its own.
    virtual void screensChanging() {}
    // The keyboard's focus ring around a control, drawn over the scene; set before each draw.
    std::optional<Rect> focusRing;
};

struct EngineServices {
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<Files> files;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<Random> random;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<Pictures> pictures;
    std::unique_ptr<Device> device;
};

class Engine {
public:
    Engine(EngineServices services, const ComponentRegistry& registry);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine whose frame is running (the one made last); components and tasks reach
    // their services through it.
    static Engine& current();
    static bool hasCurrent();

    Preferences& preferences() { return *services_.preferences; }
    Files& files() { return *services_.files; }
    HttpClient& http() { return *services_.http; }
    Random& random() { return *services_.random; }
    Sound& sound() { return *services_.sound; }
    Pictures& pictures() { return *services_.pictures; }
    Device& device() { return *services_.device; }
    const ComponentRegistry& registry() const { return registry_; }
    ScreenManager& screens() { return screens_; }
    TaskScheduler& tasks() { return tasks_; }
    const FrameTime& time() const { return time_; }
    const InputState& input() const { return input_; }

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }

    void postInput(InputEvent event) { pending_.push_back(std::move(event)); }
    void frame(float dt);

    // Calls a component callback; an exception is logged and the frame goes on.
    void safely(Component& component, const char* what, const std::function<void()>& call);
    void awake(Component& component);
    // Tells every component that the application was paused (it lost the focus) or resumed.
    void applicationPause(bool paused);

    // Copies a template subtree under `parent`; its components wake at once and start
    // before their first frame.
    GameObject& instantiate(const GameObject& source, GameObject& parent);

    // Saves the next rendered frame as a PNG file.
    void captureNextFrame(std::string file, std::function<void(bool ok)> done = {});
    // The pixels of the last rendered frame (inside an end-of-frame task: this frame's).
    Sprite readScreen();

    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    // Places every object on the reference canvas (rects, fills, arrangements, scale).
    void layout();
    // The control that takes a pointer at this canvas point, or nullptr.
    GameObject* hitTest(float x, float y);
    GameObject* focusedInput() const { return focused_; }
    // The object on top at this point that takes the pointer, controls or not; with
    // `scrollers`, a scrolling list counts too (its gaps between rows are its own).
    GameObject* topmostAt(float x, float y, bool scrollers = false);

    // Keyboard focus: the controls Tab visits, in order (a layout's focusOrder first, then
    // reading order), on the screen as it stands; only what a pointer could reach is there.
    std::vector<GameObject*> focusOrder();
    // The control the focus ring is on, nullptr while none is shown.
    GameObject* keyboardFocus();
    // Moves the ring `step` controls along the order (wrapping); a first step from no focus
    // lands on the first control, or the last going back.
    void moveFocus(int step);
    // Puts the keyboard's focus on this control (a screen's main control, a dialog's safe
    // choice), with its ring shown or not, or takes it away with nullptr.
    void setKeyboardFocus(GameObject* control, bool ring = true);
    // The control the keyboard acts on, shown or covered, and whether its ring is shown.
    GameObject* focusTarget() const { return keyFocus_; }
    bool ringShown() const { return ringShown_; }
    // When the ring's control has been switched off while shown (a button pressed that has
    // nothing more to do), moves the ring on to the next control in reading order, or back to
    // the one before when none follows. Left alone, the ring comes back with the control.
    void passOnDisabledFocus();
    // Counts the screen changes (loads and unloads) so far.
    std::int64_t screenChanges() const { return screenChanges_; }
    // Path of the control the last pointer release pressed (empty when it pressed nothing).
    const std::string& lastPressed() const { return lastPressed_; }
    float shakeOffset() const;

private:
    void startComponents();
    void updateComponents(float dt);
    void handleInput();
    void pointerDown(float x, float y);
    void pointerUp(float x, float y);
    void pointerMove(float x, float y);
    void wheel(float x, float y, float amount);
    void focus(GameObject* input);
    void keyDown(const InputEvent& e);
    bool focusable(GameObject& o);
    void scrollIntoView(GameObject& o);
    void forgetDoomedControls(const DestroyedSet& gone);
    void advanceClocks(float dt);

    EngineServices services_;
    const ComponentRegistry& registry_;
    ScreenManager screens_;
    TaskScheduler tasks_;
    FrameTime time_;
    double clock_ = 0.0;       // seconds since launch, summed without float error
    double clockSlack_ = 0.0;  // how far the float frame times may have fallen short
    InputState input_;
    std::vector<InputEvent> pending_;
    Renderer* renderer_ = nullptr;

    GameObject* pressed_ = nullptr;
    GameObject* dragging_ = nullptr;  // a scrolling list taken by a drag
    GameObject* pressedList_ = nullptr;  // the scrolling list a press went down on
    GameObject* keyFocus_ = nullptr;  // the keyboard's control; also set by a press
    bool ringShown_ = false;          // the keyboard moved the focus since the last press
    std::int64_t screenChanges_ = 0;
    std::string lastPressed_;
    float pressX_ = 0.0f, pressY_ = 0.0f, lastY_ = 0.0f, lastX_ = 0.0f;
    GameObject* focused_ = nullptr;
    float shakeUntil_ = -1.0f;

    struct Capture {
        std::string file;
        std::function<void(bool)> done;
    };
    std::vector<Capture> captures_;
    bool quit_ = false;
};

}  // namespace platform
