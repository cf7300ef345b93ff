// What the game reads from the ranking server's replies and what it makes of a POST's answer.
#include <gtest/gtest.h>

#include "rankings/ranking_client.h"

namespace rankings {
namespace {

// Builds a finished reply without a network. Headers stay empty, so a test that needs one adds it
// afterwards.
platform::HttpResponse reply(long status, std::string body, bool transportError = false) {
    platform::HttpResponse r;
    r.done = true;
    r.status = status;
    r.body = std::move(body);
    r.transportError = transportError;
    return r;
}

// The three records cover plain values, then null, text and absent members, then fractions and
// overflow. "extra" and "total" are there to be ignored, since readPage asks only for the names in
// the record's layout.
TEST(PageReply, ReadsRecordsByMemberName) {
    auto page = readPage(reply(200, R"({"Fusewick":[
        {"id":1,"user":"Ana","institute":"Liceu","country":"Chile","Score":125,"Time":9050,"Dificulty":1,"ratio":"20/23","extra":true},
        {"user":null,"Score":"77","Time":"12.9","Dificulty":"x"},
        {"Score":2.9e3,"Time":-4.7,"Dificulty":9e20}],"total":3})"));
    // Asserted rather than expected: the lines below dereference the page and index three records.
    ASSERT_TRUE(page);
    ASSERT_EQ(page->size(), 3u);
    const Ranking& a = (*page)[0];
    EXPECT_EQ(a.user, "Ana");
    EXPECT_EQ(a.institute, "Liceu");
    EXPECT_EQ(a.country, "Chile");
    EXPECT_EQ(a.Score, 125);
    EXPECT_EQ(a.Time, 9050);
    EXPECT_EQ(a.Dificulty, 1);
    EXPECT_EQ(a.ratio, "20/23");
    EXPECT_EQ(a.id, 0) << "the server's id is not the copy's";
    // A null user and an absent ratio both end as empty text. The numeric strings are parsed,
    // "12.9" losing its fraction, while "x" is no number and gives 0.
    const Ranking& b = (*page)[1];
    EXPECT_EQ(b.user, "");
    EXPECT_EQ(b.ratio, "");
    EXPECT_EQ(b.Score, 77);
    EXPECT_EQ(b.Time, 12);
    EXPECT_EQ(b.Dificulty, 0);
    const Ranking& c = (*page)[2];
    EXPECT_EQ(c.Score, 2900);
    // Truncation goes toward zero: -4.7 becomes -4, where rounding down would give -5.
    EXPECT_EQ(c.Time, -4);
    EXPECT_EQ(c.Dificulty, 0) << "out of 32 bits";
}

// The cases stop at different checks of readPage: transport flag, status range, error marks,
// parsing, and the shape of the object, its array and its elements.
TEST(PageReply, WhatIsNoPageIsNothing) {
    struct Case {
        const char* what;
        platform::HttpResponse r;
    };
    // The case with the phrase is well-formed JSON of the right shape; it is refused because the
    // marks are searched in the raw body before parsing, wherever they stand.
    const Case cases[] = {
        {"empty body", reply(200, "")},
        {"cut body", reply(200, R"({"Fusewick":[{"user":"Ana")")},
        {"no Fusewick", reply(200, R"({"records":[]})")},
        {"Fusewick no array", reply(200, R"({"Fusewick":{"user":"Ana"}})")},
        {"element no object", reply(200, R"({"Fusewick":[1]})")},
        {"array at the top", reply(200, R"([{"Fusewick":[]}])")},
        {"error page", reply(200, "<html><body>Bad gateway</body></html>")},
        {"not found", reply(404, R"({"error":"Not found"})")},
        {"text with the phrase", reply(200, R"({"Fusewick":[{"user":"Not found"}]})")},
        {"server error", reply(500, R"({"Fusewick":[]})")},
        {"no answer", reply(0, "", true)},
    };
    for (const auto& c : cases) EXPECT_FALSE(readPage(c.r)) << c.what;
    // An empty board is still a page: the optional holds an empty list, which a caller can tell
    // from a reply that could not be read.
    auto empty = readPage(reply(200, R"({"Fusewick":[]})"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

// Only the server's own replies settle a result: its 201 with the new id, or its JSON error
// with a 400, 413 or 422. A portal's page, a filter's 403 or a proxy's 404 leave it waiting.
TEST(PostAnswer, OnlyTheServersOwnStoreOrRefusalSettlesAResult) {
    // classify does not search for error marks; this page fails because it is not JSON, so the
    // capital letters make no difference here.
    constexpr const char* portal = "<!DOCTYPE html><HTML><body>Sign in to the school network</body></HTML>";
    struct Case {
        const char* what;
        long status;
        const char* body;
        bool transportError;
        PostOutcome outcome;
    };
    // Status and body must both fit. A 200 with an id is not the server's 201, and a 403, 404, 429
    // or 503 stays open even with a JSON error, because those statuses are not among the final
    // refusals. The last case shows the transport flag outweighing a perfect 201.
    const Case cases[] = {
        {"stored", 201, R"({"id":7})", false, PostOutcome::Stored},
        {"201 with the body cut", 201, R"({"id")", false, PostOutcome::Retry},
        {"201 without a body", 201, "", false, PostOutcome::Retry},
        {"201 without an id", 201, R"({"ok":true})", false, PostOutcome::Retry},
        {"201 from a portal", 201, portal, false, PostOutcome::Retry},
        {"captive portal 200", 200, portal, false, PostOutcome::Retry},
        {"200 with an id", 200, R"({"id":7})", false, PostOutcome::Retry},
        {"204", 204, "", false, PostOutcome::Retry},
        {"a field refused", 422, R"({"error":"Score is too high","field":"Score"})", false, PostOutcome::Refused},
        {"a bad form", 400, R"({"error":"user is given twice"})", false, PostOutcome::Refused},
        {"too large", 413, R"({"error":"the body is over 8 KiB"})", false, PostOutcome::Refused},
        {"class refused", 422, R"({"error":"class K7QM4P is closed","field":"class"})", false, PostOutcome::ClassRefused},
        {"key used", 422, R"({"error":"Idempotency-Key was already used","field":"Idempotency-Key"})", false,
         PostOutcome::AlreadyStored},
        {"422 from a proxy", 422, portal, false, PostOutcome::Retry},
        {"400 from a proxy", 400, "Bad Request", false, PostOutcome::Retry},
        {"JSON without an error", 422, R"({"field":"Score"})", false, PostOutcome::Retry},
        {"school filter 403", 403, "<html><body>Blocked by policy</body></html>", false, PostOutcome::Retry},
        {"403 with JSON", 403, R"({"error":"forbidden"})", false, PostOutcome::Retry},
        {"proxy 404", 404, "<html>Not found</html>", false, PostOutcome::Retry},
        {"404 with JSON", 404, R"({"error":"Not found"})", false, PostOutcome::Retry},
        {"request time-out", 408, "", false, PostOutcome::Retry},
        {"too many", 429, R"({"error":"slow down"})", false, PostOutcome::Retry},
        {"server error", 500, "", false, PostOutcome::Retry},
        {"busy", 503, R"({"error":"busy"})", false, PostOutcome::Retry},
        {"moved", 301, "", false, PostOutcome::Retry},
        {"no answer", 0, "", true, PostOutcome::Retry},
        {"stored, then cut off", 201, R"({"id":7})", true, PostOutcome::Retry},
    };
    // The case's name is printed on failure, since the line number is the same for the whole
    // table.
    for (const auto& c : cases)
        EXPECT_EQ(classify(reply(c.status, c.body, c.transportError)), c.outcome) << c.what;
}

TEST(PostAnswer, RetryAfterInSecondsIsHonouredWithinABound) {
    auto with = [](std::string value) {
        auto r = reply(503, "");
        // The name is in lower case while retryAfter asks for "Retry-After", so the test also
        // holds header() to ignoring case.
        r.headers = {{"retry-after", std::move(value)}};
        return r;
    };
    EXPECT_EQ(retryAfter(with("7")), 7.0f);
    // A day is cut to the upper bound of 300 seconds.
    EXPECT_EQ(retryAfter(with("86400")), 300.0f);
    // The date form of the header counts as no advice at all, the same as a missing header.
    EXPECT_FALSE(retryAfter(with("Wed, 21 Oct 2026 07:28:00 GMT")));
    EXPECT_FALSE(retryAfter(with("-1")));
    EXPECT_FALSE(retryAfter(reply(503, "")));
}

TEST(Requests, AddressesFormAndKeyAreWhatTheServerSpeaks) {
    EXPECT_EQ(resourceAddress("https://rank.example/"), "https://rank.example/api.php/Fusewick");
    EXPECT_EQ(pageAddress("http://h:1", 2),
              "http://h:1/api.php/Fusewick?transform=1&order[]=Score&order[]=Time&page=1,10&filter=Dificulty,eq,2"
              "&filter=ratio,nis");
    Ranking r;
    r.user = "Zoé N";
    // Unencoded, the "&" and "=" would split this value into further form fields.
    r.institute = "A&B=C";
    r.country = "Brasil";
    r.Score = -5;
    r.Time = 9050;
    r.Dificulty = 4;
    auto post = postRequest("http://h:1", r, "k-1");
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.url, "http://h:1/api.php/Fusewick");
    EXPECT_EQ(post.contentType, "application/x-www-form-urlencoded");
    // "é" goes out as its two UTF-8 bytes and a space as %20. The ratio was never set, yet its
    // name is sent with an empty value, and with no extras given nothing follows it.
    EXPECT_EQ(post.body, "user=Zo%C3%A9%20N&institute=A%26B%3DC&country=Brasil&Score=-5&Time=9050&Dificulty=4&ratio=");
    EXPECT_EQ(post.headers, (std::vector<std::pair<std::string, std::string>>{{"Idempotency-Key", "k-1"}}));
    // Covers the three builders, so one that skips the shared limits shows up here.
    for (const auto& req : {post, probeRequest("http://h:1"), pageRequest("http://h:1", 1)}) {
        EXPECT_EQ(req.connectTimeoutMs, connectTimeoutMs);
        EXPECT_EQ(req.totalTimeoutMs, totalTimeoutMs);
    }
}

}  // namespace
}  // namespace rankings
