#pragma once
// The leaderboard page's words in the game's three languages.
#include <array>
#include <string_view>

namespace server {

enum class PageLanguage { EN, PT, SP };

inline constexpr std::array<PageLanguage, 3> kPageLanguages{PageLanguage::EN, PageLanguage::PT, PageLanguage::SP};
inline constexpr int kBoardCount = 3;

struct PageTexts {
    std::string_view code;      // "EN", "PT", "SP": the game's language codes
    std::string_view htmlLang;  // the page's lang attribute
    std::string_view title;
    std::array<std::string_view, kBoardCount> difficulties;  // easy, normal, hard
    std::string_view rank;
    std::string_view name;
    std::string_view institute;
    std::string_view country;
    std::string_view score;
    std::string_view empty;
    std::string_view updated;
    std::string_view offline;
    std::string_view languages;  // label of the language switch
};

const PageTexts& pageTexts(PageLanguage language);

// `lang` from the address wins ("EN", "PT", "SP", any case); else the first language of
// the browser's Accept-Language that the game has; else English.
PageLanguage chooseLanguage(std::string_view lang, std::string_view acceptLanguage);

}  // namespace server
