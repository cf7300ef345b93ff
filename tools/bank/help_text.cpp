/*
 * Holds the command-line tool's help as text and hands it out as strings; nothing here prints or
 * parses arguments. commandHelp() picks a text by command name, while generalHelp() returns the
 * summary of all commands. Most texts are fixed literals, but the import help is put together on
 * each call: a fixed start, the CSV column list wrapped to the help's width, and a fixed end. That
 * way the column list comes from csvColumnHelp() instead of a second copy kept here.
 */
#include "tools/bank/help_text.h"


#include "tools/bank/csv_importer.h"

namespace bank {

namespace {

// The raw literals are printed exactly as laid out, line breaks and indents included. The text
// starts right after the opening parenthesis so that no blank line comes first, and it must not
// contain a closing parenthesis directly followed by a double quote, which would end the literal.
constexpr const char* kBuildHelp = R"(zentrove-bank build SOURCE... -o FILE.db

  Compiles question sources into a question bank the game can open.
  A SOURCE is a .jsonl file or a folder of them; a folder's files are merged in
  file-name order, and the SOURCEs in the order given. Each line of a source is
  one JSON object: a group, a level or a question (see assets/banks/README.md).

  Nothing is written when a line is broken or a row breaks a rule of the game
  (right letter a to d, picture names, groups and levels that exist, unique
  ids, four different answers); every problem is shown as file:line: reason,
  and an existing FILE.db is left as it was.

  Example:
    zentrove-bank build assets/banks/src/PT -o DataBase-Zentrove_PT.db
)";

// The backslashes that end lines in the example reach the user as they stand, because a raw string
// does not join lines. Defaults such as 30 or 120 are plain text here, so a changed default has to
// be edited by hand.
constexpr const char* kCheckHelp = R"(zentrove-bank check BANK... [--pictures DIR] [options]

  Checks question banks against every rule the game relies on and prints each
  problem as file:line: reason (sources) or file:table:id: reason (bank files).
  A BANK is a .db file, a .jsonl source, or a folder of sources (one language).

  Given several BANKs (the same bank in other languages), it also checks that
  all hold the same question ids, groups, levels and right letters as the first.

  Statements, answers and explanations must fit the screen, and a bank whose
  name tells its language (DataBase-Zentrove_PT.db, a folder src/PT) writes
  decimals the language's way: 1.5 in EN, 1,5 in PT and SP.

  --pictures DIR         also check that every picture name is a file in DIR, or
                         the name "none.png" that means no picture
  --min-group N          the fewest questions a group may hold (default 30; 0
                         turns the check off)
  --group-size N         every group holds exactly N questions
  --levels P,P,P         each level's share of every group in percent, in the
                         order of the level ids, give or take 5 points
  --letter-spread N      in each group, the right letters a to d are used
                         equally often, give or take N
  --max-statement N      the longest statement, in characters (default 120)
  --max-answer N         the longest answer (default 75)
  --max-explanation N    the longest explanation (default 160); 0 turns a
                         length check off
  --explained            every question has an explanation
  --captions             no caption of a picture answer gives its picture away
                         (a number, or a name the statement uses)

  Example:
    zentrove-bank check --pictures build/assets/pictures --group-size 60 \
        --levels 40,40,20 --letter-spread 1 --explained --captions \
        assets/banks/src/EN assets/banks/src/PT assets/banks/src/SP
)";

// Ends with the indent of the column list and no line break, so the first column name lands right
// after it. Those spaces must stay as many as in kColumnIndent, or the first line of the list will
// not align with the rest.
constexpr const char* kImportHelpStart = R"(zentrove-bank import FILE -o FILE.db [options]

  Makes a question bank from a file a teacher already has:
    CSV    a spreadsheet saved as CSV (UTF-8; ",", ";" or tab between fields),
           with a header row naming the columns; the columns are:
             )";

