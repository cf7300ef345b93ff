// Posting results: both body forms, every rule, idempotent repeats and the limits.
#include <nlohmann/json.hpp>

#include "server/tests/test_server.h"

namespace server::testing {
namespace {

using nlohmann::json;

class SubmissionTest : public ServerTest {
protected:
    // Asks the server itself for the total, so it spends one read of the read limit. With no reply
    // it gives -1, which matches no expected count and fails the comparison instead of crashing.
    // The expected numbers rely on a test starting without Fusewick records.
    int countRecords() {
        auto result = server_->get("/api.php/Fusewick?transform=1");
        return result ? json::parse(result->body).at("total").get<int>() : -1;
    }
};

TEST_P(SubmissionTest, FormPostStoresTheRecordAndAnswersItsId) {
    auto result = server_->post(validResult());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 201);
    const auto id = json::parse(result->body).at("id").get<std::int64_t>();
    // Reading back by the answered id proves that the id belongs to the stored record, not merely
    // that some record exists.
    auto page = json::parse(server_->get("/api.php/Fusewick?transform=1&filter=id,eq," + std::to_string(id))->body);
    ASSERT_EQ(page.at("Fusewick").size(), 1u);
    EXPECT_EQ(page.at("Fusewick").at(0).at("user"), "Ana");
    EXPECT_EQ(page.at("Fusewick").at(0).at("ratio"), "20/23");
}

// The game sends "ratio=" when it has no ratio: kept like a result without one, never listed.
TEST_P(SubmissionTest, AnEmptyRatioIsStoredAsNoRatio) {
    auto form = validResult();
    form["ratio"] = "";
    auto result = server_->post(form);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 201) << result->body;
    const auto id = json::parse(result->body).at("id").get<std::int64_t>();
    auto page = json::parse(server_->get("/api.php/Fusewick?transform=1&filter=id,eq," + std::to_string(id))->body);
    ASSERT_EQ(page.at("Fusewick").size(), 1u);
    // The empty text must come back as null; an empty string here would mean it was stored as a
    // value.
    EXPECT_TRUE(page.at("Fusewick").at(0).at("ratio").is_null());
    // The record exists, so a total of 0 shows that this filter passes over a null ratio.
    auto listed = json::parse(server_->get("/api.php/Fusewick?transform=1&filter=ratio,nis")->body);
    EXPECT_EQ(listed.at("total"), 0);
}

TEST_P(SubmissionTest, JsonPostStoresTheSameRecord) {
    // Score goes in as a number and Time as a text, so both spellings of a number are covered;
    // Time must come back as the number 5000. The accented names check that UTF-8 survives the
    // trip unchanged.
    json body = {{"user", "Zoë Ñandú"}, {"institute", "Colégio"}, {"country", "España"}, {"Score", 40},
                 {"Time", "5000"},      {"Dificulty", 2},         {"ratio", "20/20"}};
    auto result = server_->client().Post("/api.php/Fusewick", body.dump(), "application/json");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 201) << result->body;
    auto page = json::parse(server_->get("/api.php/Fusewick?transform=1&filter=Dificulty,eq,2")->body);
    ASSERT_EQ(page.at("Fusewick").size(), 1u);
    EXPECT_EQ(page.at("Fusewick").at(0).at("user"), "Zoë Ñandú");
    EXPECT_EQ(page.at("Fusewick").at(0).at("Time"), 5000);
}

// One change to an otherwise valid result, with the field the refusal must name.
struct RuleCase {
    std::string field;
    std::optional<std::string> value;  // nullopt: left out
    std::string faultField;
};

