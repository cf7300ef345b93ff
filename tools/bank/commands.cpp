/*
 * Carries out the commands of the bank tool and turns each outcome into an exit status.
 * runBankTool parses the words, and runParsed answers version and help or passes a Context to the
 * function of the chosen command. Those functions check the command line first, then read, check
 * and write, so a wrong option is refused before any bank is read. Problems in the data are
 * printed and returned as a status, while a command line that makes no sense is thrown as
 * UsageError. Both writing commands that take input leave the output alone if problems were found.
 */
#include "tools/bank/commands.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "core/cli/command_line.h"
#include "tools/bank/bank_checker.h"
#include "tools/bank/bank_file.h"
#include "tools/bank/bank_stats.h"
#include "tools/bank/command_line.h"
#include "tools/bank/help_text.h"
#include "tools/bank/importer.h"
#include "tools/bank/ranking_seed.h"
#include "tools/bank/source_reader.h"
#include "tools/bank/text_utils.h"

namespace bank {

namespace {

namespace fs = std::filesystem;

constexpr const char* kOutput = "--output";
constexpr const char* kPictures = "--pictures";
constexpr const char* kMinGroup = "--min-group";
constexpr const char* kGroupSize = "--group-size";
constexpr const char* kLevels = "--levels";
constexpr const char* kLetterSpread = "--letter-spread";
constexpr const char* kMaxStatement = "--max-statement";
constexpr const char* kMaxAnswer = "--max-answer";
constexpr const char* kMaxExplanation = "--max-explanation";
constexpr const char* kExplained = "--explained";
constexpr const char* kCaptions = "--captions";
// The percentage that the shares of all levels must add up to, and the most that one of them may
// be.
constexpr int kWholeShare = 100;
constexpr const char* kFormat = "--format";
constexpr const char* kGroup = "--group";
constexpr const char* kGroupName = "--group-name";
constexpr const char* kLevel = "--level";
constexpr const char* kForce = "--force";

// Each entry gives the name, the options with a value and the plain flags. The parser learns its
// options from this table, so a new option has to be added here as well as read below.
const std::vector<CommandSpec>& commandSpecs() {
    static const std::vector<CommandSpec> specs = {
        {"build", {kOutput}, {}},
        {"check",
         {kPictures, kMinGroup, kGroupSize, kLevels, kLetterSpread, kMaxStatement, kMaxAnswer, kMaxExplanation},
         {kExplained, kCaptions}},
        {"import", {kOutput, kFormat, kGroup, kGroupName, kLevel}, {kForce}},
        {"stats", {}, {}},
        {"seed", {kOutput}, {}},
    };
    return specs;
}

// A command line the tool does not understand; the message says what to change.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Passed to each command. It holds references, so it must not outlive the arguments and streams of
// the run.
struct Context {
    const Arguments& arguments;
    std::ostream& out;
    std::ostream& err;

    // Prints one line per problem and returns the status that fits. Callers compare the result
    // with kExitOk to decide whether to go on.
    int report(const Problems& problems) const {
        for (const auto& problem : problems) err << formatProblem(problem) << "\n";
        return problems.empty() ? kExitOk : kExitProblems;
    }

    fs::path output() const {
        const auto value = arguments.value(kOutput);
        // An empty path, as from -o "", is treated like a missing one.
        if (!value || value->empty()) throw UsageError("say where to write the bank with -o FILE.db");
        return *value;
    }

    // Both bounds are included. `what` ends the sentence "the command ... takes ...", so it has to
    // be worded to fit.
    void expectFiles(std::size_t least, std::size_t most, const std::string& what) const {
        const auto count = arguments.files.size();
        if (count < least || count > most) throw UsageError("the command " + arguments.command + " takes " + what);
    }

    // The fallback is used only when the option is absent; a value that is not a valid id is an
    // error, not a reason to fall back.
    int id(const char* option, int fallback) const {
        const auto value = arguments.value(option);
        if (!value) return fallback;
        const auto parsed = parseId(*value);
        if (!parsed) throw UsageError(std::string(option) + " must be a whole number from 1 up, not \"" + *value + "\"");
        return *parsed;
    }

