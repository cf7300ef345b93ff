/*
 * Measures a bank's questions against content rules and returns what it finds as a list of
 * problems, each tied to a question, a group or the bank's name. The bank is only read, and the
 * checks share no state, so each can run alone. `checkContent` joins them, and the order of its
 * calls is the order of the report. Lengths are counted in characters, while word and number
 * searches work on the UTF-8 bytes.
 */
#include "tools/bank/content_checker.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>

#include "tools/bank/text_utils.h"

namespace bank {

namespace {

constexpr int kPercent = 100;
// Captions shorter than this are letters or symbols ("X", "N – S"), not names the statement
// could hold.
constexpr std::size_t kShortestNamedCaption = 3;
// The letters compared for an even spread, in the order the message lists them. Other values of
// `correta` take no part in the comparison.
constexpr std::array<char, 4> kShownLetters = {'a', 'b', 'c', 'd'};

std::string quote(const std::string& text) { return "\"" + text + "\""; }

// Counts decoded characters, not bytes: "Ésta é ótima" is 12 characters but 15 bytes, and accented
// text would otherwise run into its limit too early.
std::size_t characters(const std::string& text) { return core::decodeUtf8(text).size(); }

std::string groupLabel(const Group& group) { return "group " + std::to_string(group.id) + " " + quote(group.nome); }

// A byte that can be part of a word: an ASCII letter or digit, or any byte of a non-ASCII
// character (accented letters).
bool isWordByte(char c) {
    // `std::isalnum` is undefined for negative values, which a plain `char` from a UTF-8 sequence
    // can have, so the byte is made unsigned first.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || std::isalnum(byte) != 0;
}

// Whether `phrase` stands in `text` as whole words, ignoring ASCII case.
bool containsWords(const std::string& text, const std::string& phrase) {
    const auto haystack = toLowerAscii(text);
    const auto needle = toLowerAscii(phrase);
    // A hit inside a longer word doesn't end the search, which resumes one byte further on: for
    // "ring" in "rings and a ring" the first hit fails on the "s" after it and the last one
    // counts.
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
        const bool startsWord = at == 0 || !isWordByte(haystack[at - 1]);
        const auto end = at + needle.size();
        const bool endsWord = end == haystack.size() || !isWordByte(haystack[end]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

// The texts of a question that a player or teacher reads, with their column names.
std::vector<std::pair<const char*, const std::string*>> textsOf(const Card& card) {
    // The pairs point into `card` and copy no text, so they may be used only while that card lives
    // unchanged.
    std::vector<std::pair<const char*, const std::string*>> texts;
    for (const auto& column : cardColumns()) {
        // Columns without a text member have nothing to read, picture columns hold no prose, and
        // `correta` holds the letter of the right answer.
        if (column.text == nullptr || column.isPicture || column.text == &Card::correta) continue;
        texts.emplace_back(column.name, &(card.*column.text));
    }
    return texts;
}

// The same number written the other way, for the message: 0.5 becomes 0,5.
std::string withMarksSwapped(std::string number) {
    for (auto& c : number) {
        if (c == '.') {
            c = ',';
        } else if (c == ',') {
            c = '.';
        }
    }
    return number;
}

void checkTextLength(const Card& card, const char* what, const std::string& text, std::size_t most,
                     Problems& problems) {
    // A limit of 0 switches the check off, so this must come before the comparison, which every
    // non-empty text would fail.
    if (most == 0) return;
    const auto length = characters(text);
    if (length > most) {
        problems.push_back({card.where, std::string(what) + " has " + std::to_string(length) +
                                            " characters; at most " + std::to_string(most) + " fit"});
    }
}

}  // namespace

// Picks the part of the path that may hold a language code, by extension, and then compares it
// exactly: a lower-case "pt" gives no mark.
std::optional<DecimalMark> decimalMarkOf(const std::string& bankName) {
    namespace fs = std::filesystem;
    fs::path path(bankName);
    if (path.filename().empty()) path = path.parent_path();  // a folder written with a final "/"
    std::string language;
    const auto stem = path.stem().string();
    if (path.extension() == ".db") {
        // The last underscore counts, so "DataBase-Zentrove_PT" gives "PT" and "my_bank" gives
        // "bank", which is no language. Without an underscore `language` stays empty.
        const auto underscore = stem.rfind('_');
        if (underscore != std::string::npos) language = stem.substr(underscore + 1);
    } else if (path.extension() == ".jsonl") {
        // A source file is named for its contents, so the folder holding it tells the language:
        // "src/EN/04-physics.jsonl" gives "EN". A bare file name has no folder and gives nothing.
        language = path.parent_path().filename().string();
    } else {
        language = path.filename().string();
    }
    if (language == "EN") return DecimalMark::Point;
    if (language == "PT" || language == "SP") return DecimalMark::Comma;
    return std::nullopt;
}

Problems checkDecimalMarks(const Bank& bank, DecimalMark mark) {
    // A run of digits with points or commas inside, and the forms the language allows:
    // no foreign mark at all, or thousands grouped in threes before a decimal part.
    static const std::regex number(R"(\d+(?:[.,]\d+)+)");
    // The leading [1-9] keeps decimals out of the grouped form. If a 0 could start it, "0.001" in
    // a language that writes commas would pass as thousands.
    static const std::regex pointGrouping(R"([1-9]\d{0,2}(?:,\d{3})+(?:\.\d+)?)");
    static const std::regex commaGrouping(R"([1-9]\d{0,2}(?:\.\d{3})+(?:,\d+)?)");
    const char foreign = mark == DecimalMark::Point ? ',' : '.';
    const auto& grouping = mark == DecimalMark::Point ? pointGrouping : commaGrouping;
    const std::string rule = mark == DecimalMark::Point ? "this language writes decimals with a point"
                                                        : "this language writes decimals with a comma";
    Problems problems;
    for (const auto& card : bank.cards) {
        for (const auto& [column, text] : textsOf(card)) {
            // A mark must have a digit after it to join the run, so the full stop in "about 9.5."
            // stays out. The iterator reads the card's own string, which outlives the loop.
            for (std::sregex_iterator it(text->begin(), text->end(), number), end; it != end; ++it) {
                const auto found = it->str();
                // Only a run holding the foreign mark can be wrong, and it is forgiven when the
                // whole run is well grouped. With a decimal point, "300,000" passes, while "0,5"
                // and "1,23,456" are reported.
                if (found.find(foreign) == std::string::npos || std::regex_match(found, grouping)) continue;
                problems.push_back({card.where, quote(column) + " writes " + found + "; " + rule + " (" +
                                                    withMarksSwapped(found) + ")"});
            }
        }
    }
    return problems;
}

Problems checkCaptions(const Bank& bank) {
    Problems problems;
    for (const auto& card : bank.cards) {
        for (const auto& answer : shownAnswerFields()) {
            const auto caption = trim(card.*answer.text);
            // Without a picture the caption is the answer itself and may say anything; without a
            // caption there is nothing to give away.
            if (card.*answer.picture == kNoPicture || caption.empty()) continue;
            const auto which = std::string("the caption ") + quote(caption) + " of picture answer " + answer.letter;
            // Digits are looked for before the length is, so even a one-digit caption is reported.
            // A caption gets at most one problem, as the statement is searched only when it has no
            // digit.
            if (std::any_of(caption.begin(), caption.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                problems.push_back({card.where, which + " holds a number, so the picture has nothing left to show"});
            } else if (characters(caption) >= kShortestNamedCaption && containsWords(card.enunciado, caption)) {
                problems.push_back({card.where, which + " is named in the statement, so it answers without the picture"});
            }
        }
    }
    return problems;
}

Problems checkGroupSpread(const Bank& bank, const ContentRules& rules) {
    Problems problems;
    // Sorted as a copy because the bank is const. Once in id order, `levels[i]` is the level that
    // `rules.levelShares[i]` speaks of.
    auto levels = bank.levels;
    std::sort(levels.begin(), levels.end(), [](const Group& a, const Group& b) { return a.id < b.id; });
    // Later code indexes `levels` by the position of a share, so the two sizes must agree. A
    // mismatch ends the whole check, group sizes and letters included.
    if (!rules.levelShares.empty() && rules.levelShares.size() != levels.size()) {
        problems.push_back({bank.name, std::to_string(rules.levelShares.size()) + " level shares asked for " +
                                           countOf(levels.size(), "level")});
        return problems;
    }
    for (const auto& group : bank.groups) {
        int size = 0;
        std::map<int, int> perLevel;
        std::map<char, int> perLetter;
        for (const auto& card : bank.cards) {
            if (card.grupo_id != group.id) continue;
            ++size;
            ++perLevel[card.nivel_id];
            if (card.correta.size() == 1) ++perLetter[card.correta[0]];
        }
        if (rules.groupSize && size != *rules.groupSize) {
            problems.push_back({group.where, groupLabel(group) + " has " + countOf(size, "question") +
                                                 "; each group holds " + std::to_string(*rules.groupSize)});
        }
        // An empty group has already been measured against `groupSize`; going on would divide by
        // zero in the percentage.
        if (size == 0) continue;
        for (std::size_t i = 0; i < rules.levelShares.size(); ++i) {
            // `operator[]` gives 0 for a level the group never uses, so a missing level is
            // reported as 0%.
            const int count = perLevel[levels[i].id];
            const int share = rules.levelShares[i];
            const double percent = static_cast<double>(count) * kPercent / size;
            // The unrounded share is compared, and a stray of exactly the tolerance passes. With
            // 40 asked, 5 questions of 11 are 45.45% and get reported, although the message rounds
            // them to 45%.
            if (std::abs(percent - share) <= kLevelShareTolerance) continue;
            problems.push_back({group.where, groupLabel(group) + " has " + std::to_string(count) + " of its " +
                                                 std::to_string(size) + " questions (" +
                                                 std::to_string(static_cast<int>(std::lround(percent))) +
                                                 "%) at level " + std::to_string(levels[i].id) + " " +
                                                 quote(levels[i].nome) + "; about " + std::to_string(share) +
                                                 "% are asked"});
        }
        if (rules.letterSpread) {
            int most = 0;
            // No letter can occur more often than the group has questions, so `size` is a starting
            // point that the first count can only lower or equal.
            int fewest = size;
            std::string counts;
            for (const char letter : kShownLetters) {
                const int count = perLetter[letter];
                most = std::max(most, count);
                fewest = std::min(fewest, count);
                counts += std::string(counts.empty() ? "" : ", ") + letter + " " + std::to_string(count);
            }
            // Counts of a 8, b 4, c 4 and d 4 differ by 4, which breaks a limit of 1.
            if (most - fewest > *rules.letterSpread) {
                problems.push_back({group.where, groupLabel(group) + " has the right letters " + counts +
                                                     "; they may differ by at most " +
                                                     std::to_string(*rules.letterSpread)});
            }
        }
    }
    return problems;
}

Problems checkTexts(const Bank& bank, const ContentRules& rules) {
    Problems problems;
    for (const auto& card : bank.cards) {
        checkTextLength(card, "the statement", card.enunciado, rules.maxStatement, problems);
        for (const auto& answer : shownAnswerFields()) {
            // The joined label is a temporary that lives until the call returns, so the callee may
            // read the pointer but must not keep it.
            checkTextLength(card, (std::string("answer ") + answer.letter).c_str(), card.*answer.text,
                            rules.maxAnswer, problems);
        }
        // Trimming makes an explanation of blanks count as missing. The length check below
        // measures the text untrimmed.
        if (rules.explanations && trim(card.comentario).empty()) {
            problems.push_back({card.where, "the explanation \"comentario\" is empty; the review shows it to a "
                                            "player who answered wrong"});
        }
        checkTextLength(card, "the explanation", card.comentario, rules.maxExplanation, problems);
    }
    return problems;
}

Problems checkContent(const Bank& bank, const ContentRules& rules) {
    Problems problems = checkTexts(bank, rules);
    append(problems, checkGroupSpread(bank, rules));
    if (rules.captions) append(problems, checkCaptions(bank));
    // No rule switches this on: a name that reveals a language is enough, and without one the
    // check is skipped.
    if (const auto mark = decimalMarkOf(bank.name)) append(problems, checkDecimalMarks(bank, *mark));
    return problems;
}

}  // namespace bank