// Each case starts from a fresh valid result and spoils a single field, so a 422 can be traced to
// that field. A new rule needs its cases here and its accepted edges in
// LimitsOfTheRulesAreAccepted.
TEST_P(SubmissionTest, EveryRuleRefusesWith422NamingTheField) {
    // One character past the longest accepted name, which is 64.
    const std::string longName(65, 'a');
    const std::vector<RuleCase> cases = {
        {"user", std::nullopt, "user"},
        {"user", "", "user"},
        {"user", longName, "user"},
        {"user", "tab\there", "user"},
        {"user", "bell\x07", "user"},
        {"user", "\xC3\x28", "user"},           // broken UTF-8
        {"user", "\xC0\xAF", "user"},           // overlong slash
        {"user", "\xED\xA0\x80", "user"},       // a surrogate
        {"user", "\xC2\x85", "user"},           // C1 control (next line)
        {"user", "a\u202Egnp.exe", "user"},    // right-to-left override: reads "aexe.png"
        {"institute", "\u2067x", "institute"}, // right-to-left isolate
        {"institute", std::nullopt, "institute"},
        {"institute", longName, "institute"},
        {"country", "", "country"},
        {"country", "line\nbreak", "country"},
        {"Score", "12.5", "Score"},
        {"Score", "ten", "Score"},
        {"Score", "99999999999", "Score"},
        {"Score", std::nullopt, "Score"},
        {"Score", "158", "Score"},  // 90 s earn at most 157
        {"Score", "7", "Score"},    // ... and at least 8
        {"Score", "0", "Score"},
        {"Score", "-2147483648", "Score"},
        {"Time", "0", "Time"},
        {"Time", "-100", "Time"},
        {"Time", "1e3", "Time"},
        {"Dificulty", "0", "Dificulty"},
        {"Dificulty", "5", "Dificulty"},
        {"Dificulty", " 1", "Dificulty"},
        {"ratio", " ", "ratio"},
        {"ratio", "21/20", "ratio"},
        {"ratio", "20", "ratio"},
        {"ratio", "-1/20", "ratio"},
        {"ratio", "a/b", "ratio"},
    };
    for (const auto& c : cases) {
        Fields fields = validResult();
        // An absent field and an empty one are different requests: nullopt removes the field from
        // the form, while "" still sends it with no content.
        if (c.value) {
            fields[c.field] = *c.value;
        } else {
            fields.erase(c.field);
        }
        auto result = server_->post(fields);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 422) << c.field << " = " << c.value.value_or("(absent)");
        // The default "" turns a reply without a field member into a plain mismatch that prints
        // the body, where at() would throw.
        EXPECT_EQ(json::parse(result->body).value("field", ""), c.faultField) << result->body;
    }
    // Checked once after the loop: a single record left behind by any of the refused posts would
    // show up here.
    EXPECT_EQ(countRecords(), 0);
}

TEST_P(SubmissionTest, LimitsOfTheRulesAreAccepted) {
    // The accepted side of the bounds in the test above: 64 characters pass where 65 fail, and
    // scores 8 and 157 pass where 7 and 158 fail. The name of 192 bytes shows that length is
    // counted in characters, not bytes. For the ratio both parts may be equal, even both zero,
    // while 21/20 is refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"user", std::string(64, 'z')},
        {"user", [] {
             std::string name;
             for (int i = 0; i < 32; ++i) name += "名前";
             return name;
         }()},  // 64 characters, 192 bytes
        {"Score", "157"},
        {"Score", "8"},
        {"Dificulty", "4"},
        {"ratio", "20/20"},
        {"ratio", "0/0"},
    };
    for (const auto& [field, value] : cases) {
        // Built anew in each round, so one edge value never meets another.
        Fields fields = validResult();
        fields[field] = value;
        auto result = server_->post(fields);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 201) << field << " = " << value << ": " << result->body;
    }
}

// The status tells how far a body got: 400 when it is not a JSON object, 422 when it was read but
// a field breaks a rule, 415 when its content type is not taken at all.
TEST_P(SubmissionTest, UnreadableBodiesAreRefused) {
    auto client = server_->client();
    auto badJson = client.Post("/api.php/Fusewick", "{\"user\":", "application/json");
    ASSERT_TRUE(badJson);
    EXPECT_EQ(badJson->status, 400);
    auto array = client.Post("/api.php/Fusewick", "[1,2]", "application/json");
    ASSERT_TRUE(array);
    EXPECT_EQ(array->status, 400);
    auto wrongType = client.Post("/api.php/Fusewick", R"({"user":["x"]})", "application/json");
    ASSERT_TRUE(wrongType);
    EXPECT_EQ(wrongType->status, 422);
    // The first user is valid and so is the second; the repetition alone is the fault.
    auto twice = client.Post("/api.php/Fusewick", formBody(validResult()) + "&user=Eve",
                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->status, 422);
    // The same in JSON: which of two members counts is what readers disagree on.
    json repeated = validResult();
    // A json object holds one member per name, so the repeat has to be added to the text. size() -
    // 1 is the place of the closing brace, and the insertion turns {...} into {...,"user":"Eve"}.
    std::string doubled = repeated.dump();
    doubled.insert(doubled.size() - 1, R"(,"user":"Eve")");
    auto twiceJson = client.Post("/api.php/Fusewick", doubled, "application/json");
    ASSERT_TRUE(twiceJson);
    EXPECT_EQ(twiceJson->status, 422) << twiceJson->body;
    EXPECT_EQ(json::parse(twiceJson->body).value("field", ""), "user");
    // The body is a valid form, so the refusal comes from the content type alone.
    auto text = client.Post("/api.php/Fusewick", formBody(validResult()), "text/plain");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->status, 415);
    EXPECT_EQ(countRecords(), 0);
}

