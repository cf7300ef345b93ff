/*
 * Checks the language choice, that no text is left empty, and that the difficulty names equal
 * those in the game's localization files. The last check reads real files by relative path, so the
 * tests must run from the folder that holds assets.
 */
#include "server/page/page_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace server {
namespace {

TEST(PageTexts, ChoosesTheLanguage) {
    struct Case {
        std::string lang;
        std::string accept;
        PageLanguage expected;
    };
    // "PT" with "es" shows the address beating the header, and "xx" with "pt-BR" that an unknown
    // code falls back to it. The "fr-FR" rows show an unsupported first choice being skipped, not
    // ending the search.
    const std::vector<Case> cases = {
        {"", "", PageLanguage::EN},
        {"PT", "es", PageLanguage::PT},
        {"sp", "", PageLanguage::SP},
        {"xx", "pt-BR", PageLanguage::PT},
        {"", "es-MX,es;q=0.9", PageLanguage::SP},
        {"", "fr-FR, pt;q=0.5, en;q=0.4", PageLanguage::PT},
        {"", "fr-FR,\tes;q=0.5", PageLanguage::SP},  // HTTP's blanks around a list item
        {"", "de", PageLanguage::EN},
        {"", "sp", PageLanguage::EN},  // browsers never say "sp"
    };
    for (const auto& c : cases) EXPECT_EQ(chooseLanguage(c.lang, c.accept), c.expected) << c.lang << "|" << c.accept;
}

TEST(PageTexts, EveryLanguageHasEveryText) {
    for (PageLanguage language : kPageLanguages) {
        const PageTexts& t = pageTexts(language);
        // The fields are listed by hand, so a new one in PageTexts is checked only once it is
        // added here.
        for (auto text : {t.code, t.htmlLang, t.title, t.rank, t.name, t.institute, t.country, t.score, t.empty,
                          t.updated, t.offline, t.languages}) {
            EXPECT_FALSE(text.empty()) << t.code;
        }
        for (auto difficulty : t.difficulties) EXPECT_FALSE(difficulty.empty()) << t.code;
    }
}

// The boards and the spreadsheet name each difficulty with the game's own word for it.
TEST(PageTexts, DifficultiesAreTheGamesWords) {
    const std::vector<std::pair<PageLanguage, std::string>> languages = {
        {PageLanguage::EN, "EN"}, {PageLanguage::PT, "PT"}, {PageLanguage::SP, "SP"}};
    // Board 1 is the easy one, 3 the hard one.
    const std::vector<std::string> keys = {"difficulty_beginner", "difficulty_intermediary", "difficulty_advanced"};
    for (const auto& [language, folder] : languages) {
        std::ifstream in("assets/localization/" + folder + "/quiz.json");
        // Stops at a file that cannot be opened, before the parser would be given an empty stream.
        ASSERT_TRUE(in) << folder;
        nlohmann::json items = nlohmann::json::parse(in)["items"];
        std::map<std::string, std::string> game;
        // A key the file lacks is later read from the map as an empty string, which differs from
        // the page's word and so fails the comparison.
        for (const auto& item : items) game[item["key"]] = item["value"];
        const PageTexts& page = pageTexts(language);
        for (std::size_t board = 0; board < keys.size(); ++board)
            EXPECT_EQ(page.difficulties[board], game[keys[board]]) << folder << " board " << board + 1;
    }
}

}  // namespace
}  // namespace server
