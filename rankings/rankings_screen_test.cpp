// The rankings screen and its tasks on the test engine, with the real layouts and scripted
// replies: the listings, the log of each task, the score labels, the send checks, and what
// becomes of a result for every kind of answer the server may give.
#include <algorithm>

#include "rankings/rankings_fixture.h"
#include "rankings/rankings_texts.h"

namespace rankings {
namespace {

using testing::entry;
using testing::pageBody;
using Strings = std::vector<std::string>;

// GoogleTest builds a new fixture object for each TEST_F, but the loops over cases inside one test
// share a single game. Such a loop has to reset the preferences, scripted replies and stores that
// its cases change, or one case leaks into the next.
class Screen : public testing::RankingScreen {};

// The lines of `all` that are among `wanted`, in their order.
Strings only(const Strings& all, const Strings& wanted) {
    // Repeated lines are kept and the order is that of the log, not of `wanted`. Callers rely on
    // both: they compare whole sequences with it, or use its size as a count of one text.
    Strings out;
    for (const auto& line : all)
        if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) out.push_back(line);
    return out;
}

TEST_F(Screen, OfflineTheListsShowTheLeaderboardCopyNumberedWithAColon) {
    {
        // The block ends the test's own handle on the store before the screen opens the same file.
        auto copy = store(files::leaderboardCopy);
        // The numbers after the country are Score, Time and Dificulty. Bia goes in before Ana on
        // purpose, so that the listing order cannot come from insertion order.
        copy.CreateRanking("Bia", "Liceu", "Portugal", 140, 9900, 1, "20/21");
        copy.CreateRanking("Ana", "Escola Azul", "Brasil", 125, 9050, 1, "20/23");
        copy.CreateRanking("Caio", "Colegio", "Chile", 90, 7000, 2, "20/20");
        copy.CreateRanking("Dora", "Escola", "Brasil", 80, 6000, 4, "20/20");  // training: never listed
    }
    game->http().failTo(base);
    // The whole log is compared below, so the lines written before the screen opens have to go
    // first.
    game->log().clear();
    open();
    settle();
    // One offlineList line is expected for each of the three lists, then a single offlineDone. As
    // nothing is filtered here, an additional log line in this path also fails the test.
    EXPECT_EQ(logTexts(), (Strings{"Database not in Persistent path", "Database written",
                                   "Final PATH: " + game->dataFolder() + "/DataBaseSend.db",
                                   "Final PATH: " + game->dataFolder() + "/DataBaseGet.db", texts::startedGet,
                                   texts::waitingProbe, std::string("0") + texts::timeNote, texts::probeFailed,
                                   texts::offlineList, texts::offlineList, texts::offlineList, texts::offlineDone}));
    auto copy = store(files::leaderboardCopy);
    auto beginners = copy.GetRanking(1);
    // Dora has difficulty 4, and the three lists hold difficulties 1 to 3, so her row appears in
    // none of them.
    ASSERT_EQ(beginners.size(), 2u);
    EXPECT_EQ(listText(0), "1:" + ToString(beginners[0]) + "\n2:" + ToString(beginners[1]) + "\n");
    // Rows are sorted by ascending Score: Ana's 125 comes before Bia's 140.
    EXPECT_EQ(beginners[0].user, "Ana");
    EXPECT_EQ(listText(1), "1:" + ToString(copy.GetRanking(2)[0]) + "\n");
    EXPECT_EQ(listText(2), "");
    // The table shows the same rows, one line each.
    auto& first = *controller->rows[0]->children()[0];
    EXPECT_EQ(platform::firstLabel(*first.child("Name"))->text, "Ana");
    EXPECT_EQ(platform::firstLabel(*first.child("Place"))->text, "Escola Azul \u00B7 Brasil");
    EXPECT_EQ(platform::firstLabel(*first.child("Score"))->text, "125");
    // Time is in hundredths of a second: 9050 is 90.5 s, shown as one minute and thirty seconds
    // with the half dropped.
    EXPECT_EQ(platform::firstLabel(*first.child("Time"))->text, "01:30");
    EXPECT_TRUE(controller->emptyNotes[2]->activeSelf());
    EXPECT_FALSE(controller->emptyNotes[0]->activeSelf());
}

TEST_F(Screen, OnlineEachPageReplacesItsListNumberedWithAColonAndASpace) {
    open();
    // The outer index is the list and the difficulty is one more. The empty middle page shows that
    // a valid answer without rows gives an empty list, not an error.
    const std::vector<std::vector<Ranking>> pages = {
        {entry("Ana", 100, 8000, 1), entry("Bia", 100, 9000, 1)}, {}, {entry("Caio", 70, 5000, 3)}};
    // The status is for POSTs. The queue is empty here, so there are none, and the pages do the
    // work.
    answerUntilQuiet(201, pages);
    const Strings log = logTexts();
    // The "0" is the log line that reads "1" in the test with one queued result. Three listFilled
    // lines are expected because the empty page counts as a filled list too.
    EXPECT_EQ(only(log, {texts::startedGet, texts::waitingProbe, texts::probeGood, "0", texts::listFilled}),
              (Strings{texts::startedGet, texts::waitingProbe, texts::probeGood, "0", texts::listFilled,
                       texts::listFilled, texts::listFilled}));
    EXPECT_NE(std::find(log.begin(), log.end(), pageBody(pages[0])), log.end()) << "the page body is logged";
    auto copy = store(files::leaderboardCopy);
    // The pages replace the device's copy as well as the text on screen: 2 + 0 + 1 rows.
    ASSERT_EQ(copy.Count(), 3);
    auto beginners = copy.GetRanking(1);
    EXPECT_EQ(listText(0), "1: " + ToString(beginners[0]) + "\n2: " + ToString(beginners[1]) + "\n");
    EXPECT_EQ(listText(1), "");
    EXPECT_EQ(listText(2), "1: " + ToString(copy.GetRanking(3)[0]) + "\n");
    // Probe first, then the three pages in order, each with the exact query.
    ASSERT_EQ(game->http().requests().size(), 4u);
    EXPECT_EQ(request(0).url, base + "/api.php/Fusewick");
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(request(static_cast<std::size_t>(d)).url,
                  base + "/api.php/Fusewick?transform=1&order[]=Score&order[]=Time&page=1,10&filter=Dificulty,eq," +
                      std::to_string(d) + "&filter=ratio,nis");
    EXPECT_EQ(request(0).connectTimeoutMs, connectTimeoutMs);
    EXPECT_EQ(request(0).totalTimeoutMs, totalTimeoutMs);
}

// The board is a top ten: all ten rows stand inside the board and the screen, none scrolled away.
TEST_F(Screen, TenResultsShowAsTenRowsInsideTheBoard) {
    {
        auto copy = store(files::leaderboardCopy);
        // All ten rows have difficulty 1 and therefore land in list 0, with different scores from
        // 100 to 109.
        for (int i = 0; i < 10; ++i)
            copy.CreateRanking("Player" + std::to_string(i), "School", "Chile", 100 + i, 9000 + i, 1, "20/20");
    }
    game->http().failTo(base);
    open();
    settle();
    // World rectangles share one coordinate space, so rows, list and board can be compared
    // directly although they sit at different depths of the tree.
    const auto& board = game->object(root + "/Board").worldRect;
    const auto& list = *controller->rows[0];
    ASSERT_EQ(list.children().size(), 10u);
    for (const auto& row : list.children()) {
        SCOPED_TRACE(row->name());
        const auto& r = row->worldRect;
        EXPECT_TRUE(row->activeInHierarchy());
        EXPECT_GE(r.y, list.worldRect.y);
        EXPECT_LE(r.y + r.h, list.worldRect.y + list.worldRect.h) << "no scrolling needed to see it";
        EXPECT_LE(r.y + r.h, board.y + board.h);
        EXPECT_LE(r.y + r.h, platform::canvasHeight);
        EXPECT_GE(r.h, 48.0f) << "rows stay tall enough for two readable lines";
    }
}

TEST_F(Screen, TheFirstListShownFollowsTheStoredDifficulty) {
    struct Case {
        std::int32_t chances;
        int list;
    };
    // Chances run opposite to difficulty: 3 chances is difficulty 1 and list 0, 1 chance is
    // difficulty 3 and list 2. With 0 chances, which is training, there is no list of its own, and
    // the first one is shown.
    for (Case c : {Case{3, 0}, Case{2, 1}, Case{1, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.chances);
        prefs().setInt(gamedata::keys::Chances, c.chances);
        // The preference is read when the screen starts, so each case opens it again.
        open();
        // All lists are checked in each case, which proves that exactly one is shown and one
        // selector highlighted, and that the highlight of the previous case is gone.
        for (int n = 0; n < listCount; ++n) {
            auto& selector = *controller->selectRanking[static_cast<std::size_t>(n)]->owner;
            EXPECT_EQ(listShown(n), n == c.list) << n;
            EXPECT_EQ(selector.image->color, n == c.list ? platform::Color::white() : controller->mainColor) << n;
            EXPECT_EQ(platform::firstLabel(selector)->color,
                      n == c.list ? platform::Color::black() : platform::Color::white())
                << n;
        }
    }
}

TEST_F(Screen, ASelectorButtonShowsItsOwnList) {
    open();
    ASSERT_TRUE(game->click("Ranking/Canvas/Selectors/Advanced"));
    EXPECT_TRUE(listShown(2));
    // Checking the old list as well shows that the button swaps the lists and does not lay one
    // over the other.
    EXPECT_FALSE(listShown(0));
}

TEST_F(Screen, TheScoreShowsAsPointsAndAsMinutesAndSeconds) {
    // The clock label is worked out from Score, not from Time: 125 is 2 * 60 + 5, so "02:05".
    // Minutes are not carried into hours, so 6000 gives "100:00".
    for (auto [points, clock] : {std::pair{125, "02:05"}, std::pair{6000, "100:00"}, std::pair{0, "00:00"}}) {
        prefs().setInt(gamedata::keys::Score, points);
        open();
        EXPECT_EQ(controller->score->text, std::to_string(points) + " points");
        EXPECT_EQ(controller->timming->text, clock);
    }
}

TEST_F(Screen, ASendThatIsRefusedChangesNothingAndSendsNothing) {
    struct Case {
        const char* what;
        std::string name, institute, country;
        std::int32_t score, time;
        const char* status;  // what the form says after the press
        bool pressable;      // nothing to send: the button does not take the press at all
    };
    // The first five cases have a result but lack a detail, and text made of spaces or tabs counts
    // as missing. The last two have complete details but no result to send, since a zero in either
    // Score or Time is enough to rule it out.
    const Case cases[] = {{"no name", "", "Liceu", "Chile", 125, 9050, texts::statusMissing, true},
                          {"no institute", "Ana", "", "Chile", 125, 9050, texts::statusMissing, true},
                          {"no country", "Ana", "Liceu", "", 125, 9050, texts::statusMissing, true},
                          {"a name of spaces", "   ", "Liceu", "Chile", 125, 9050, texts::statusMissing, true},
                          {"a school of spaces and a tab", "Ana", " \t ", "Chile", 125, 9050, texts::statusMissing, true},
                          {"lost match", "Ana", "Liceu", "Chile", 0, 9050, texts::statusNone, false},
                          {"already sent", "Ana", "Liceu", "Chile", 125, 0, texts::statusNone, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game->http().clearScript();
        // An absent LastUser is the sign that nothing was remembered, so it has to be absent
        // before the press.
        prefs().deleteKey(gamedata::keys::LastUser);
        won(c.score, c.time);
        open();
        answerUntilQuiet();
        // Counted after the opening refresh has finished, so that its probe and pages are not
        // taken for a send.
        const auto sent = game->http().requests().size();
        fill(c.name, c.institute, c.country);
        ASSERT_EQ(game->click(root + "/Result/Send"), c.pressable);
        // Calling the handler directly gets past the disabled button, so the form's own check is
        // tested even where the click did not arrive.
        controller->Sender();  // and the form itself refuses it as well
        EXPECT_EQ(game->http().requests().size(), sent);
        EXPECT_FALSE(prefs().hasKey(gamedata::keys::LastUser));
        // A refused send must leave the result in the preferences, so the player can complete the
        // form and try again.
        EXPECT_EQ(prefs().getInt(gamedata::keys::Score, 0), c.score);
        EXPECT_EQ(controller->status->text, manager->GetLocalizedValue(c.status));
        EXPECT_EQ(store(files::sendQueue).Count(), 0);
    }
}

TEST_F(Screen, AnOnlinePostSendsTheFormWithAKeyAndLeavesTheQueueEmpty) {
    won(125, 9050, gamedata::chancesNormal);
    open();
    answerUntilQuiet();
    game->log().clear();
    // Spaces typed around the texts are neither sent nor remembered.
    fill("  Ana Maria ", "Escola & Liceu\t", " Brasil");
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    EXPECT_EQ(prefs().getString(gamedata::keys::LastUser, ""), "Ana Maria");
    EXPECT_EQ(prefs().getString(gamedata::keys::LastInstitute, ""), "Escola & Liceu");
    EXPECT_EQ(prefs().getString(gamedata::keys::LastCountry, ""), "Brasil");
    auto probe = pending();
    ASSERT_EQ(probe.size(), 1u);
    game->http().complete(probe[0], 200, pageBody({}));
    settle();
    // The result waits in the queue with its key while its POST is on the way.
    EXPECT_EQ(store(files::sendQueue).Count(), 1);
    EXPECT_FALSE(prefs().hasKey(gamedata::keys::Score));
    EXPECT_EQ(prefs().getInt(gamedata::keys::Time, 0), 9050);
    auto post = pending();
    ASSERT_EQ(post.size(), 1u);
    const auto& form = request(post[0]);
    EXPECT_EQ(form.method, "POST");
    EXPECT_EQ(form.url, base + "/api.php/Fusewick");
    EXPECT_EQ(form.body,
              "user=Ana%20Maria&institute=Escola%20%26%20Liceu&country=Brasil&Score=125&Time=9050&Dificulty=2&ratio=20%2F23");
    ASSERT_EQ(form.headers.size(), 1u);
    EXPECT_EQ(form.headers[0].first, "Idempotency-Key");
    EXPECT_EQ(form.headers[0].second.size(), 36u);
    game->http().complete(post[0], 201, "{\"id\":7}");
    settle();
    EXPECT_EQ(store(files::sendQueue).Count(), 0);
    answerUntilQuiet();
    EXPECT_EQ(only(logTexts(), {texts::startedPost, texts::posted, texts::startedGet}),
              (Strings{texts::startedPost, texts::startedGet, texts::posted}));
    // The refresh after the post keeps showing the score that was sent, not the deleted "Score".
    EXPECT_EQ(controller->score->text, "125 points");
    EXPECT_EQ(controller->timming->text, "02:05");
    EXPECT_EQ(controller->status->text, manager->GetLocalizedValue(texts::statusSent));
}

TEST_F(Screen, AnOfflinePostStoresTheResultInBothStores) {
    // A training result gets difficulty 4. It is stored and sent like the others, although no list
    // shows it.
    won(125, 9050, gamedata::chancesTraining);
    game->http().failTo(base);
    open();
    settle();
    game->log().clear();
    fill("Ana", "Liceu", "Chile");
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    settle();
    EXPECT_EQ(logTexts(), (Strings{texts::startedPost, texts::postOffline, texts::savedPost}));
    // The default of -1 tells a stored 0 apart from a missing key: Time is set to zero, whereas
    // Score is deleted.
    EXPECT_EQ(prefs().getInt(gamedata::keys::Time, -1), 0);
    EXPECT_FALSE(prefs().hasKey(gamedata::keys::Score));
    // The labels keep the result until the next redraw.
    EXPECT_EQ(controller->score->text, "125 points");
    for (const char* file : {files::sendQueue, files::leaderboardCopy}) {
        // Called without a difficulty, GetRanking also returns the training row that the lists
        // leave out.
        auto rows = store(file).GetRanking();
        ASSERT_EQ(rows.size(), 1u) << file;
        EXPECT_EQ(rows[0].user, "Ana");
        EXPECT_EQ(rows[0].Score, 125);
        EXPECT_EQ(rows[0].Time, 9050);
        EXPECT_EQ(rows[0].Dificulty, 4);
        EXPECT_EQ(rows[0].ratio, "20/23");
    }
    // A second press is refused: the result has left the preferences.
    const auto sent = game->http().requests().size();
    EXPECT_FALSE(game->click(root + "/Result/Send"));
    controller->Sender();
    EXPECT_EQ(game->http().requests().size(), sent);
}

TEST_F(Screen, ASecondPressWhileAPostIsOnItsWayIsIgnored) {
    won();
    open();
    answerUntilQuiet();
    fill("Ana", "Liceu", "Chile");
    const auto sent = game->http().requests().size();
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    EXPECT_FALSE(game->click(root + "/Result/Send")) << "the button is faded while the post is on its way";
    controller->Sender();
    EXPECT_EQ(game->http().requests().size(), sent + 1) << "one probe only";
    answerUntilQuiet();
    // Counted over all requests, so this also shows that the refresh after the send did not upload
    // the queued row a second time.
    EXPECT_EQ(std::count_if(game->http().requests().begin(), game->http().requests().end(),
                            [](const platform::HttpRequest& r) { return r.method == "POST"; }),
              1);
}

// What each answer to a POST does with the queued result, and what the form says of it:
// only the server's own 201 stores it and only its own JSON refusal is final; a captive
// portal's page, a school filter's 403 or a proxy's 404 leave it to be sent again.
TEST_F(Screen, TheServersAnswerDecidesWhetherTheResultLeavesTheQueue) {
    constexpr const char* refusal = R"({"error":"Score is too high","field":"Score"})";
    constexpr const char* portal = "<html><body>Welcome! Sign in to use the network.</body></html>";
    struct Case {
        const char* what;
        long status;
        const char* body;
        bool transportError;
        int queued;
        int refused;
        const char* news;
    };
    const Case cases[] = {
        {"stored", 201, "{\"id\":7}", false, 0, 0, texts::statusSent},
        {"key stored before", 422, R"({"error":"used","field":"Idempotency-Key"})", false, 0, 0, texts::statusSent},
        {"refused", 422, refusal, false, 0, 1, texts::statusRefused},
        {"bad form", 400, R"({"error":"user is given twice"})", false, 0, 1, texts::statusRefused},
        {"captive portal", 200, portal, false, 1, 0, texts::statusQueued},
        {"201 page of a portal", 201, portal, false, 1, 0, texts::statusQueued},
        {"school filter", 403, "<html><body>Blocked</body></html>", false, 1, 0, texts::statusQueued},
        {"proxy not found", 404, "<html><body>Not found</body></html>", false, 1, 0, texts::statusQueued},
        {"server error", 500, refusal, false, 1, 0, texts::statusQueued},
        {"busy", 503, refusal, false, 1, 0, texts::statusQueued},
        {"too many", 429, refusal, false, 1, 0, texts::statusQueued},
        {"request time-out", 408, refusal, false, 1, 0, texts::statusQueued},
        {"reply lost", 0, "", true, 1, 0, texts::statusQueued},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t first = game->http().requests().size();
        won();
        open();
        answerUntilQuiet();
        game->log().clear();
        fill("Ana", "Liceu", "Chile");
        ASSERT_TRUE(game->click(root + "/Result/Send"));
        answerAll();  // the probe
        auto post = pending();
        ASSERT_EQ(post.size(), 1u);
        if (c.transportError) game->http().fail(post[0], "connection reset");
        else game->http().complete(post[0], c.status, c.body);
        settle();
        EXPECT_EQ(controller->status->text, manager->GetLocalizedValue(c.news));
        auto queue = store(files::sendQueue);
        EXPECT_EQ(queue.Count(), c.queued);
        SendQueue side(queue);
        EXPECT_EQ(static_cast<int>(side.refused().size()), c.refused);
        const Strings log = logTexts();
        const auto refusals = std::count_if(log.begin(), log.end(), [](const std::string& line) {
            return line.starts_with("Result refused by the ranking server");
        });
        EXPECT_EQ(refusals, c.refused);
        answerUntilQuiet(201);
        // Whatever stayed is sent again by the next refresh, with the same key.
        if (c.queued) {
            const auto keyOf = [&](std::size_t i) { return request(i).headers.at(0).second; };
            controller->Refresher();
            answerUntilQuiet(201);
            std::vector<std::string> keys;
            for (std::size_t i = first; i < game->http().requests().size(); ++i)
                if (request(i).method == "POST") keys.push_back(keyOf(i));
            ASSERT_GE(keys.size(), 2u);
            EXPECT_TRUE(std::all_of(keys.begin(), keys.end(), [&](const std::string& k) { return k == keys[0]; }));
            EXPECT_EQ(store(files::sendQueue).Count(), 0);
        }
        // Fresh stores for the next case.
        game->engine().screens().loadScene("Start");
        game->frames(1);
        for (const char* file : {files::sendQueue, files::leaderboardCopy})
            game->engine().files().remove(game->dataFolder() + "/" + file);
    }
}

TEST_F(Screen, AQueuedResultIsUploadedOnceAndLeavesTheQueueOnlyWhenStored) {
    {
        auto queue = store(files::sendQueue);
        // Enqueued directly, as if left over from an earlier session; the form plays no part in
        // this test.
        SendQueue(queue).enqueue(entry("Ana", 125, 9050, 1));
    }
    open();
    answerAll();  // probe of the refresh: the upload starts
    EXPECT_EQ(only(logTexts(), {texts::probeGood, "1", texts::startedSavedPost}),
              (Strings{texts::probeGood, "1", texts::startedSavedPost}));
    // A refresh asked for now waits for the running one; the row in flight is not started again.
    controller->Refresher();
    // Each round loses the replies to POSTs and then answers whatever else is pending. The limit
    // of ten rounds keeps a screen that goes on uploading from hanging the test.
    for (int round = 0; round < 10 && !pending().empty(); ++round) {
        for (auto i : pending()) {
            if (request(i).method == "POST") game->http().fail(i, "reply lost");
        }
        answerAll();
    }
    auto posts = std::count_if(game->http().requests().begin(), game->http().requests().end(),
                               [](const platform::HttpRequest& r) { return r.method == "POST"; });
    EXPECT_EQ(posts, 2) << "once from the first refresh, once from the one asked for during it";
    // A lost reply proves nothing about whether the result was stored, so the row has to stay.
    EXPECT_EQ(store(files::sendQueue).Count(), 1);
    controller->Refresher();
    answerUntilQuiet(201);
    EXPECT_EQ(store(files::sendQueue).Count(), 0);
    // The line is logged after an upload whatever its outcome: two lost replies and one stored
    // result make three.
    EXPECT_EQ(only(logTexts(), {texts::postedSave}).size(), 3u);
}

TEST_F(Screen, ABadPageReplyKeepsTheListAndTheCopyAndIsRetriedALimitedNumberOfTimes) {
    {
        auto copy = store(files::leaderboardCopy);
        copy.CreateRanking("Ana", "Escola Azul", "Brasil", 125, 9050, 1, "20/23");
    }
    game->http().failTo(base);
    open();
    settle();
    // The text drawn from the copy is the reference: bad pages must leave it exactly as it is,
    // including the offline numbering.
    const std::string offline = listText(0);
    ASSERT_FALSE(offline.empty());
    game->http().clearScript();
    game->log().clear();
    controller->Refresher();
    // An empty body, JSON cut short, JSON without the expected table, an HTML page and an error
    // object. All come with status 200, so the screen has to reject them by their content.
    const std::string bodies[] = {"", "{\"Fusewick\":[{\"user\":\"Bia\"", "{\"records\":[]}",
                                  "<html><body>Bad gateway</body></html>", "{\"error\":\"Not found\"}"};
    int retries = 0;
    for (int round = 0; round < 40; ++round) {
        for (auto i : pending()) {
            // Pages are told from probes by the difficulty in their address. Probes get a good
            // answer, so that the refresh gets as far as the pages.
            if (difficultyOf(request(i).url)) game->http().complete(i, 200, bodies[round % 5]);
            else game->http().complete(i, 200, "{}");
        }
        // Moves the game's clock on so that delayed retries fall due: 40 rounds of half a second
        // make 20 seconds.
        game->advance(0.5f);
        retries = static_cast<int>(only(logTexts(), {texts::startedGet}).size());
    }
    // Despite its name, the variable counts all passes, the first one included.
    EXPECT_EQ(retries, 1 + maxPageRetries);
    // Each of the three pages logs this line in every pass, also in the last one, after which no
    // further pass starts.
    EXPECT_EQ(only(logTexts(), {texts::retryingGet}).size(), static_cast<std::size_t>(3 * (1 + maxPageRetries)));
    EXPECT_EQ(listText(0), offline);
    EXPECT_EQ(store(files::leaderboardCopy).Count(), 1);
}

TEST_F(Screen, AfterASendTheNextStartFillsTheInputs) {
    won();
    game->http().failTo(base);
    open();
    settle();
    // Nothing has been remembered yet. This makes sure that the texts found at the end come from
    // the send.
    EXPECT_EQ(controller->inputName->text, "");
    fill("Ana", "Liceu", "Chile");
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    settle();
    // Leaving the screen and opening it again forces the inputs to be filled from the preferences
    // and not from what was typed.
    game->engine().screens().loadScene("Start");
    game->frames(1);
    open();
    EXPECT_EQ(controller->inputName->text, "Ana");
    EXPECT_EQ(controller->inputInstitute->text, "Liceu");
    EXPECT_EQ(controller->inputCountry->text, "Chile");
}

// Between sends the status line says what the last refresh found: whether the server was
// reached, how many results still wait in the send queue, and whether there is one to send.
TEST_F(Screen, TheStatusLineSaysWhetherTheServerWasReachedAndWhatWaits) {
    struct Case {
        const char* what;
        int queued;       // results waiting in the send queue when the screen opens
        bool won;         // a result of this match to send
        bool reachable;   // the server answers
        long postStatus;  // its answer to the queued uploads
        std::string status;
    };
    // The order of precedence differs. Without a server, waiting results are mentioned even if
    // there is one to send; with a server, a result to send comes before those waiting. The count
    // also picks between singular and plural.
    const Case cases[] = {
        {"down, nothing waits", 0, false, false, 0, "No connection: showing results saved on this device."},
        {"down, a result to send", 0, true, false, 0, "No connection: showing results saved on this device."},
        {"down, one waits", 1, false, false, 0, "No connection: 1 result is waiting to be sent."},
        {"down, two wait", 2, true, false, 0, "No connection: 2 results are waiting to be sent."},
        {"up, one held back", 1, false, true, 503, "1 result is waiting to be sent."},
        {"up, two held back", 2, false, true, 503, "2 results are waiting to be sent."},
        {"up, all uploaded", 2, false, true, 201, "Win a match to send your score."},
        {"up, a result to send", 1, true, true, 503, "Fill in your details and select Send."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            auto queue = store(files::sendQueue);
            // Starts the case with an empty queue. Results held back by the case before would
            // otherwise be added to this one's: 1 + 2 would read as three waiting.
            queue.CreateDB();
            for (int i = 0; i < c.queued; ++i) SendQueue(queue).enqueue(entry("Ana", 100 + i, 9050, 1));
        }
        // Both keys go, so that a result won in an earlier case does not turn up in one without a
        // win.
        prefs().deleteKey(gamedata::keys::Score);
        prefs().deleteKey(gamedata::keys::Time);
        if (c.won) won();
        game->http().clearScript();
        if (!c.reachable) game->http().failTo(base);
        open();
        settle();
        // Without a server the requests have already failed by script, so there is nothing left to
        // answer and postStatus is not used.
        if (c.reachable) answerUntilQuiet(c.postStatus);
        EXPECT_EQ(controller->status->text, c.status);
    }
}

// A board that could not be read is not an empty board: the note on an empty list says the
// device holds no results, and gives way to the board's own note once the server answers.
TEST_F(Screen, AnEmptyListSaysWhetherItIsTheBoardOrTheCopy) {
    game->http().failTo(base);
    open();
    settle();
    auto note = [&](int list) { return platform::firstLabel(*controller->emptyNotes[list])->text; };
    for (int list = 0; list < 3; ++list) {
        EXPECT_TRUE(controller->emptyNotes[list]->activeSelf());
        EXPECT_EQ(note(list), "No results saved on this device yet.");
    }
    game->http().clearScript();
    // The same screen is refreshed without being opened again, so the notes have to be rewritten
    // in place.
    controller->Refresher();
    answerUntilQuiet();
    for (int list = 0; list < 3; ++list) EXPECT_EQ(note(list), "No results yet. Be the first!");
    EXPECT_EQ(controller->status->text, "Win a match to send your score.");
}

// A send's own news stays on the line through the refresh it asks for; a refresh that cannot
// reach the server afterwards says so.
TEST_F(Screen, ASendsNewsOutlastsTheRefreshItAsksFor) {
    won();
    open();
    answerUntilQuiet();
    fill("Ana", "Liceu", "Chile");
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    answerUntilQuiet(201);
    // A plain refresh with no result left would write "Win a match to send your score." here, so
    // the text shows that the refresh after the send kept the news.
    EXPECT_EQ(controller->status->text, manager->GetLocalizedValue(texts::statusSent));
    game->http().failTo(base);
    controller->Refresher();
    settle();
    EXPECT_EQ(controller->status->text, "No connection: showing results saved on this device.");
}

// With nothing to send the button is faded and left out of the keyboard's round; a result to
// send brings it back, and a post on its way fades it again until its answer.
TEST_F(Screen, TheSendButtonIsActiveOnlyWithAResultToSend) {
    auto& engine = game->engine();
    // Looked up again on each call, because the screen is opened twice and an object kept from the
    // first time might no longer be the current one.
    auto send = [&] { return &game->object(root + "/Result/Send"); };
    auto inRound = [&] {
        const auto order = engine.focusOrder();
        return std::find(order.begin(), order.end(), send()) != order.end();
    };
    auto alpha = [&] { return send()->image->color.a; };
    open();
    answerUntilQuiet();
    EXPECT_FALSE(controller->sendButton->interactable);
    EXPECT_LT(alpha(), 1.0f);
    EXPECT_FALSE(inRound());
    EXPECT_FALSE(game->click(root + "/Result/Send"));

    won();
    open();
    answerUntilQuiet();
    EXPECT_TRUE(controller->sendButton->interactable);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_TRUE(inRound());
    fill("Ana", "Liceu", "Chile");
    ASSERT_TRUE(game->click(root + "/Result/Send"));
    EXPECT_FALSE(controller->sendButton->interactable) << "faded while the post is on its way";
    answerUntilQuiet(201);
    // The answer alone does not bring the button back: the result is gone from the preferences, so
    // there is nothing left to send.
    EXPECT_FALSE(controller->sendButton->interactable) << "the result has been sent";
    EXPECT_FALSE(inRound());
}

}  // namespace
}  // namespace rankings
