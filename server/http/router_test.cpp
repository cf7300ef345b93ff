/*
 * Runs requests through a real Router without a network and compares status, headers and body.
 * sampleRouter supplies an immediate, a deferred, a path-tested and a throwing route, and answer
 * turns one method and target into the response they give. Tests that need hooks add them to their
 * own copy of that router.
 */
#include "server/http/router.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace server {
namespace {

HttpResponse answer(const Router& router, const std::string& method, const std::string& path) {
    HttpRequest request;
    request.method = method;
    request.target = path;
    // Fills the path the router looks up and the query the handlers read from the target, so it
    // must come after the target is set and before dispatch.
    splitTarget(request);
    HttpResponse response;
    int replies = 0;
    // Captures locals by reference, which holds only because the sample routes answer before
    // dispatch returns. A route that answered later would write to variables that are gone.
    router.dispatch(request, [&](HttpResponse r) {
        response = std::move(r);
        ++replies;
    });
    // Catches both a missing answer and a double one, which the returned response alone would not
    // show.
    EXPECT_EQ(replies, 1) << method << " " << path;
    return response;
}

Router sampleRouter() {
    Router router;
    // Echoes the query, so a test can tell from the body that the query was split off the path.
    router.add("GET", "/board", [](const HttpRequest& req, HttpResponse& res) { res.setContent(200, req.query, "x"); });
    // Answers through the reply within the call, which covers the deferred form without needing a
    // thread.
    router.addDeferred("POST", "/board", [](const HttpRequest&, const Router::Reply& reply) {
        HttpResponse res;
        res.status = 201;
        reply(std::move(res));
    });
    router.addMatching("GET", [](std::string_view path) { return path.starts_with("/class/"); },
                       [](const HttpRequest& req, HttpResponse& res) { res.setContent(200, req.path, "x"); });
    router.add("GET", "/broken", [](const HttpRequest&, HttpResponse&) -> void { throw std::runtime_error("no"); });
    return router;
}

TEST(Router, RoutesByMethodAndExactPath) {
    const Router router = sampleRouter();
    struct Case {
        const char* method;
        const char* target;
        int status;
        const char* body;
    };
    // Lookup is exact: a trailing slash or another letter case gives 404. "/classes" fails the
    // prefix test because it lacks the slash after "/class". HEAD on "/class/AB12" shows that the
    // router itself keeps the body the GET handler wrote.
    const Case cases[] = {
        {"GET", "/board?page=2#top", 200, "page=2"},
        {"HEAD", "/board", 200, ""},
        {"POST", "/board", 201, ""},
        {"GET", "http://example.org/board?a=1", 200, "a=1"},
        {"GET", "/board/", 404, ""},
        {"GET", "/Board", 404, ""},
        {"GET", "/broken", 500, ""},
        {"GET", "/class/AB12?x=1", 200, "/class/AB12"},
        {"HEAD", "/class/AB12", 200, "/class/AB12"},
        {"POST", "/class/AB12", 405, ""},
        {"GET", "/classes", 404, ""},
    };
    for (const auto& c : cases) {
        HttpResponse res = answer(router, c.method, c.target);
        EXPECT_EQ(res.status, c.status) << c.method << " " << c.target;
        EXPECT_EQ(res.body, c.body) << c.method << " " << c.target;
    }
}

TEST(Router, OtherMethodsOfAKnownPathAre405WithAllow) {
    Router router = sampleRouter();
    // Sets only the body, so the 405 and the Allow header checked below must come from the router.
    router.setMethodNotAllowed([](const HttpRequest&, HttpResponse& res) { res.body = "nope"; });
    for (const char* method : {"TRACE", "PUT", "DELETE", "OPTIONS"}) {
        HttpResponse res = answer(router, method, "/board");
        EXPECT_EQ(res.status, 405) << method;
        EXPECT_EQ(res.body, "nope");
        // Stops the test here if the header is missing, since the next line reads the first
        // element.
        ASSERT_EQ(res.headers.size(), 1u);
        EXPECT_EQ(res.headers[0].second, "GET, HEAD, POST");
    }
}

TEST(Router, FallbackAndExceptionHandlerFillTheirReplies) {
    Router router = sampleRouter();
    router.setFallback([](const HttpRequest& req, HttpResponse& res) { res.setContent(404, "no " + req.path, "x"); });
    // Replaces the preset 500 with 503, which proves that the hook has the last word on the
    // status.
    router.setExceptionHandler([](const std::exception_ptr&, HttpResponse& res) { res.setContent(503, "later", "x"); });
    EXPECT_EQ(answer(router, "POST", "/elsewhere").body, "no /elsewhere");
    HttpResponse broken = answer(router, "GET", "/broken");
    EXPECT_EQ(broken.status, 503);
    EXPECT_EQ(broken.body, "later");
}

}  // namespace
}  // namespace server
