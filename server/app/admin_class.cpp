/*
 * Runs one `admin class` command: it reads the arguments, checks them, opens the storage and
 * makes, lists or changes classes there. A new class passes its checks on name, options and
 * question banks before the storage is opened, so a usage mistake never touches the database. The
 * commands that take a code share changeClass, which gets the actual change as a function pointer.
 * Mistakes in the arguments end with kExitUsage, and what goes wrong in the storage with
 * kExitFailure.
 */
#include "server/app/admin_class.h"

#include <algorithm>
#include <iomanip>

#include "core/class_code.h"
#include "core/class_settings.h"
#include "core/cli/command_line.h"
#include "core/cli/exit_codes.h"
#include "server/api/class_code.h"
#include "server/api/submission_validator.h"
#include "server/api/url_decoding.h"
#include "server/api/utc_time.h"
#include "server/app/question_banks.h"
#include "server/app/teacher_token.h"
#include "server/storage/storage_factory.h"

namespace server {

namespace {

using core::kExitFailure;
using core::kExitOk;
using core::kExitUsage;
// The command does its storage work one step after another, so it has no use for a second
// connection.
constexpr int kAdminConnections = 1;
// Used for the heading and for the counts below it, so that the two line up. It is a minimum: a
// count of eight digits pushes its row to the right.
constexpr int kResultsWidth = 7;
// A fresh code meets a used one about once in a million classes; a few draws settle it.
constexpr int kCodeDraws = 16;
// As many digits as 2147483647 has. 9999999999 still gets past this and is stopped by the range
// check in idList.
constexpr std::size_t kMaxIdDigits = 10;

// What `class new` is told.
struct NewClass {
    std::string name;
    // The options write straight into this while the command line is parsed; settle adds the drawn
    // questions.
    core::ClassSettings settings;
    bool sameQuestions = false;
    // Empty means that --banks was not given and the default folder is used.
    std::string banks;
};

// The comma goes in front of an id once there is something before it, so {1,3,5} gives "1,3,5" and
// an empty list gives empty text.
std::string joined(const std::vector<std::int32_t>& ids) {
    std::string out;
    for (std::int32_t id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

// "1,3,5": ids from 1 up, each once, ascending in the result.
std::optional<std::vector<std::int32_t>> idList(const std::string& text, std::size_t limit) {
    std::vector<std::int32_t> ids;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the count is npos, which takes the rest of the text.
        const std::string part = text.substr(start, comma == std::string::npos ? comma : comma - start);
        // An empty part is refused, so "1,,3" and "1," both fail. The digit test keeps out the
        // minus sign that parseDecimal would take. Leading zeros do pass: "01" reads as 1, and
        // "1,01" is then refused as a repeat.
        const bool digits = !part.empty() && part.size() <= kMaxIdDigits &&
                            std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
        auto id = digits ? parseDecimal(part) : std::nullopt;
        if (!id || *id < 1 || *id > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        ids.push_back(static_cast<std::int32_t>(*id));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end() || ids.size() > limit) return std::nullopt;
    return ids;
}

// Does not return: the throw ends the option's callback, so the code after a call runs for good
// values alone. CLI::ValidationError is one of CLI11's own parse errors, the kind its parser
// raises for a bad value.
void refuse(const std::string& option, const std::string& expected, const std::string& value) {
    throw CLI::ValidationError(option, "expects " + expected + ", got \"" + value + "\"");
}

void addIds(CLI::App& command, const std::string& option, std::vector<std::int32_t>& field, std::size_t limit,
            const std::string& what) {
    // The callback runs during parsing, after this function has returned. That is why it copies
    // the option name, limit and wording, and why `field` has to outlive the parse. When the
    // option is repeated, the last list replaces the earlier ones.
    command
        .add_option_function<std::string>(option,
                                          [&field, option, limit, what](const std::string& v) {
                                              auto ids = idList(v, limit);
                                              if (!ids) {
                                                  refuse(option,
                                                         what + " ids from 1 up, each once, at most " +
                                                             std::to_string(limit) + ", as 1,3",
                                                         v);
                                              }
                                              field = std::move(*ids);
                                          })
        ->option_text("1,3")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// Checks the settings against the banks when there are any, and draws the one question list.
// Returns an exit code when the command cannot go on.
std::optional<int> settle(NewClass& made, std::ostream& err) {
    // A folder named with --banks wins over the default one, and there may be no default folder
    // either.
    const auto folder = made.banks.empty() ? QuestionBanks::defaultFolder()
                                           : std::optional<std::filesystem::path>(made.banks);
    const QuestionBanks banks = folder ? QuestionBanks::load(*folder, [&](std::string_view line) { err << line << '\n'; })
                                       : QuestionBanks();
    // No folder and a folder without banks are treated alike. The ids then go unchecked into the
    // class, and the command stops just when a question list has to be drawn.
    if (banks.empty()) {
        if (!made.sameQuestions) return std::nullopt;
        err << "--same-questions: the question banks are needed to draw the questions, and none were found "
               "(--banks DIR names their folder)\n";
        return kExitUsage;
    }
    for (std::int32_t group : made.settings.groups) {
        if (banks.hasGroup(group)) continue;
        err << "--groups: the question banks have no group " << group << '\n';
        return kExitUsage;
    }
    for (std::int32_t level : made.settings.levels) {
        if (banks.hasLevel(level)) continue;
        err << "--levels: the question banks have no level " << level << '\n';
        return kExitUsage;
    }
    // Groups and levels that exist one by one may still share no question, for example when group
    // 2 has questions at level 1 and the class asks for level 3.
    if (banks.questionsOf(made.settings).empty()) {
        err << "--levels: the groups " << joined(made.settings.groups) << " have no question at the levels "
            << joined(made.settings.levels) << '\n';
        return kExitUsage;
    }
    // Drawn last, once the choice is known to hold questions. The list becomes part of the
    // settings that are stored with the class.
    if (made.sameQuestions) made.settings.questions = banks.drawQuestions(made.settings);
    return std::nullopt;
}

// A class fixes its groups and difficulty together, and levels and one question list only
// with them; without any, it fixes nothing and takes every result, as classes always did.
std::optional<std::string> missingOption(const CLI::App& create) {
    // Asks whether the option was typed and does not look at its value, as a field left at its
    // default would not tell.
    const bool groups = create.count("--groups") > 0;
    const bool difficulty = create.count("--difficulty") > 0;
    if (groups && !difficulty) return "--difficulty is needed with --groups";
    if (difficulty && !groups) return "--groups is needed with --difficulty";
    // Groups and difficulty are both present or both absent by now, so testing groups covers the
    // pair.
    for (const char* option : {"--levels", "--same-questions"}) {
        if (!groups && create.count(option) > 0) return std::string(option) + " needs --groups and --difficulty";
    }
    return std::nullopt;
}

int newClass(RankingStorage& storage, const NewClass& made, std::ostream& out, std::ostream& err) {
    for (int draw = 0; draw < kCodeDraws; ++draw) {
        const std::string code = newClassCode();
        // Storage gets the hash of the token and the token itself is just printed below, so a lost
        // link cannot be read back and has to be replaced.
        const std::string token = newTeacherToken();
        // A false result is taken as a code already in use; the next round draws a new code and a
        // new token.
        if (!storage.createClass(code, made.name, made.settings, teacherTokenHash(token))) continue;
        // The code alone on standard output, as scripts read it; the rest is for the teacher.
        out << code << '\n';
        err << "class \"" << made.name << "\" is open: students type the code " << code << " in the game\n"
            << "the board:          /class/" << code << '\n'
            << "the teacher's page: /teacher/" << token << '\n'
            << "  (keep it secret: it is shown only now; class link " << code << " makes a new one)\n";
        return kExitOk;
    }
    err << "no free class code was found; try again\n";
    return kExitFailure;
}

std::string settingsText(const core::ClassSettings& s) {
    // A class made without --groups has none stored, and this is how it is told apart from one
    // with settings.
    if (s.groups.empty()) return "no settings: every result counts";
    // A chances value that has no difficulty name shows as "?" and does not stop the listing. For
    // groups 1 and 3 without levels the text goes on as ", groups 1,3, every level, revision 2".
    std::string text = std::string(core::classDifficultyName(s.chances).value_or("?")) + ", groups " + joined(s.groups);
    text += s.levels.empty() ? ", every level" : ", levels " + joined(s.levels);
    if (!s.questions.empty()) text += ", the same " + std::to_string(s.questions.size()) + " questions for everyone";
    return text + ", revision " + std::to_string(s.revision);
}

void listClasses(RankingStorage& storage, std::ostream& out) {
    out << "code    state   " << std::setw(kResultsWidth) << "results" << "  created (UTC)     name\n";
    for (const auto& c : storage.listClasses()) {
        // setw holds for the next item alone, so it is repeated here for each row. The name passes
        // through printable, so a line break in it cannot split the row.
        out << c.code << "  " << (c.open() ? "open  " : "closed") << "  " << std::setw(kResultsWidth) << c.results
            << "  " << utcText(c.createdAt, "%Y-%m-%d %H:%M") << "  " << printable(c.name) << '\n'
            << "        " << settingsText(c.settings) << '\n';
    }
}

using Change = bool (*)(RankingStorage&, const std::string& code, std::ostream& out);

bool close(RankingStorage& storage, const std::string& code, std::ostream& out) {
    // A false result prints nothing here; changeClass writes the one error message for the three
    // changes.
    if (!storage.closeClass(code)) return false;
    out << "class " << code << " is closed: its board stays, it takes no more results\n";
    return true;
}

bool reopen(RankingStorage& storage, const std::string& code, std::ostream& out) {
    if (!storage.reopenClass(code)) return false;
    out << "class " << code << " is open again: it takes results\n";
    return true;
}

bool link(RankingStorage& storage, const std::string& code, std::ostream& out) {
    const std::string token = newTeacherToken();
    // The link is printed after the storage has taken the hash, so a link that would not work is
    // never shown.
    if (!storage.setTeacherToken(code, teacherTokenHash(token))) return false;
    out << "/teacher/" << token << '\n';
    return true;
}

int changeClass(RankingStorage& storage, const std::string& typed, Change change, std::ostream& out,
                std::ostream& err) {
    auto code = core::normalizeClassCode(typed);
    // A code that cannot be normalized and one that the storage does not know get the same answer.
    // The first test also guards *code. The message repeats what was typed, made printable, and
    // not the normalized form.
    if (!code || !change(storage, *code, out)) {
        err << "no class with code " << printable(typed) << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) out.push_back(static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? '?' : c);
    return out;
}

int runClassCommand(const std::string& database, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    CLI::App cli("make, list, close and reopen classes", "zentrove-rankings admin class");
    // Exactly one subcommand must be given, which is what lets the code further down compare
    // parsed.command with one after another.
    cli.require_subcommand(1, 1);
    NewClass made;
    std::string difficulty;
    CLI::App* create = cli.add_subcommand("new", "make a class; prints its code, its board and the teacher's link");
    create->add_option("NAME", made.name, "the class's name, as the board shows it")->required();
    addIds(*create, "--groups", made.settings.groups, core::kMaxClassGroups, "topic group");
    create
        ->add_option_function<std::string>("--difficulty",
                                           [&made](const std::string& v) {
                                               auto chances = core::classChancesFor(v);
                                               if (!chances) refuse("--difficulty", "easy, normal or hard", v);
                                               made.settings.chances = *chances;
                                           })
        ->option_text("easy|normal|hard");
    addIds(*create, "--levels", made.settings.levels, core::kMaxClassLevels, "level");
    create->add_flag("--same-questions", made.sameQuestions,
                     "draw the questions once: everyone plays the same ones in the same order");
    create->add_option("--banks", made.banks, "the folder of the question banks")->option_text("DIR");
    // Shared by the three subcommands that take a code; just one of them can be given in a run.
    std::string code;
    CLI::App* linkCommand = cli.add_subcommand("link", "a new teacher's link; the old one stops working");
    CLI::App* reopenCommand = cli.add_subcommand("reopen", "take results again");
    CLI::App* closeCommand = cli.add_subcommand("close", "take no more results; the board stays");
    for (CLI::App* withCode : {linkCommand, reopenCommand, closeCommand}) {
        withCode->add_option("CODE", code, "the class's code")->required();
    }
    CLI::App* list = cli.add_subcommand("list", "every class with its settings");

    auto parsed = core::parseCommandLine(cli, args);
    // Help and version text was asked for, so it goes to standard output with kExitOk, while a
    // mistake goes to the error stream.
    switch (parsed.outcome) {
        case core::CommandLineOutcome::Mistake: err << parsed.text << " (see zentrove-rankings --help)\n"; return kExitUsage;
        case core::CommandLineOutcome::Help:
        case core::CommandLineOutcome::Version: out << parsed.text; return kExitOk;
        case core::CommandLineOutcome::Run: break;
    }
    if (parsed.command == create) {
        if (auto error = checkText("the class name", made.name)) {
            err << error->message << '\n';
            return kExitUsage;
        }
        if (auto missing = missingOption(*create)) {
            err << *missing << " (see zentrove-rankings --help)\n";
            return kExitUsage;
        }
        // Without groups there is nothing to compare with the banks, so they are not loaded and
        // --banks has no effect.
        if (!made.settings.groups.empty()) {
            if (auto stop = settle(made, err)) return *stop;
        }
    }
    try {
        // Listing changes nothing, so it opens the storage in the reading role; the other four
        // commands write.
        const bool reading = parsed.command == list;
        auto storage = openStorage(database, kAdminConnections, reading ? StorageRole::AdminReading : StorageRole::Admin);
        if (parsed.command == create) return newClass(*storage, made, out, err);
        if (parsed.command == linkCommand) return changeClass(*storage, code, &link, out, err);
        if (parsed.command == reopenCommand) return changeClass(*storage, code, &reopen, out, err);
        if (parsed.command == closeCommand) return changeClass(*storage, code, &close, out, err);
        // Needs no test of its own, as list is the one subcommand left at this point.
        listClasses(*storage, out);
        return kExitOk;
    } catch (const StorageError& e) {
        // Handlers are tried in order, so a storage error ends here and names the database in its
        // redacted form; other runtime errors print their own text alone.
        err << "cannot use the database " << redactedDatabase(database) << ": " << e.what() << '\n';
        return kExitFailure;
    } catch (const std::runtime_error& e) {
        err << e.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace server
