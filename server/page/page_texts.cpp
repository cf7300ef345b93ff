/*
 * Holds the leaderboard's words for three languages and picks the language for a request.
 * chooseLanguage tries the explicit code first, then walks the Accept-Language list from left to
 * right, and ends at English; fromCode decides for both sources what counts as a known code.
 * pageTexts then turns the choice into a reference to a constant table.
 */
#include "server/page/page_texts.h"

#include <optional>
#include <string>

#include "core/text/text_utils.h"

namespace server {

namespace {

constexpr PageTexts kEnglish{
    "EN", "en", "Zentrove leaderboard", {"Easy", "Normal", "Hard"},
    "#", "Name", "Institute", "Country", "Score",
    "No results yet", "Updated", "No connection: showing the last results", "Language"};

constexpr PageTexts kPortuguese{
    "PT", "pt", "Classificação do Zentrove", {"Fácil", "Normal", "Difícil"},
    "#", "Nome", "Instituição", "País", "Pontuação",
    "Ainda sem resultados", "Atualizado", "Sem conexão: mostrando os últimos resultados", "Idioma"};

constexpr PageTexts kSpanish{
    "SP", "es", "Clasificación de Zentrove", {"Fácil", "Normal", "Difícil"},
    "#", "Nombre", "Institución", "País", "Puntuación",
    "Todavía no hay resultados", "Actualizado", "Sin conexión: mostrando los últimos resultados", "Idioma"};

// An empty or unknown code gives nothing rather than English, which lets chooseLanguage go on to
// its next source.
std::optional<PageLanguage> fromCode(std::string_view code) {
    const std::string lower = core::toLowerAscii(code);
    if (lower == "en") return PageLanguage::EN;
    if (lower == "pt") return PageLanguage::PT;
    // The game calls Spanish "SP"; browsers call it "es".
    if (lower == "sp" || lower == "es") return PageLanguage::SP;
    return std::nullopt;
}

}  // namespace

const PageTexts& pageTexts(PageLanguage language) {
    switch (language) {
        case PageLanguage::PT: return kPortuguese;
        case PageLanguage::SP: return kSpanish;
        case PageLanguage::EN: break;
    }
    return kEnglish;
}

PageLanguage chooseLanguage(std::string_view lang, std::string_view acceptLanguage) {
    if (auto chosen = fromCode(lang)) return *chosen;
    // "pt-BR,pt;q=0.9,en;q=0.8": browsers list them by preference already.
    while (!acceptLanguage.empty()) {
        std::size_t comma = acceptLanguage.find(',');
        std::string_view entry = acceptLanguage.substr(0, comma);
        // Without a comma the entry is the whole remainder, and the list becomes empty here, which
        // ends the loop.
        acceptLanguage = comma == std::string_view::npos ? std::string_view{} : acceptLanguage.substr(comma + 1);
        entry = core::trimmed(entry, core::kHttpBlanks);
        // Cuts region and weight: "pt-BR" and "pt;q=0.9" both give "pt". The weight is not
        // compared, so position alone decides. A blank entry gives an empty code, matches nothing
        // and is passed over.
        std::string_view primary = entry.substr(0, entry.find_first_of("-;_ "));
        if (primary == "sp") continue;  // not a browser language tag
        if (auto chosen = fromCode(primary)) return *chosen;
    }
    return PageLanguage::EN;
}

}  // namespace server
