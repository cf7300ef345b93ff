#include "platform/runtime/task_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/runtime/engine.h"
#include "platform/scene/component.h"
#include "platform/services/log.h"

namespace platform {

void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("Exception in task of ") + (owner ? owner->typeName() : "engine") + ": " + e.what());
    } catch (...) {
        log::error(std::string("Unknown exception in task of ") + (owner ? owner->typeName() : "engine"));
    }
}

Component* runningComponent() { return Engine::hasCurrent() ? Engine::current().tasks().running() : nullptr; }

void scheduleTask(TaskHandle handle, WakeKind kind, float delay, std::shared_ptr<const HttpResponse> http) {
    Engine& engine = Engine::current();
    engine.tasks().add(handle, kind, engine.time().time + delay, std::move(http));
}

TaskScheduler::~TaskScheduler() { cancelAll(); }

void TaskScheduler::add(TaskHandle handle, WakeKind kind, float wakeTime, std::shared_ptr<const HttpResponse> http) {
    entries_.push_back({nextId_++, handle, kind, wakeTime, frame_, std::move(http)});
}

// Resumes the entries that are ready, one at a time: a resumed task may add tasks, or destroy
// a component whose tasks are then cancelled and must not run.
template <class Ready>
void TaskScheduler::resumeWhere(Ready ready) {
    std::vector<std::uint64_t> due;
    for (const auto& e : entries_)
        if (ready(e)) due.push_back(e.id);
    for (auto id : due) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) continue;
        TaskHandle handle = it->handle;
        entries_.erase(it);
        RunningScope scope(*this, handle.promise().owner);
        handle.resume();  // unhandled_exception() logs what a task throws
    }
}

void TaskScheduler::runDue(float now, std::uint64_t frame) {
    frame_ = frame;
    resumeWhere([&](const Entry& e) {
        switch (e.kind) {
            case WakeKind::Seconds: return now >= e.wakeTime;
            case WakeKind::NextFrame: return e.frame < frame;
            case WakeKind::Http: return e.http->done;
            case WakeKind::EndOfFrame: return false;
        }
        return false;
    });
}

void TaskScheduler::runEndOfFrame() {
    resumeWhere([](const Entry& e) { return e.kind == WakeKind::EndOfFrame; });
}

// A task's frame is destroyed only once it is out of the list: what the frame held may
// be a component whose own tasks are cancelled, or a task started, on the way.
void TaskScheduler::cancelOwner(const Component* owner) {
    std::vector<TaskHandle> doomed;
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.handle.promise().owner != owner) return false;
        doomed.push_back(e.handle);
        return true;
    });
    for (TaskHandle h : doomed) h.destroy();
}

void TaskScheduler::cancelAll() {
    while (!entries_.empty()) {
        auto doomed = std::move(entries_);
        entries_.clear();
        for (auto& e : doomed) e.handle.destroy();
    }
}

}  // namespace platform