    // A whole number from 0 up, when the option is given.
    std::optional<int> count(const char* option) const {
        const auto value = arguments.value(option);
        if (!value) return std::nullopt;
        // parseId accepts numbers from 1 up, so "0" is let in separately.
        const auto parsed = *value == "0" ? std::optional<int>(0) : parseId(*value);
        if (!parsed) throw UsageError(std::string(option) + " must be a whole number from 0 up, not \"" + *value + "\"");
        return parsed;
    }
};

// "40,40,20": the share of each level in percent, adding up to 100.
std::vector<int> levelShares(const std::string& text) {
    std::vector<int> shares;
    int total = 0;
    std::size_t start = 0;
    // For "40,40,20" the words start at 0, 3 and 6; after the last, `start` is 9, past the size of
    // 8, and the loop ends. Using <= rather than < gives an empty last word for "40,60,", so a
    // trailing comma is refused, as is an empty text.
    while (start <= text.size()) {
        const auto comma = std::min(text.find(',', start), text.size());
        const auto word = text.substr(start, comma - start);
        const auto share = word == "0" ? std::optional<int>(0) : parseId(word);
        // The limit on each share also keeps one huge number from overflowing the total.
        if (!share || *share > kWholeShare) {
            throw UsageError(std::string(kLevels) + " takes a percentage per level, such as 40,40,20, not \"" + text +
                             "\"");
        }
        shares.push_back(*share);
        total += *share;
        start = comma + 1;
    }
    // Checked only after all words are read, so the message can give the full sum: "40,40" makes
    // 80.
    if (total != kWholeShare) {
        throw UsageError(std::string(kLevels) + " must add up to 100, and " + text + " makes " + std::to_string(total));
    }
    return shares;
}

CheckOptions checkOptions(const Context& context) {
    CheckOptions options;
    if (const auto pictures = context.arguments.value(kPictures)) {
        std::error_code code;
        // A wrong folder is refused here, once. Otherwise each named picture would be reported as
        // missing.
        if (!fs::is_directory(*pictures, code)) throw UsageError("the pictures folder " + *pictures + " does not exist");
        options.pictures = fs::path(*pictures);
    }
    options.minGroupSize = context.count(kMinGroup).value_or(kDefaultMinGroupSize);
    auto& content = options.content;
    // A size of 0 counts as not given and leaves the rule at its default.
    if (const auto size = context.count(kGroupSize); size && *size > 0) content.groupSize = size;
    if (const auto shares = context.arguments.value(kLevels)) content.levelShares = levelShares(*shares);
    // Left empty when the option is absent, which is not the same as 0: zero is a real value for
    // this option.
    content.letterSpread = context.count(kLetterSpread);
    // Wraps count for the length limits, which are std::size_t. The cast is sound because count
    // never returns a negative number.
    const auto limit = [&](const char* option, std::size_t fallback) {
        const auto given = context.count(option);
        return given ? static_cast<std::size_t>(*given) : fallback;
    };
    content.maxStatement = limit(kMaxStatement, kDefaultMaxStatement);
    content.maxAnswer = limit(kMaxAnswer, kDefaultMaxAnswer);
    content.maxExplanation = limit(kMaxExplanation, kDefaultMaxExplanation);
    content.explanations = context.arguments.flag(kExplained);
    content.captions = context.arguments.flag(kCaptions);
    return options;
}

void refuseToOverwriteInput(const fs::path& output, const std::vector<std::string>& inputs) {
    for (const auto& input : inputs) {
        std::error_code code;
        // Compares the files themselves, not the spelling, so "./a.csv" and "a.csv" match. An
        // output that does not exist yet matches nothing: the call then gives false, and the error
        // code keeps it from throwing.
        if (fs::equivalent(output, input, code)) {
            throw UsageError("the output " + output.string() + " is also an input; write the bank somewhere else");
        }
    }
}

// A bank from a .db file, a .jsonl source or a folder of sources.
LoadResult loadBank(const std::string& path) {
    std::error_code code;
    // Decided by the path alone. Whatever is neither a folder nor a file with the source extension
    // is read as a database, and a path that does not exist comes back as a problem from that
    // reader.
    if (fs::is_directory(path, code) || fs::path(path).extension() == kSourceExtension) {
        return readSources({path}, path);
    }
    return readBankFile(path);
}

// Reads all the sources into a single bank, checks its rows and writes it only if nothing was
// wrong.
int runBuild(const Context& context) {
    context.expectFiles(1, SIZE_MAX, "one or more sources (.jsonl files or folders)");
    const auto output = context.output();
    refuseToOverwriteInput(output, context.arguments.files);
    std::vector<fs::path> sources(context.arguments.files.begin(), context.arguments.files.end());
    auto loaded = readSources(sources, output.string());
    // Runs even after reading problems, so the writer of the sources sees both kinds at once.
    // Without a pictures folder only the form of the names is checked. Group sizes and content
    // rules are left to the check command.
    append(loaded.problems, checkRows(loaded.bank, std::nullopt));
    if (context.report(loaded.problems) != kExitOk) {
        context.err << "nothing written: " << countOf(loaded.problems.size(), "problem") << " in the sources\n";
        return kExitProblems;
    }
    writeBank(loaded.bank, output);
    context.out << "wrote " << output.string() << ": " << countOf(loaded.bank.cards.size(), "question") << ", "
                << countOf(loaded.bank.groups.size(), "group") << ", " << countOf(loaded.bank.levels.size(), "level")
                << "\n";
    return kExitOk;
}

// The order of the files matters: the first bank is the reference that the others are compared
// with.
int runCheck(const Context& context) {
    context.expectFiles(1, SIZE_MAX, "one or more banks (.db files, .jsonl sources or folders of sources)");
    // Comes before loading, so a bad threshold is refused without reading a bank.
    const auto options = checkOptions(context);
    Problems problems;
    std::vector<Bank> banks;
    for (const auto& file : context.arguments.files) {
        auto loaded = loadBank(file);
        append(problems, loaded.problems);
        // A bank that had problems is kept and checked too. Dropping it could make the next one
        // the reference.
        banks.push_back(std::move(loaded.bank));
    }
    append(problems, checkBanks(banks, options));
    context.report(problems);
    if (!problems.empty()) {
        context.err << countOf(problems.size(), "problem") << " found\n";
        return kExitProblems;
    }
    std::size_t questions = 0;
    for (const auto& bank : banks) questions += bank.cards.size();
    context.out << "checked " << countOf(banks.size(), "bank") << ", " << countOf(questions, "question")
                << ": no problems\n";
    return kExitOk;
}

// Turns one text file into a bank. The options, the output path and the format are settled first,
// and writing comes last.
int runImport(const Context& context) {
    context.expectFiles(1, 1, "one file to import");
    const auto& input = context.arguments.files.front();
    const auto output = context.output();
    // Applies with --force as well: that flag allows replacing an old bank, not the file being
    // imported.
    refuseToOverwriteInput(output, context.arguments.files);
    ImportOptions options;
    options.file = input;
    options.group = context.id(kGroup, kDefaultGroup);
    options.level = context.id(kLevel, kDefaultLevel);
    options.groupName = context.arguments.value(kGroupName);
    // An absent name is fine and stays empty in the options; a name given as blanks is refused.
    if (options.groupName && trim(*options.groupName).empty()) throw UsageError("--group-name must not be empty");

    std::optional<ImportFormat> format;
    if (const auto named = context.arguments.value(kFormat)) {
        format = formatNamed(*named);
        if (!format) throw UsageError("--format must be csv, aiken or gift, not \"" + *named + "\"");
    }
    std::error_code code;
    // Tested before the input is read. It is reported with the status for problems, not for usage,
    // since the command line itself is correct.
    if (fs::exists(output, code) && !context.arguments.flag(kForce)) {
        context.err << output.string() << " already exists; nothing written (give --force to replace it)\n";
        return kExitProblems;
    }
    const auto content = readTextFile(input);
    if (!content.error.empty()) return context.report({{input, content.error}});
    // A format named with --format wins; the guess from the file name and text is made only
    // without one.
    if (!format) format = guessFormat(input, content.text);
    if (!format) {
        return context.report({{input, "cannot tell whether this is CSV, Aiken or GIFT; give --format"}});
    }

    const auto result = importText(*format, content.text, options);
    // Skipped questions are printed but do not stop the import: with errors empty, the bank is
    // written, the status is still kExitOk and the summary gives their number. Only
    // `result.errors` prevents writing.
    for (const auto& skipped : result.skipped) context.err << formatProblem(skipped) << "\n";
    if (context.report(result.errors) != kExitOk) {
        context.err << "nothing written: " << countOf(result.errors.size(), "problem") << " in " << input << "\n";
        return kExitProblems;
    }
    writeBank(result.bank, output);
    context.out << "wrote " << output.string() << ": " << countOf(result.bank.cards.size(), "question") << " in "
                << countOf(result.bank.groups.size(), "group");
    if (!result.skipped.empty()) context.out << "; " << countOf(result.skipped.size(), "question") << " skipped";
    context.out << "\n";
    return kExitOk;
}

int runStats(const Context& context) {
    context.expectFiles(1, 1, "one bank");
    const auto loaded = loadBank(context.arguments.files.front());
    // Counts from a partly read bank would mislead, so no summary is printed when loading found
    // problems.
    if (context.report(loaded.problems) != kExitOk) return kExitProblems;
    context.out << formatStats(loaded.bank);
    return kExitOk;
}

int runSeed(const Context& context) {
    // A lower and upper bound of 0 refuses any file argument, so a path typed without -o gets a
    // message instead of being ignored.
    context.expectFiles(0, 0, "no file arguments, only -o FILE.db");
    const auto output = context.output();
    writeRankingSeed(output);
    context.out << "wrote " << output.string() << ": an empty ranking store\n";
    return kExitOk;
}

// Version and help come first because they need no files or options and return before any command
// is run.
int runParsed(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.version) {
        out << core::versionLine("zentrove-bank") << "\n";
        return kExitOk;
    }
    if (arguments.help) {
        if (arguments.command.empty()) {
            out << generalHelp();
            return kExitOk;
        }
        // The parser takes any word after "help", so an unknown topic is first noticed here.
        if (const auto help = commandHelp(arguments.command)) {
            out << *help;
            return kExitOk;
        }
        throw UsageError("unknown command \"" + arguments.command + "\"");
    }
    const Context context{arguments, out, err};
    if (arguments.command == "build") return runBuild(context);
    if (arguments.command == "check") return runCheck(context);
    if (arguments.command == "import") return runImport(context);
    if (arguments.command == "stats") return runStats(context);
    // The last case has no test of its own, so a command added to commandSpecs needs a branch
    // above, or it would run as seed.
    return runSeed(context);
}

}  // namespace

// No std::exception leaves this function: failures become a message on `err` and a status.
// UsageError must be caught first, because it is itself a std::exception and would otherwise lose
// its hint and its own status.
int runBankTool(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
    try {
        const auto parsed = parseArguments(argv, commandSpecs());
        if (!parsed.error.empty()) throw UsageError(parsed.error);
        return runParsed(parsed.arguments, out, err);
    } catch (const UsageError& error) {
        err << "zentrove-bank: " << error.what() << "\nRun \"zentrove-bank help\" to see how to use it.\n";
        return kExitUsage;
    } catch (const std::exception& error) {
        // Reached by failures outside the command line, such as writeBank throwing when the file
        // cannot be written.
        err << "zentrove-bank: " << error.what() << "\n";
        return kExitProblems;
    }
}

}  // namespace bank
