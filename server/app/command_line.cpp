#include "server/app/command_line.h"

#include <cstdlib>
#include <functional>
#include <map>

#include "server/api/url_decoding.h"

namespace server {

namespace {

constexpr const char* kDatabaseFile = "rankings.db";
constexpr const char* kDataFolder = "zentrove-rankings";
constexpr std::int64_t kMaxPort = 65535;
constexpr std::int64_t kMaxThreads = 4096;
constexpr std::int64_t kMaxConnections = 256;
constexpr std::int64_t kMaxTimeoutSeconds = 3600;
constexpr double kMillisecondsPerSecond = 1000.0;

using Result = ParseResult<Command>;

std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::optional<std::int64_t> integerIn(const std::string& text, std::int64_t low, std::int64_t high) {
    auto value = parseDecimal(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

std::optional<double> rate(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !(value >= 0)) return std::nullopt;
    return value;
}

// HOST:PORT, with IPv6 hosts in brackets.
bool readListen(const std::string& text, ServerConfig& config) {
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string host = text.substr(0, colon);
    if (host.front() == '[') {
        if (host.back() != ']') return false;
        host = host.substr(1, host.size() - 2);
    }
    auto port = integerIn(text.substr(colon + 1), 0, kMaxPort);
    if (!port || host.empty()) return false;
    config.host = host;
    config.port = static_cast<int>(*port);
    return true;
}

bool readSeconds(const std::string& text, std::chrono::milliseconds& out) {
    auto seconds = rate(text);
    if (!seconds || *seconds <= 0 || *seconds > kMaxTimeoutSeconds) return false;
    out = std::chrono::milliseconds(static_cast<std::int64_t>(*seconds * kMillisecondsPerSecond));
    return true;
}

using OptionReader = std::function<bool(const std::string&, ServerConfig&)>;

template <class Count>
OptionReader countOption(Count ServerConfig::*field, std::int64_t high) {
    return [field, high](const std::string& v, ServerConfig& c) {
        auto n = integerIn(v, 1, high);
        if (n) c.*field = static_cast<Count>(*n);
        return n.has_value();
    };
}

OptionReader rateOption(RateLimit ServerConfig::*limit, double RateLimit::*part) {
    return [limit, part](const std::string& v, ServerConfig& c) {
        auto r = rate(v);
        if (r) c.*limit.*part = *r;
        return r.has_value();
    };
}

OptionReader timeoutOption(std::chrono::milliseconds ConnectionLimits::*field) {
    return [field](const std::string& v, ServerConfig& c) { return readSeconds(v, c.connection.*field); };
}

const std::map<std::string, OptionReader>& serveOptions() {
    static const std::map<std::string, OptionReader> options{
        {"--listen", readListen},
        {"--database", [](const std::string& v, ServerConfig& c) { c.database = v; return !v.empty(); }},
        {"--threads", countOption(&ServerConfig::workerThreads, kMaxThreads)},
        {"--db-connections", countOption(&ServerConfig::readConnections, kMaxConnections)},
        {"--read-rate", rateOption(&ServerConfig::readLimit, &RateLimit::perSecond)},
        {"--read-burst", rateOption(&ServerConfig::readLimit, &RateLimit::burst)},
        {"--write-rate", rateOption(&ServerConfig::writeLimit, &RateLimit::perSecond)},
        {"--write-burst", rateOption(&ServerConfig::writeLimit, &RateLimit::burst)},
        {"--trusted-proxy",
         [](const std::string& v, ServerConfig& c) {
             c.trustedProxies.push_back(v);
             return !v.empty();
         }},
        {"--header-timeout", timeoutOption(&ConnectionLimits::headerTimeout)},
        {"--body-timeout", timeoutOption(&ConnectionLimits::bodyTimeout)},
        {"--keep-alive-timeout", timeoutOption(&ConnectionLimits::keepAliveTimeout)},
    };
    return options;
}

Result readOptions(const std::vector<std::string>& args, std::size_t first, Command command) {
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") return Result::success(Command{CommandKind::Help, {}, {}});
        std::string name = arg;
        std::optional<std::string> value;
        if (std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        auto option = serveOptions().find(name);
        const bool known = option != serveOptions().end();
        const bool allowed = known && (command.kind == CommandKind::Serve || name == "--database");
        if (!allowed) {
            if (command.kind == CommandKind::Admin && !arg.starts_with("--")) {
                command.adminArgs.push_back(arg);
                continue;
            }
            return Result::failure(arg, "unknown option " + arg + " (see zentrove-rankings --help)");
        }
        if (!value) {
            if (i + 1 >= args.size()) return Result::failure(name, name + " needs a value");
            value = args[++i];
        }
        if (!option->second(*value, command.config)) {
            return Result::failure(name, "bad value for " + name + ": " + *value);
        }
    }
    return Result::success(std::move(command));
}

}  // namespace

std::string defaultDatabase() {
    if (const char* chosen = std::getenv("ZENTROVE_RANKINGS_DATABASE"); chosen && *chosen) return chosen;
    std::string home = envOr("HOME", "");
    std::string data = envOr("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share");
    if (data.empty()) return kDatabaseFile;
    return data + "/" + kDataFolder + "/" + kDatabaseFile;
}

ParseResult<Command> parseCommandLine(const std::vector<std::string>& args) {
    Command command;
    command.config.database = defaultDatabase();
    if (args.empty()) return Result::success(command);
    const std::string& verb = args.front();
    if (verb == "--help" || verb == "-h" || verb == "help") return Result::success(command);
    if (verb == "--version") return Result::success(Command{CommandKind::Version, {}, {}});
    if (verb == "serve") {
        command.kind = CommandKind::Serve;
        return readOptions(args, 1, std::move(command));
    }
    if (verb == "admin") {
        command.kind = CommandKind::Admin;
        return readOptions(args, 1, std::move(command));
    }
    return Result::failure(verb, "unknown command " + verb + " (see zentrove-rankings --help)");
}

std::string helpText() {
    return R"(zentrove-rankings: the leaderboard server of the Zentrove quiz game.

Usage:
  zentrove-rankings serve [options]      serve the rankings and the leaderboard page
  zentrove-rankings admin [--database DB] list
  zentrove-rankings admin [--database DB] hide ID
  zentrove-rankings admin [--database DB] unhide ID
  zentrove-rankings admin [--database DB] class new NAME
                                         make a class; prints its code
  zentrove-rankings admin [--database DB] class list
  zentrove-rankings admin [--database DB] class close CODE
  zentrove-rankings --help | --version

With no options, serve listens on 127.0.0.1:8787 and keeps its records in
rankings.db under $XDG_DATA_HOME/zentrove-rankings (~/.local/share/...).
Open http://127.0.0.1:8787/ for the leaderboard page; the game talks to
http://HOST:PORT/api.php/Fusewick. Stop it with Ctrl+C or SIGTERM: requests
already under way are answered first.

Options of serve:
  --listen HOST:PORT        address to listen on (default 127.0.0.1:8787;
                            [::1]:8787 for IPv6; port 0 picks a free one).
                            Put a TLS reverse proxy in front for the internet.
  --database FILE.db        SQLite file (created when missing), or
  --database postgresql://USER@HOST/DBNAME
                            PostgreSQL; keep the password in ~/.pgpass or
                            PGPASSFILE, not on the command line. The default
                            can also come from ZENTROVE_RANKINGS_DATABASE.
  --threads N               event loops running connections and requests
                            (default: twice the CPUs the server may use, at
                            least 4); a request reaches them only once it has
                            fully arrived, and posts wait for their commit on
                            none of them
  --db-connections N        database connections for reading (default 4)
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

admin works on the same database while the server runs; a hidden record is
never served again until it is unhidden. A class's board is at /class/CODE,
its results as a spreadsheet at /class/CODE.csv; a closed class keeps its
board and takes no more results.
)";
}

}  // namespace server
