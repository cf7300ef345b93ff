/*
 * Builds ranking entries and page replies, and gives the tests a fixture that plays both the
 * player and the server. A test seeds preferences or stores, opens a screen, which starts its
 * controller, fills in the form and then completes the requests the controller's tasks have made.
 * A request is known by its index in the client's full list, so an index taken from `pending()`
 * also serves to read the request and to answer it. Replies take effect only once frames have run.
 */
#pragma once
// The rankings screen on the test engine: the real layouts, texts and store seeds of the
// build tree, the EN texts, and a scripted HTTP client. The probe and the POST share one
// address, so tests answer requests one by one, in the order the tasks send them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/components.h"
#include "gamedata/preference_keys.h"
#include "localization/localization_manager.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/settings.h"
#include "platform/testing/test_engine.h"
#include "rankings/data_service_ranking.h"
#include "rankings/ranking_client.h"
#include "rankings/rankings.h"
#include "rankings/send_queue.h"

namespace rankings::testing {

// Time counts hundredths of a second: 9050 is 90.5 seconds and shows as 01:30 in the table.
inline Ranking entry(std::string user, std::int32_t score, std::int32_t time, std::int32_t dificulty,
                     std::string ratio = "20/22") {
    Ranking r;
    r.user = std::move(user);
    r.institute = "Escola Azul";
    r.country = "Brasil";
    r.Score = score;
    r.Time = time;
    r.Dificulty = dificulty;
    r.ratio = std::move(ratio);
    return r;
}

// A page reply as the server writes it.
inline std::string pageBody(const std::vector<Ranking>& records) {
    // Starting from an explicit array makes an empty page `[]`; a default json value would be
    // written as `null`.
    nlohmann::json list = nlohmann::json::array();
    int id = 1;
    for (const auto& r : records)
        list.push_back({{"id", id++}, {"user", r.user}, {"institute", r.institute}, {"country", r.country},
                        {"Score", r.Score}, {"Time", r.Time}, {"Dificulty", r.Dificulty}, {"ratio", r.ratio}});
    return nlohmann::json{{"Fusewick", list}, {"total", records.size()}}.dump();
}

class RankingScreen : public ::testing::Test {
protected:
    RankingScreen() {
        platform::testing::TestEngineOptions options;
        options.assetsFolder = platform::testing::builtAssetsFolder();
        game::registerComponents(registry);
        game = std::make_unique<platform::testing::TestEngine>(registry, options);
        manager = std::make_unique<localization::LocalizationManager>();
        localization::LocalizationManager::instance = manager.get();
        manager->LoadLocalizedText(gamedata::localizationFileName("EN"));
        platform::settings().rankingUrl = base;
        game->log().clear();
    }
    // Left to themselves, members go in reverse order of declaration, the manager before the
    // engine. The explicit resets turn that round, so the scene is torn down while the texts still
    // exist.
    ~RankingScreen() override {
        game.reset();
        manager.reset();
    }

    // A result counts as one to send only while score and time are both above zero, so a test
    // passes score 0 for a lost match or time 0 for one already sent. No result key is stored
    // here.
    void won(std::int32_t score = 125, std::int32_t time = 9050, std::int32_t chances = gamedata::chancesEasy) {
        prefs().setInt(gamedata::keys::Score, score);
        prefs().setInt(gamedata::keys::Time, time);
        prefs().setString(gamedata::keys::Ratio, "20/23");
        prefs().setInt(gamedata::keys::Chances, chances);
    }
    // Call it after the preferences are seeded, since the controller reads them as its screen
    // starts. A failed assertion here leaves only this function, not the calling test.
    void open(const std::string& screen = "Ranking") {
        game->open(screen);
        root = screen == "Ranking" ? "Ranking/Canvas" : "Cadastro/Overlay";
        controller = game->object(root).getComponent<Rankings>();
        ASSERT_NE(controller, nullptr);
    }
    void fill(const std::string& name, const std::string& institute, const std::string& country) {
        controller->inputName->setText(name);
        controller->inputInstitute->setText(institute);
        controller->inputCountry->setText(country);
    }
    // Lets replies arrive and the tasks take them.
    void settle(int frames = 3) { game->frames(frames); }
    std::vector<std::size_t> pending() const {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < game->http().requests().size(); ++i)
            if (game->http().isPending(i)) out.push_back(i);
        return out;
    }
    const platform::HttpRequest& request(std::size_t i) const { return game->http().requests()[i]; }
    // Answers every pending request: probes with 200, pages with `page(d)`, POSTs with `post`.
    void answerAll(long postStatus = 201, const std::string& postBody = "{\"id\":1}",
                   const std::vector<std::vector<Ranking>>& pages = {{}, {}, {}}) {
        // The pending list is taken once, before any answer. Requests that the answers lead to,
        // such as the pages after a refresh's probe, wait for the next call.
        for (auto i : pending()) {
            const auto& r = request(i);
            if (r.method == "POST") {
                game->http().complete(i, postStatus, postBody);
            } else if (auto d = difficultyOf(r.url)) {
                // Difficulties 1 to 3 pick `pages[0]` to `pages[2]`, so a caller's `pages` needs
                // an element for each difficulty requested.
                game->http().complete(i, 200, pageBody(pages[static_cast<std::size_t>(d - 1)]));
            } else {
                game->http().complete(i, 200, pageBody({}));
            }
        }
        settle();
    }
    // Answers until nothing is pending any more.
    void answerUntilQuiet(long postStatus = 201, const std::vector<std::vector<Ranking>>& pages = {{}, {}, {}}) {
        // The limit of 50 rounds ends the loop even if tasks keep asking. A retry still waiting on
        // the game clock is not pending, so it does not keep the loop going.
        for (int round = 0; round < 50 && !pending().empty(); ++round) answerAll(postStatus, "{\"id\":1}", pages);
    }
    static int difficultyOf(const std::string& url) {
        auto at = url.find("filter=Dificulty,eq,");
        // The searched text is 20 characters long, so `at + 20` is the digit after it: `eq,2&`
        // gives 2. An address without the filter gives 0, which `answerAll` takes as "not a page".
        return at == std::string::npos ? 0 : url[at + 20] - '0';
    }

    // The class checks waiting for an answer, the bodies of every POST, a text in EN.
    std::vector<std::size_t> checks() {
        std::vector<std::size_t> out;
        for (auto i : pending())
            if (request(i).url.find("/class/") != std::string::npos) out.push_back(i);
        return out;
    }
    std::vector<std::string> posts() {
        std::vector<std::string> out;
        for (const auto& r : game->http().requests())
            if (r.method == "POST") out.push_back(r.body);
        return out;
    }
    std::string words(const char* key) { return manager->GetLocalizedValue(key); }

    std::string listText(int n) { return platform::firstLabel(*controller->ranking[n])->text; }
    bool listShown(int n) { return controller->ranking[n]->activeSelf(); }
    std::vector<std::string> logTexts() { return game->logTexts(); }
    platform::MemoryPreferences& prefs() { return game->prefs(); }
    // Opens the file by name, apart from the controller's own services, so a test can seed it
    // before `open()` or check afterwards what was really written.
    DataServiceRanking store(const char* name) { return DataServiceRanking(name, game->engine().files()); }

    const std::string base = "http://ranking.test";
    // Declared before `game`, so it outlives the engine built with it.
    platform::ComponentRegistry registry;
    std::unique_ptr<platform::testing::TestEngine> game;
    std::unique_ptr<localization::LocalizationManager> manager;
    Rankings* controller = nullptr;
    std::string root;
};

}  // namespace rankings::testing
