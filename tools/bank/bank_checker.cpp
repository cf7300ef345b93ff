/*
 * Checks banks already held in memory and returns what is wrong as a list of problems, so neither
 * a bad row nor a missing picture stops the run. checkBanks is the widest entry: for each bank it
 * gathers the row checks, the group sizes and the content rules, then compares the later banks
 * with the first. checkRows builds the sets of group and level ids once and hands them to
 * checkCard, which leads on to the picture names and the answers. Each problem carries the `where`
 * of a row, so the caller can print the list without looking anything up.
 */
#include "tools/bank/bank_checker.h"

#include <map>
#include <set>
#include <system_error>

#include "tools/bank/bank_model.h"
#include "tools/bank/text_utils.h"

namespace bank {

namespace {

// The dot and three letters, as in ".png".
constexpr std::size_t kExtensionLength = 4;

std::string quote(const std::string& text) { return "\"" + text + "\""; }

// emplace leaves an existing entry alone, so the map keeps the first row of each id. With id 7 on
// three rows, the second and the third are each reported, and both point back to the first.
template <typename Row>
void checkUniqueIds(const std::vector<Row>& rows, const std::string& kind, Problems& problems) {
    std::map<int, std::string> firstSeen;
    for (const auto& row : rows) {
        const auto [found, inserted] = firstSeen.emplace(row.id, row.where);
        if (!inserted) {
            problems.push_back({row.where, kind + " id " + std::to_string(row.id) + " is already used at " +
                                               found->second});
        }
    }
}

// Serves groups and levels alike, since a bank keeps both as Group rows. Repeated ids collapse
// into one here; checkUniqueIds is what reports them.
std::set<int> idsOf(const std::vector<Group>& rows) {
    std::set<int> ids;
    for (const auto& row : rows) ids.insert(row.id);
    return ids;
}

// Two answers clash only when both the trimmed text and the picture match, so the same words
// beside different pictures are accepted. Pictures are compared by name, not by content.
void checkAnswers(const Card& card, Problems& problems) {
    const auto& answers = shownAnswerFields();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const auto& answer = answers[i];
        const auto text = trim(card.*answer.text);
        const auto& picture = card.*answer.picture;
        if (text.empty() && picture == kNoPicture) {
            problems.push_back({card.where, std::string("answer ") + answer.letter + " has no text and no picture"});
            // A blank answer is left out of the comparison; otherwise two blank answers would also
            // be reported as the same.
            continue;
        }
        // Starting after `i` compares each pair once: a with b, c and d, then b with c and d, then
        // c with d.
        for (std::size_t j = i + 1; j < answers.size(); ++j) {
            const auto& other = answers[j];
            if (text == trim(card.*other.text) && picture == card.*other.picture) {
                problems.push_back({card.where, std::string("answers ") + answer.letter + " and " + other.letter +
                                                    " are the same, so more than one is right"});
            }
        }
    }
}

void checkCard(const Card& card, const std::set<int>& groups, const std::set<int>& levels,
               const std::optional<std::filesystem::path>& pictures, Problems& problems) {
    const auto& c = card.correta;
    // The letter is taken exactly as stored, with no trimming or change of case, so "B", "b " and
    // "" are all rejected.
    if (c.size() != 1 || c[0] < 'a' || c[0] > 'd') {
        problems.push_back({card.where, "\"correta\" is " + quote(c) + "; it must be one of a, b, c, d"});
    }
    if (!groups.count(card.grupo_id)) {
        problems.push_back({card.where, "\"grupo_id\" " + std::to_string(card.grupo_id) + " is not a group"});
    }
    if (!levels.count(card.nivel_id)) {
        problems.push_back({card.where, "\"nivel_id\" " + std::to_string(card.nivel_id) + " is not a level"});
    }
    if (trim(card.enunciado).empty()) problems.push_back({card.where, "the statement \"enunciado\" is empty"});
    // The column list decides which fields are pictures, so a picture column added there is
    // checked without a change here. `column.text` is read only after the picture test, because a
    // column may be bound to a number instead.
    for (const auto& column : cardColumns()) {
        if (!column.isPicture) continue;
        if (auto problem = pictureNameProblem(card.*column.text, pictures)) {
            problems.push_back({card.where, quote(column.name) + ": " + *problem});
        }
    }
    checkAnswers(card, problems);
}

}  // namespace

// The tests run from form to disk and the first failure is returned, so a name gets one message at
// most. An empty result means that nothing is wrong.
std::optional<std::string> pictureNameProblem(const std::string& name,
                                              const std::optional<std::filesystem::path>& pictures) {
    // Must come before the next test: the size is unsigned, so subtracting four from a shorter
    // length would wrap round to a huge index.
    if (name.size() < kExtensionLength) {
        return "the picture name " + quote(name) + " is shorter than four characters (use " +
               quote(kNoPicture) + " for no picture)";
    }
    // Looks only at the fourth character from the end. In "a.png" that is index 1, the dot; in
    // "a.jpeg" it is index 2, the "j", so a four-letter extension is refused.
    if (name[name.size() - kExtensionLength] != '.') {
        return "the picture name " + quote(name) + " must end in a three-letter extension such as \".png\"";
    }
    if (name.find_first_of("/\\") != std::string::npos) {
        return "the picture name " + quote(name) + " must be a plain file name, without folders";
    }
    // The name that stands for no picture has no file to look for. With the error code, a path
    // that cannot be examined gives false instead of throwing, and is reported as missing.
    if (pictures && name != kNoPicture) {
        std::error_code code;
        if (!std::filesystem::is_regular_file(*pictures / name, code)) {
            return "the picture " + quote(name) + " is not among the pictures in " + pictures->string();
        }
    }
    return std::nullopt;
}

