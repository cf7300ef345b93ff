#pragma once
// Timed tasks: C++20 coroutines owned by the component that starts them. A task runs
// eagerly up to its first wait inside the call that starts it; the frame loop resumes it
// when its wait is over; it is destroyed, never resumed, when its component goes away.
//
//     Task Cards::wait() {
//         co_await seconds(1.0f);
//         CARD();
//     }
#include "platform/runtime/coroutine.h"
#include <memory>
#include <string>

#include "platform/services/http.h"

namespace platform {

class Component;

// The component whose callback, operation or task step is running: a task that names no
// owner of its own belongs to it, and dies with it like the component's own tasks.
Component* runningComponent();

class Task {
public:
    struct promise_type {
        Component* owner = nullptr;
        std::string ownerName;

        promise_type() : owner(runningComponent()) {}
        // A member coroutine of a component passes the component first: it becomes the owner.
        template <class Self, class... Args>
            requires std::is_base_of_v<Component, std::remove_cvref_t<Self>>
        explicit promise_type(Self& self, Args&&...) : owner(&self) {}

        Task get_return_object() { return Task{}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
};

using TaskHandle = std::coroutine_handle<Task::promise_type>;

enum class WakeKind { Seconds, NextFrame, EndOfFrame, Http };

// Registers a suspended task with the running engine's scheduler.
void scheduleTask(TaskHandle handle, WakeKind kind, float seconds, std::shared_ptr<const HttpResponse> http);

struct SecondsAwaiter {
    float delay;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TaskHandle h) const { scheduleTask(h, WakeKind::Seconds, delay, nullptr); }
    void await_resume() const noexcept {}
};

struct FrameAwaiter {
    WakeKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TaskHandle h) const { scheduleTask(h, kind, 0.0f, nullptr); }
    void await_resume() const noexcept {}
};

struct HttpAwaiter {
    std::shared_ptr<const HttpResponse> response;
    bool await_ready() const noexcept { return response->done; }
    void await_suspend(TaskHandle h) const { scheduleTask(h, WakeKind::Http, 0.0f, response); }
    const HttpResponse& await_resume() const noexcept { return *response; }
};

// Waits this many seconds on the game clock.
inline SecondsAwaiter seconds(float s) { return {s}; }
inline FrameAwaiter nextFrame() { return {WakeKind::NextFrame}; }
inline FrameAwaiter endOfFrame() { return {WakeKind::EndOfFrame}; }
// `co_await request(http().send(...))` gives the finished response.
inline HttpAwaiter request(std::shared_ptr<const HttpResponse> response) { return {std::move(response)}; }

}  // namespace platform
