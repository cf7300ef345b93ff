/*
 * Turns the program's arguments into a Command, and works out where the default database lives.
 * Each option is paired with a ValueReader, which checks the text and writes it straight into the
 * ServerConfig while CLI11 parses; a refused text is thrown as a validation error and comes back
 * as a failed ParseResult. The default database is filled in before parsing, so that --database
 * can replace it. Admin's own words are not interpreted here beyond a check for stray options, and
 * travel on in adminArgs.
 */
#include "server/app/command_line.h"

#include <algorithm>
#include <boost/asio/ip/address.hpp>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "core/cli/command_line.h"
#include "server/api/url_decoding.h"
#include "server/app/public_address.h"

namespace server {

namespace {

constexpr const char* kDatabaseFile = "rankings.db";
constexpr const char* kDataFolder = "zentrove-rankings";
// The --listen message spells this number out, so the two must change together; the limits below
// are put into their messages by to_string.
constexpr std::int64_t kMaxPort = 65535;
constexpr std::int64_t kMaxThreads = 4096;
constexpr std::int64_t kMaxConnections = 256;
constexpr std::int64_t kMaxOpenConnections = 1000000;
constexpr std::int64_t kMaxTimeoutSeconds = 3600;
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr double kMaxRate = 1000000.0;
// Longer than any number these options take; a longer text is refused unread.
constexpr std::size_t kMaxNumberLength = 24;
constexpr const char* kLocalhost = "localhost";

using Result = ParseResult<Command>;

// A variable that is set but empty counts as unset.
std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

bool isDigits(std::string_view text) {
    // all_of is true for an empty text, so emptiness needs its own test; without it "" would pass
    // as a number.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits only: no sign (so no "-0"), no hexadecimal, no spaces.
std::optional<std::int64_t> integerIn(const std::string& text, std::int64_t low, std::int64_t high) {
    if (!isDigits(text) || text.size() > kMaxNumberLength) return std::nullopt;
    auto value = parseDecimal(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

// Digits with an optional fraction, as "2" or "0.5": no sign, exponent, "inf" or hexadecimal.
std::optional<double> decimalIn(const std::string& text, double high) {
    const std::size_t dot = text.find('.');
    // Both sides of the dot need a digit, so ".5" and "2." are refused. Only the first dot splits
    // the text: in "1.2.3" the right side is "2.3", which is not all digits.
    const bool plain = dot == std::string::npos
                           ? isDigits(text)
                           : isDigits(std::string_view(text).substr(0, dot)) && isDigits(std::string_view(text).substr(dot + 1));
    if (!plain || text.size() > kMaxNumberLength) return std::nullopt;
    const double value = std::strtod(text.c_str(), nullptr);
    // Written as a negated comparison so that a NaN would fail it as well. No lower bound is
    // needed, since a text without a sign cannot be negative.
    if (!(value <= high)) return std::nullopt;
    return value;
}

// An IP address, or localhost; names are not looked up, so a typing mistake is not a host.
std::optional<std::string> ipAddress(const std::string& text, bool bracketed) {
    if (!bracketed && text == kLocalhost) return text;
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address(text, error);
    if (error || address.is_v6() != bracketed) return std::nullopt;
    // Gives the address in asio's own spelling, not as typed: "0:0:0:0:0:0:0:1" becomes "::1".
    return address.to_string();
}

// HOST:PORT, with IPv6 hosts in brackets.
bool readListen(const std::string& text, ServerConfig& config) {
    // The last colon is the one before the port, since an IPv6 host has colons of its own:
    // "[::1]:9000" splits into "[::1]" and "9000". A colon in first place would leave an empty
    // host, on which front() below must not be called.
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string host = text.substr(0, colon);
    const bool bracketed = host.front() == '[';
    if (bracketed) {
        // Catches an unclosed bracket: "[::1:80" splits at its last colon into the host "[::1" and
        // is refused here.
        if (host.size() < 2 || host.back() != ']') return false;
        host = host.substr(1, host.size() - 2);
    }
    auto port = integerIn(text.substr(colon + 1), 0, kMaxPort);
    auto address = ipAddress(host, bracketed);
    // Host and port are both checked before either is stored, so a refused text leaves the config
    // as it was. Port 0 is let through; it asks for a free port.
    if (!port || !address) return false;
    config.host = *address;
    config.port = static_cast<int>(*port);
    return true;
}

// At least a millisecond: a shorter time would be 0, which is no time-out at all.
bool readSeconds(const std::string& text, std::chrono::milliseconds& out) {
    auto seconds = decimalIn(text, kMaxTimeoutSeconds);
    if (!seconds) return false;
    // The cast cuts off the fraction: 2.5 seconds give 2500, and 0.0001 seconds give 0.1, cut to 0
    // and refused below.
    const auto milliseconds = static_cast<std::int64_t>(*seconds * kMillisecondsPerSecond);
    if (milliseconds < 1) return false;
    out = std::chrono::milliseconds(milliseconds);
    return true;
}

// Takes an option's text into the config, or says false and the option is refused.
using Reader = std::function<bool(const std::string&)>;

// Pairs the check of an option with the words that describe it, so that a refusal can say what
// would have been taken.
struct ValueReader {
    Reader read;
    std::string expected;  // for the message, as "expects EXPECTED"
};

// Takes whole numbers from 1 up, so 0 is refused. The reader keeps a reference to `field`, which
// must still be alive when the parser runs, and `high` must fit in Count for the cast to keep the
// value.
template <class Count>
ValueReader count(Count& field, std::int64_t high) {
    return {[&field, high](const std::string& v) {
                auto n = integerIn(v, 1, high);
                if (n) field = static_cast<Count>(*n);
                return n.has_value();
            },
            "a whole number from 1 to " + std::to_string(high)};
}

// Serves rates and bursts alike. Unlike count() it takes 0, which for a rate turns the limit off.
ValueReader rateOf(double& field) {
    return {[&field](const std::string& v) {
                auto r = decimalIn(v, kMaxRate);
                if (r) field = *r;
                return r.has_value();
            },
            "a number from 0 to " + std::to_string(static_cast<std::int64_t>(kMaxRate)) + " (as 2 or 0.5)"};
}

ValueReader seconds(std::chrono::milliseconds& field) {
    return {[&field](const std::string& v) { return readSeconds(v, field); },
            "seconds from 0.001 to " + std::to_string(kMaxTimeoutSeconds)};
}

// Takes any text but an empty one, so "--database=" is refused instead of passing for a choice.
ValueReader text(std::string& field) {
    return {[&field](const std::string& v) {
                field = v;
                return !v.empty();
            },
            "a value"};
}

// Leaves the parser by exception, since an option callback has no result to return. CLI11 puts the
// name in front, as in: --threads: expects a whole number from 1 to 4096, got "0".
void refuse(const std::string& name, const ValueReader& reader, const std::string& value) {
    throw CLI::ValidationError(name, "expects " + reader.expected + ", got \"" + value + "\"");
}

// One value; given twice, the last one counts, and only it is read. Unlike the game's options
// these read their own text instead of binding a typed field: CLI11's number conversion takes
// "010" as 8, "0x10" as 16 and " +5" as 5, and the server's numbers are plain decimals.
void addValue(CLI::App& command, const std::string& name, const char* shown, ValueReader reader) {
    // The callback runs later, during parsing, so it holds its own copies of the name and the
    // reader. Taking the option as a string keeps CLI11 from converting it first.
    command
        .add_option_function<std::string>(name,
                                          [name, reader](const std::string& v) {
                                              if (!reader.read(v)) refuse(name, reader, v);
                                          })
        ->option_text(shown)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// The readers made here hold references into `c`, so the config must stay in place until parsing
// is over. They write as they go: a later option that is refused does not undo an earlier one, and
// the caller must drop the config on failure.
void addServeOptions(CLI::App& serve, ServerConfig& c) {
    addValue(serve, "--listen", "HOST:PORT",
             {[&c](const std::string& v) { return readListen(v, c); },
              "HOST:PORT with an IP address or localhost ([::1]:8787 for IPv6) and a port from 0 to 65535"});
    addValue(serve, "--threads", "N", count(c.workerThreads, kMaxThreads));
    addValue(serve, "--db-connections", "N", count(c.readConnections, kMaxConnections));
    addValue(serve, "--connections-per-address", "N",
             count(c.connection.maxConnectionsPerAddress, kMaxOpenConnections));
    addValue(serve, "--read-rate", "R", rateOf(c.readLimit.perSecond));
    addValue(serve, "--read-burst", "B", rateOf(c.readLimit.burst));
    addValue(serve, "--write-rate", "R", rateOf(c.writeLimit.perSecond));
    addValue(serve, "--write-burst", "B", rateOf(c.writeLimit.burst));
    addValue(serve, "--header-timeout", "S", seconds(c.connection.headerTimeout));
    addValue(serve, "--body-timeout", "S", seconds(c.connection.bodyTimeout));
    addValue(serve, "--keep-alive-timeout", "S", seconds(c.connection.keepAliveTimeout));
    addValue(serve, "--play", "DIR", text(c.playFolder));
    addValue(serve, "--public-url", "URL",
             {[&c](const std::string& v) {
                  // What is stored is the form parsePublicUrl returns, not the text as typed:
                  // capitals in the host name and a slash at the end are gone from it.
                  auto url = parsePublicUrl(v);
                  if (url) c.publicUrl = *url;
                  return url.has_value();
              },
              "http:// or https://, a host name or IP address, an optional port and path, and nothing more"});
    addValue(serve, "--banks", "DIR", text(c.banksFolder));
    // Repeated for several proxies.
    serve
        .add_option_function<std::vector<std::string>>("--trusted-proxy",
                                                       [&c](const std::vector<std::string>& addresses) {
                                                           // The callback gets the whole list at once, so it
                                                           // replaces what the config held instead of adding to
                                                           // it.
                                                           c.trustedProxies.clear();
                                                           for (const auto& a : addresses) {
                                                               // Written as the peer's address is, to match it.
                                                               auto address = ipAddress(a, a.find(':') != std::string::npos);
                                                               // ipAddress lets localhost through for the sake of
                                                               // --listen, but a peer is known by its numeric
                                                               // address, which that word could never equal. A
                                                               // colon in the text marks it as IPv6, since no port
                                                               // is taken here.
                                                               if (!address || *address == kLocalhost) {
                                                                   // This reader is there only for its `expected`
                                                                   // words; its empty `read` is never called.
                                                                   refuse("--trusted-proxy", {{}, "an IP address"}, a);
                                                               }
                                                               c.trustedProxies.push_back(*address);
                                                           }
                                                       })
        ->option_text("ADDR");
}

}  // namespace

// Reads the environment on each call, and an empty variable counts as unset. The value is passed
// on as it stands, so it may be a PostgreSQL address as well as a file.
std::string defaultDatabase() {
    if (const char* chosen = std::getenv("ZENTROVE_RANKINGS_DATABASE"); chosen && *chosen) return chosen;
    return dataFolderDatabase();
}

void makeDataFolder(const std::string& database) {
    const std::filesystem::path path(database);
    // The comparison is by exact text, so another spelling of the same path counts as the user's
    // own and nothing is made for it. A bare rankings.db, used when there is no data folder, has
    // no parent to make.
    if (database != dataFolderDatabase() || !path.has_parent_path()) return;
    // With an error code create_directories does not throw; a failure is left unreported here.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
}

// XDG_DATA_HOME goes before HOME. With only HOME=/root the result is
// /root/.local/share/zentrove-rankings/rankings.db; with neither set it is rankings.db in the
// current folder.
std::string dataFolderDatabase() {
    std::string home = envOr("HOME", "");
    std::string data = envOr("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share");
    if (data.empty()) return kDatabaseFile;
    return data + "/" + kDataFolder + "/" + kDatabaseFile;
}

ParseResult<Command> parseCommandLine(const std::vector<std::string>& args) {
    Command command;
    command.config.database = defaultDatabase();
    // Command starts out as Help, so running the program without words shows the help. It also
    // means that args.front() below has something to return.
    if (args.empty()) return Result::success(command);

    CLI::App cli("the leaderboard server of the Zentrove quiz game", "zentrove-rankings");
    core::addVersionFlag(cli);
    // At most one subcommand, and none is allowed too, so that --version and --help can stand
    // alone.
    cli.require_subcommand(0, 1);
    CLI::App* serve = cli.add_subcommand("serve", "serve the rankings and the leaderboard page");
    CLI::App* admin = cli.add_subcommand("admin", "list, hide and unhide records; make and close classes");
    cli.add_subcommand("help", "how to use it");
    // From here on the parser holds references into `command`, which must not be moved or copied
    // from until parsing has finished.
    addServeOptions(*serve, command.config);
    // Both subcommands write to the same field; as only one of them can be given, they never
    // compete for it.
    for (CLI::App* withDatabase : {serve, admin}) {
        addValue(*withDatabase, "--database", "DB", text(command.config.database));
    }
    // The words go on to the admin command as they came, with the options of `class new`.
    admin->allow_extras();

    auto parsed = core::parseCommandLine(cli, args);
    switch (parsed.outcome) {
        case core::CommandLineOutcome::Mistake:
            return Result::failure(args.front(), parsed.text + " (see zentrove-rankings --help)");
        // Version and Help answer with a fresh Command, so that options read before them do not
        // travel along: "serve --threads 4 -h" is plain help.
        case core::CommandLineOutcome::Version: return Result::success(Command{CommandKind::Version, {}, {}});
        case core::CommandLineOutcome::Help: return Result::success(Command{CommandKind::Help, {}, {}});
        case core::CommandLineOutcome::Run: break;
    }
    // The chosen subcommand is told by its pointer. With "help" neither test holds, and the kind
    // stays at its starting value, Help.
    if (parsed.command == serve) command.kind = CommandKind::Serve;
    if (parsed.command == admin) {
        command.kind = CommandKind::Admin;
        // These are the words CLI11 did not recognize, in their order. --database is taken out
        // wherever it stood: "hide --database=x.db 12" leaves "hide" and "12".
        command.adminArgs = admin->remaining();
        // Only the class commands take options of their own.
        const bool classes = !command.adminArgs.empty() && command.adminArgs.front() == "class";
        // Since admin lets unknown words through, a mistyped option must be caught here, or it
        // would be passed on as a plain word. A lone "-" is not taken for an option, but "-5" is,
        // so "hide -5" is refused at this point.
        for (const auto& word : command.adminArgs) {
            if (!classes && word.size() > 1 && word.front() == '-') {
                return Result::failure(args.front(), "admin does not take " + word + " (see zentrove-rankings --help)");
            }
        }
    }
    return Result::success(std::move(command));
}

// The defaults and limits in this text are typed by hand, not taken from ServerConfig or the
// constants above, so a change there has to be repeated here. The tests look only for "--listen"
// and "admin" in it.
std::string helpText() {
    return R"(zentrove-rankings: the leaderboard server of the Zentrove quiz game.

Usage:
  zentrove-rankings serve [options]      serve the rankings and the leaderboard page
  zentrove-rankings admin [--database DB] list
  zentrove-rankings admin [--database DB] hide ID
  zentrove-rankings admin [--database DB] unhide ID
  zentrove-rankings admin [--database DB] class new NAME [--groups 1,3
                 --difficulty easy|normal|hard [--levels 1,2] [--same-questions]]
                 [--banks DIR]
                                         make a class; prints its code, its
                                         board and the teacher's secret link
  zentrove-rankings admin [--database DB] class link CODE
                                         a new teacher's link; the old one
                                         stops working
  zentrove-rankings admin [--database DB] class list
  zentrove-rankings admin [--database DB] class close CODE
  zentrove-rankings admin [--database DB] class reopen CODE
  zentrove-rankings --help | --version

With no options, serve listens on 127.0.0.1:8787 and keeps its records in
rankings.db under $XDG_DATA_HOME/zentrove-rankings (~/.local/share/...).
Open http://127.0.0.1:8787/ for the leaderboard page; the game talks to
http://HOST:PORT/api.php/Fusewick. Stop it with Ctrl+C or SIGTERM: requests
already under way are answered first.

Options of serve:
  --listen HOST:PORT        address to listen on (default 127.0.0.1:8787;
                            HOST is an IP address or localhost, [::1]:8787
                            for IPv6; port 0 picks a free one).
                            Put a TLS reverse proxy in front for the internet.
  --database FILE.db        SQLite file (created when missing), or
  --database postgresql://USER@HOST/DBNAME
                            PostgreSQL; keep the password in ~/.pgpass or
                            PGPASSFILE, not on the command line. The default
                            can also come from ZENTROVE_RANKINGS_DATABASE.
  --threads N               event loops running connections and requests
                            (default: one per CPU the server may use; with
                            PostgreSQL two per CPU, at least 4); a request
                            reaches them only once it has fully arrived, and
                            posts wait for their commit on none of them
  --db-connections N        database connections for reading (default 4)
  --connections-per-address N
                            connections one client address may hold open
                            (default 512; a --trusted-proxy has no limit)
  --read-rate R             page requests per second per client address
  --read-burst B            ... and how many may come at once (default 50, 300)
  --write-rate R            results per second per client address
  --write-burst B           ... and how many may come at once (default 2, 60)
                            A rate of 0 turns that limit off.
  --trusted-proxy ADDR      a reverse proxy whose X-Forwarded-For is believed
                            (repeat for several; e.g. 127.0.0.1)
  --header-timeout S        seconds a client may take to send its headers (10)
  --body-timeout S          seconds a client may take to send its body (10)
  --keep-alive-timeout S    seconds an idle connection is kept open (5)
  --play DIR                the web game's files, served at /play/ (default: the
                            folder an install or the source tree's build-web/
                            keeps beside this program, when there is one)
  --public-url URL          the address phones reach this server at, such as
                            https://quiz.school.example, for the class board's
                            join link and QR code (default: the host and port
                            each browser asked for; set it behind a proxy)
  --banks DIR               the folder of the game's question banks
                            (DataBase-Zentrove_EN.db, _PT.db, _SP.db), read for
                            the teacher's page (default: the assets folder an
                            install or the build keeps beside this program)

admin works on the same database while the server runs; a hidden record is
never served again until it is unhidden. A class's board is at /class/CODE,
its results as a spreadsheet at /class/CODE.csv; a closed class keeps its
board and takes no more results. A class fixes its topic groups (--groups,
the banks' group ids), its difficulty and optionally the levels its
questions come from; --same-questions draws one list of every matching
question in a random order, played by everyone. The groups and levels are
checked against the question banks when they are found. The teacher's page
is /teacher/TOKEN: the token is shown once and kept only as a hash.
)";
}

}  // namespace server