Problems checkRows(const Bank& bank, const std::optional<std::filesystem::path>& pictures) {
    Problems problems;
    checkUniqueIds(bank.groups, "group", problems);
    checkUniqueIds(bank.levels, "level", problems);
    checkUniqueIds(bank.cards, "question", problems);
    // Built once for the whole bank, so that each card costs two set lookups rather than a walk
    // over all groups and levels.
    const auto groups = idsOf(bank.groups);
    const auto levels = idsOf(bank.levels);
    for (const auto& card : bank.cards) checkCard(card, groups, levels, pictures, problems);
    return problems;
}

// Goes through the declared groups, not the counted ones, so a group without any card is still
// reported, with size 0. Cards that name an unknown group are counted but not reported here;
// checkCard does that.
Problems checkGroupSizes(const Bank& bank, int minimum) {
    std::map<int, int> sizes;
    for (const auto& card : bank.cards) ++sizes[card.grupo_id];
    Problems problems;
    for (const auto& group : bank.groups) {
        // operator[] adds a zero for a group that no card named, which is why the map is not
        // const.
        const int size = sizes[group.id];
        if (size < minimum) {
            problems.push_back({group.where, "group " + std::to_string(group.id) + " " + quote(group.nome) +
                                                 " has " + std::to_string(size) +
                                                 (size == 1 ? " question" : " questions") +
                                                 "; each group needs at least " +
                                                 std::to_string(minimum)});
        }
    }
    return problems;
}

// Compares ids, groups, levels and right letters but not the wording or the names, since
// translations differ there. Rows are matched by id, so their order does not matter.
Problems checkSameContent(const Bank& reference, const Bank& other) {
    Problems problems;
    // Works in both directions. A row missing from the other bank can only be placed at the
    // reference's row, while an extra one is placed where it stands in the other bank.
    auto compareRows = [&](const std::vector<Group>& mine, const std::vector<Group>& theirs,
                           const std::string& kind) {
        const auto theirIds = idsOf(theirs);
        const auto myIds = idsOf(mine);
        for (const auto& row : mine) {
            if (!theirIds.count(row.id)) {
                problems.push_back({row.where, kind + " " + std::to_string(row.id) + " is missing from " + other.name});
            }
        }
        for (const auto& row : theirs) {
            if (!myIds.count(row.id)) {
                problems.push_back({row.where, kind + " " + std::to_string(row.id) + " is not in " + reference.name});
            }
        }
    };
    compareRows(reference.groups, other.groups, "group");
    compareRows(reference.levels, other.levels, "level");

    // Holds pointers into `reference.cards`, which stay valid because the bank is not changed
    // during the call. If an id is repeated, the first card is the one compared.
    std::map<int, const Card*> references;
    for (const auto& card : reference.cards) references.emplace(card.id, &card);
    std::set<int> seen;
    for (const auto& card : other.cards) {
        const auto found = references.find(card.id);
        const auto id = "question " + std::to_string(card.id);
        if (found == references.end()) {
            problems.push_back({card.where, id + " is not in " + reference.name});
            // There is no reference card to compare with, and `found` must not be dereferenced.
            continue;
        }
        seen.insert(card.id);
        const Card& mine = *found->second;
        const auto in = " in " + reference.name;
        // The three fields are tested independently, so one card can give up to three problems.
        if (card.grupo_id != mine.grupo_id) {
            problems.push_back({card.where, id + " is in group " + std::to_string(card.grupo_id) +
                                                " here but in group " + std::to_string(mine.grupo_id) + in});
        }
        if (card.nivel_id != mine.nivel_id) {
            problems.push_back({card.where, id + " is at level " + std::to_string(card.nivel_id) +
                                                " here but at level " + std::to_string(mine.nivel_id) + in});
        }
        if (card.correta != mine.correta) {
            problems.push_back({card.where, id + " has the right answer " + quote(card.correta) +
                                                " here but " + quote(mine.correta) + in});
        }
    }
    // The loop above finds cards that are extra in the other bank; this one finds those it lacks,
    // which are the reference ids never marked as seen.
    for (const auto& card : reference.cards) {
        if (!seen.count(card.id)) {
            problems.push_back({card.where, "question " + std::to_string(card.id) + " is missing from " + other.name});
        }
    }
    return problems;
}

Problems checkBanks(const std::vector<Bank>& banks, const CheckOptions& options) {
    Problems problems;
    for (const auto& bank : banks) {
        append(problems, checkRows(bank, options.pictures));
        append(problems, checkGroupSizes(bank, options.minGroupSize));
        append(problems, checkContent(bank, options.content));
    }
    // Starts at 1 because the first bank is the reference. With one bank, or none, the loop does
    // not run and front() is not called.
    for (std::size_t i = 1; i < banks.size(); ++i) append(problems, checkSameContent(banks.front(), banks[i]));
    return problems;
}

}  // namespace bank
