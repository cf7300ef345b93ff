#pragma once
// Keeps the suspended tasks and resumes them at their point of the frame.
#include <vector>

#include "platform/runtime/task.h"

namespace platform {

class TaskScheduler {
public:
    ~TaskScheduler();

    // Called first thing in a frame: a task that waits for the next frame from anywhere in
    // this one (awake, start, update, a handler) wakes in the frame after it.
    void beginFrame(std::uint64_t frame) { frame_ = frame; }
    void add(TaskHandle handle, WakeKind kind, float wakeTime, std::shared_ptr<const HttpResponse> http);
    // Resumes the tasks whose seconds are over, those waiting for the next frame (from an
    // earlier frame) and those whose HTTP request completed.
    void runDue(float now, std::uint64_t frame);
    void runEndOfFrame();
    // Destroys every task of a component without resuming it.
    void cancelOwner(const Component* owner);
    void cancelAll();

    std::size_t pending() const { return entries_.size(); }

    // The component on whose behalf the engine runs code right now; nullptr for the engine.
    Component* running() const { return running_; }
    // Marks whose code runs for as long as it lives.
    class RunningScope {
    public:
        RunningScope(TaskScheduler& tasks, Component* component) : tasks_(tasks), outer_(tasks.running_) {
            tasks.running_ = component;
        }
        ~RunningScope() { tasks_.running_ = outer_; }
        RunningScope(const RunningScope&) = delete;
        RunningScope& operator=(const RunningScope&) = delete;

    private:
        TaskScheduler& tasks_;
        Component* outer_;
    };
    std::uint64_t currentFrame() const { return frame_; }

private:
    struct Entry {
        std::uint64_t id;
        TaskHandle handle;
        WakeKind kind;
        float wakeTime;
        std::uint64_t frame;
        std::shared_ptr<const HttpResponse> http;
    };
    template <class Ready>
    void resumeWhere(Ready ready);

    std::vector<Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t nextId_ = 1;
    Component* running_ = nullptr;
};

}  // namespace platform