TEST_P(SubmissionTest, RepeatWithTheSameKeyAnswersTheFirstResult) {
    const httplib::Headers key = {{"Idempotency-Key", "6f1c2a5e-8d7b-4c1e-9a3f-2b4d6e8f0a1c"}};
    auto first = server_->post(validResult(), key);
    auto second = server_->post(validResult(), key);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->status, 201);
    EXPECT_EQ(second->status, 201);
    // The whole body is compared, so the repeat must answer the same id as the first post.
    EXPECT_EQ(first->body, second->body);
    EXPECT_EQ(second->get_header_value("Idempotent-Replayed"), "true");
    EXPECT_EQ(countRecords(), 1);

    // 149 lies within the accepted scores of 8 to 157, so the result itself is valid. The refusal
    // is for using a key again with different content, and it names the header as the field.
    Fields other = validResult();
    other["Score"] = "149";
    auto conflict = server_->post(other, key);
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->status, 422);
    EXPECT_EQ(json::parse(conflict->body).at("field"), "Idempotency-Key");
    EXPECT_EQ(countRecords(), 1);

    // The content equals the first post, yet a second record is stored: the key marks a repeat,
    // not the content.
    auto fresh = server_->post(validResult(), {{"Idempotency-Key", "another-key"}});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->status, 201);
    EXPECT_EQ(countRecords(), 2);
}

TEST_P(SubmissionTest, KeysSurviveARestart) {
    const httplib::Headers key = {{"Idempotency-Key", "kept-across-restarts"}};
    auto first = server_->post(validResult(), key);
    ASSERT_TRUE(first);
    // Restarts with no change to the configuration. A key remembered only in the server's memory
    // would be gone now, and the post below would store a second record.
    restart({});
    auto again = server_->post(validResult(), key);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 201);
    EXPECT_EQ(again->body, first->body);
    EXPECT_EQ(countRecords(), 1);
}

TEST_P(SubmissionTest, ConcurrentRepeatsStoreOneRecord) {
    const httplib::Headers key = {{"Idempotency-Key", "sent-by-many-at-once"}};
    constexpr int kSenders = 12;
    std::vector<std::thread> senders;
    // Sized before the threads start, so each sender writes its own element without a lock and
    // nothing is reallocated under them.
    std::vector<std::string> bodies(kSenders);
    for (int i = 0; i < kSenders; ++i) {
        senders.emplace_back([&, i] {
            auto result = server_->post(validResult(), key);
            if (result && result->status == 201) bodies[static_cast<std::size_t>(i)] = result->body;
        });
    }
    for (auto& sender : senders) sender.join();
    // A sender that failed leaves its text empty and differs from the others. If all of them
    // failed, the texts would be equal, and the record count below catches that.
    for (const auto& body : bodies) EXPECT_EQ(body, bodies.front());
    EXPECT_EQ(countRecords(), 1);
}

// 256 characters is one too many, as the accepted key of 255 at the end shows. Spaces and control
// characters are refused at any length.
TEST_P(SubmissionTest, BadKeysAreRefused) {
    for (const std::string& key : {std::string(256, 'k'), std::string("with space"), std::string("tab\tinside")}) {
        auto result = server_->post(validResult(), {{"Idempotency-Key", key}});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 422) << "key of " << key.size();
    }
    auto longest = server_->post(validResult(), {{"Idempotency-Key", std::string(255, 'k')}});
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->status, 201);
}

TEST_P(SubmissionTest, BodiesOver8KiBAre413) {
    Fields fields = validResult();
    // The padding alone is 8192 bytes, so the names and the other fields push the body over the
    // limit. The 7 KiB padding below leaves 1024 bytes for them, and its 201 also shows that an
    // unknown field does no harm.
    fields["padding"] = std::string(8 * 1024, 'x');
    auto result = server_->post(fields);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 413);
    Fields fits = validResult();
    fits["padding"] = std::string(7 * 1024, 'x');
    auto accepted = server_->post(fits);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status, 201);
    EXPECT_EQ(countRecords(), 1);
}

