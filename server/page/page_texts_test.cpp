/*
 * Checks how the page language is chosen and that no language has a blank text, so an unfinished
 * translation fails here.
 */
#include "server/page/page_texts.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(PageTexts, ChoosesTheLanguage) {
    struct Case {
        std::string lang;
        std::string accept;
        PageLanguage expected;
    };
    // A known lang wins whatever its case, an unknown one falls through to the accept list, and
    // English is the fallback. In that list fr-FR is skipped, so pt;q=0.5 is chosen before
    // en;q=0.4.
    const std::vector<Case> cases = {
        {"", "", PageLanguage::EN},
        {"PT", "es", PageLanguage::PT},
        {"sp", "", PageLanguage::SP},
        {"xx", "pt-BR", PageLanguage::PT},
        {"", "es-MX,es;q=0.9", PageLanguage::SP},
        {"", "fr-FR, pt;q=0.5, en;q=0.4", PageLanguage::PT},
        {"", "de", PageLanguage::EN},
        {"", "sp", PageLanguage::EN},  // browsers never say "sp"
    };
    for (const auto& c : cases) EXPECT_EQ(chooseLanguage(c.lang, c.accept), c.expected) << c.lang << "|" << c.accept;
}

TEST(PageTexts, EveryLanguageHasEveryText) {
    for (PageLanguage language : kPageLanguages) {
        const PageTexts& t = pageTexts(language);
        // A text field added to PageTexts is checked only once it is listed here too.
        for (auto text : {t.code, t.htmlLang, t.title, t.rank, t.name, t.institute, t.country, t.score, t.empty,
                          t.updated, t.offline, t.languages}) {
            EXPECT_FALSE(text.empty()) << t.code;
        }
        for (auto difficulty : t.difficulties) EXPECT_FALSE(difficulty.empty()) << t.code;
    }
}

}  // namespace
}  // namespace server