// Opens with a line break on purpose: wrappedColumns() ends without one, and the next sentence
// would otherwise run on from the last column name. The defaults of 1 for --group and --level
// repeat kDefaultGroup and kDefaultLevel and have to be changed with them.
constexpr const char* kImportHelpEnd = R"(
           statement, a, b, c, d and correct are needed; correct is a letter
           a to d; an empty picture cell means no picture. Each row may give
           its group and level; the bank's own column names are accepted too.
    Aiken  a question line, the answers "A. ..." to "D. ...", then "ANSWER: B"
    GIFT   the multiple-choice questions "Question? {=right ~wrong ~wrong ~wrong}";
           other kinds (true or false, short answer, matching, numerical,
           essay) and questions without exactly four answers are reported with
           their line and skipped

  Any broken row is reported with its line number, and then nothing is
  written. An existing FILE.db is kept unless --force is given.

  --format F         csv, aiken or gift (by default from the file's extension
                     .csv, .aiken or .gift, or from its content)
  --group ID         the group of questions whose row gives none (default 1)
  --group-name NAME  the name of that group (default: FILE's name without its
                     extension)
  --level ID         the level of questions whose row gives none (default 1)
  --force            replace FILE.db if it exists

  Example:
    zentrove-bank import chemistry.csv --group 3 -o DataBase-Zentrove_EN.db
)";

constexpr const char* kStatsHelp = R"(zentrove-bank stats BANK

  Shows how many questions each group holds, how the right letters are spread
  over a to d, and which pictures the bank uses. BANK is a .db file, a .jsonl
  source or a folder of sources.
)";

constexpr const char* kSeedHelp = R"(zentrove-bank seed -o FILE.db

  Writes an empty ranking store: the "Ranking" table with its six indexes, as
  the game's DataBaseSend.db and DataBaseGet.db are shipped.
)";

// Applies to the column list only; the literals are broken by hand.
constexpr std::size_t kHelpWidth = 78;
constexpr const char* kColumnIndent = "             ";

// The column list broken into lines that fit the help's width.
std::string wrappedColumns() {
    // Splits at single spaces and fills lines greedily. A word is never cut, so one too long for a
    // line runs past the width. An empty list gives an empty string.
    const auto columns = csvColumnHelp();
    const std::size_t indent = std::string(kColumnIndent).size();
    std::string wrapped;
    // Starts at the indent, not at 0, because kImportHelpStart has already written it on the first
    // line.
    std::size_t lineLength = indent;
    std::size_t start = 0;
    while (start < columns.size()) {
        auto end = columns.find(' ', start);
        if (end == std::string::npos) end = columns.size();
        const auto word = columns.substr(start, end - start);
        // The extra 1 is the space before the word. At length 70, a word of 7 makes 78 and still
        // fits; a word of 8 makes 79 and moves to a new line.
        if (lineLength + word.size() + 1 > kHelpWidth) {
            wrapped += std::string("\n") + kColumnIndent;
            lineLength = indent;
        } else if (!wrapped.empty()) {
            // The space goes before a word, not after it, so a wrapped line has no trailing space.
            // The very first word gets none.
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
        // Steps over the space. After the last word this is one past the size, which ends the
        // loop.
        start = end + 1;
    }
    return wrapped;
}

std::string importHelp() { return std::string(kImportHelpStart) + wrappedColumns() + kImportHelpEnd; }

}  // namespace

std::string generalHelp() {
    return R"(zentrove-bank builds, checks and imports the question banks of Zentrove.

Usage:
  zentrove-bank build SOURCE... -o FILE.db     compile .jsonl sources into a bank
  zentrove-bank check BANK... [--pictures DIR] [options]
                                               check banks or sources, and their translations
  zentrove-bank import FILE -o FILE.db         make a bank from a CSV, Aiken or GIFT file
  zentrove-bank stats BANK                     questions per group and letter, pictures used
  zentrove-bank seed -o FILE.db                write an empty ranking store
  zentrove-bank help COMMAND                   more about one command
  zentrove-bank --version                      the version of the tool

Exit status: 0 when all is well; 1 when problems were found or nothing could be
written; 2 when the command line is not understood.
)";
}

// Names match exactly, case included. A new command needs a branch here and its own line in
// generalHelp(), as neither is derived from the other.
std::optional<std::string> commandHelp(const std::string& command) {
    if (command == "build") return kBuildHelp;
    if (command == "check") return kCheckHelp;
    if (command == "import") return importHelp();
    if (command == "stats") return kStatsHelp;
    if (command == "seed") return kSeedHelp;
    return std::nullopt;
}

}  // namespace bank