TEST_P(SubmissionTest, RateLimitAnswers429WithRetryAfter) {
    // With 2 as the second number, two posts pass in a row and the third is refused.
    restart([](ServerConfig& config) { config.writeLimit = {0.01, 2}; });
    EXPECT_EQ(server_->post(validResult())->status, 201);
    EXPECT_EQ(server_->post(validResult())->status, 201);
    auto limited = server_->post(validResult());
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429);
    // stoi throws on a missing or non-numeric header, so this also fails when Retry-After is
    // absent.
    EXPECT_GE(std::stoi(limited->get_header_value("Retry-After")), 1);
    // The count is a read and still works here, because the write limit does not touch reads.
    EXPECT_EQ(countRecords(), 2);
}

// The mirror of the test above: reads are used up and a post still passes. countRecords cannot be
// used at the end, since it is a read and would be refused as well.
TEST_P(SubmissionTest, ReadsHaveTheirOwnLimit) {
    restart([](ServerConfig& config) { config.readLimit = {0.01, 1}; });
    EXPECT_EQ(server_->get("/api.php/Fusewick")->status, 200);
    auto limited = server_->get("/api.php/Fusewick");
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429);
    EXPECT_TRUE(limited->has_header("Retry-After"));
    EXPECT_EQ(server_->post(validResult())->status, 201);
}

TEST_P(SubmissionTest, ProxiedClientsAreLimitedOneByOne) {
    restart([](ServerConfig& config) {
        config.writeLimit = {0.01, 1};
        // The test client connects from this address, so the server takes the client's address
        // from X-Forwarded-For. Counting by the connection instead would refuse the second post
        // already, as all three come from the same machine.
        config.trustedProxies = {"127.0.0.1"};
    });
    EXPECT_EQ(server_->post(validResult(), {{"X-Forwarded-For", "203.0.113.7"}})->status, 201);
    EXPECT_EQ(server_->post(validResult(), {{"X-Forwarded-For", "203.0.113.8"}})->status, 201);
    EXPECT_EQ(server_->post(validResult(), {{"X-Forwarded-For", "203.0.113.7"}})->status, 429);
}

TEST_P(SubmissionTest, WritesFromOtherSitesAreRefused) {
    // An origin includes the port, so the server's own one has to be put together at run time.
    const std::string self = "http://127.0.0.1:" + std::to_string(server_->port());
    EXPECT_EQ(server_->post(validResult(), {{"Origin", "https://elsewhere.example"}})->status, 403);
    // Browsers send the literal text "null" for pages with an opaque origin, such as sandboxed
    // frames; it must not pass for a missing header.
    EXPECT_EQ(server_->post(validResult(), {{"Origin", "null"}})->status, 403);
    EXPECT_EQ(server_->post(validResult(), {{"Sec-Fetch-Site", "cross-site"}})->status, 403);
    EXPECT_EQ(server_->post(validResult(), {{"Origin", self}})->status, 201);
    EXPECT_EQ(countRecords(), 1);
}

TEST_P(SubmissionTest, RequestLogLeavesOutThePlayersDetails) {
    Fields fields = validResult();
    // Both values begin with "Secret", so one search per line finds either of them. The name
    // travels once in a post body and once in a query string, the two ways it could reach the log.
    fields["user"] = "Secretname";
    fields["institute"] = "Secretschool";
    server_->store(fields);
    server_->get("/api.php/Fusewick?filter=user,eq,Secretname");
    auto lines = server_->log().lines();
    ASSERT_GE(lines.size(), 2u);
    bool sawPost = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("Secret"), std::string::npos) << line;
        // The quote right after the path and the status 201 pin down the stored post. Without this
        // check, a log that lacks the request would pass as one that hides the details.
        sawPost = sawPost || line.find("\"POST /api.php/Fusewick\" 201") != std::string::npos;
    }
    EXPECT_TRUE(sawPost);
}

// Runs the tests once on SQLite and once on PostgreSQL, so both storages must keep the same rules.
INSTANTIATE_TEST_SUITE_P(Storages, SubmissionTest, ::testing::Values(StorageKind::Sqlite, StorageKind::Postgres),
                         storageName);

}  // namespace
}  // namespace server::testing
