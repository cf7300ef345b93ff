// A task that waits for an HTTP request wakes in the frame after the request completed, and
// never when its component is gone first.
#include <gtest/gtest.h>

#include "platform/runtime/task.h"
#include "platform/testing/test_engine.h"

namespace platform {
namespace {

class Fetcher : public Component {
public:
    std::string typeName() const override { return "Fetcher"; }
    // The coroutine passes its object first, so the Fetcher owns the task. The url is taken by
    // value because the task outlives the call, and a reference to the caller's temporary would
    // dangle after the wait.
    Task fetch(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        // Qualified because the local variable `request` hides the function of that name.
        const HttpResponse& reply = co_await platform::request(engine().http().send(request));
        results.push_back(reply.transportError ? "error: " + reply.error
                                               : std::to_string(reply.status) + " " + reply.body);
    }
    std::vector<std::string> results;
};

class TaskHttp : public ::testing::Test {
protected:
    TaskHttp() {
        registry.add<Fetcher>();
        game = std::make_unique<testing::TestEngine>(registry, testing::withScreens({"Net", "Empty"}));
        game->writeLayout("Net", {{"root", {{"name", "Canvas"}, {"components", {{{"type", "Fetcher"}}}}}}});
        game->writeLayout("Empty", {{"root", {{"name", "Canvas"}}}});
        game->open("Net");
    }
    Fetcher& fetcher() { return *game->object("Net/Canvas").getComponent<Fetcher>(); }

    ComponentRegistry registry;
    std::unique_ptr<testing::TestEngine> game;
};

TEST_F(TaskHttp, ResumesWithTheReplyOnceTheRequestCompletes) {
    // Requests are numbered in the order sent: "/a" is 0 and "/b" is 1. Both go out inside these
    // calls, as a task runs at once up to its first wait.
    fetcher().fetch("http://127.0.0.1:1/a");
    fetcher().fetch("http://127.0.0.1:1/b");
    game->frames(3);
    EXPECT_TRUE(fetcher().results.empty());
    // The later request finishes first, so results follow completion order, not the order of
    // sending.
    game->http().complete(1, 200, "second");
    game->frames(1);
    EXPECT_EQ(fetcher().results, (std::vector<std::string>{"200 second"}));
    // A failed request also counts as done: the task wakes and reads the error instead of a
    // status.
    game->http().fail(0, "connection refused");
    game->frames(1);
    EXPECT_EQ(fetcher().results, (std::vector<std::string>{"200 second", "error: connection refused"}));
}

TEST_F(TaskHttp, AReplyAfterTheScreenClosedWakesNothing) {
    fetcher().fetch("http://127.0.0.1:1/late");
    // Replacing the screen destroys the Fetcher and cancels its waiting task, hence no pending
    // entries.
    game->open("Empty");
    EXPECT_EQ(game->engine().tasks().pending(), 0u);
    game->http().complete(0, 200, "late");
    // Frames run after the late reply to show that nothing tries to resume the destroyed task.
    game->frames(2);
}

}  // namespace
}  // namespace platform
