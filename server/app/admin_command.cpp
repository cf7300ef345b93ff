#include "server/app/admin_command.h"

#include <iomanip>

#include "core/cli/exit_codes.h"
#include "server/api/class_code.h"
#include "server/api/submission_validator.h"
#include "server/api/utc_time.h"
#include "server/api/url_decoding.h"
#include "server/app/teacher_token.h"
#include "server/storage/storage_factory.h"

namespace server {

namespace {

using core::kExitFailure;
using core::kExitOk;
using core::kExitUsage;
constexpr int kListPage = 500;
constexpr int kAdminConnections = 1;
constexpr int kIdWidth = 8;
constexpr int kNumberWidth = 7;
constexpr int kDificultyWidth = 9;
constexpr int kResultsWidth = 7;
// A fresh code meets a used one about once in a million classes; a few draws settle it.
constexpr int kCodeDraws = 16;
constexpr const char* kUsage =
    "usage: zentrove-rankings admin [--database DB] list | hide ID | unhide ID\n"
    "       zentrove-rankings admin [--database DB] class new NAME | class list | class close CODE\n";

// Older databases may hold anything; a terminal must not receive control characters.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) out.push_back(static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? '?' : c);
    return out;
}

void listAll(RankingStorage& storage, std::ostream& out) {
    out << std::setw(kIdWidth) << "id" << "  shown  " << "Dificulty " << std::setw(kNumberWidth) << "Score"
        << ' ' << std::setw(kNumberWidth) << "Time" << "  ratio   user | institute | country\n";
    std::int64_t after = 0;
    for (;;) {
        auto records = storage.listRecords(after, kListPage);
        for (const auto& r : records) {
            out << std::setw(kIdWidth) << r.id << "  " << (r.hidden ? "hidden" : "yes   ") << " " << std::setw(kDificultyWidth)
                << r.fields.dificulty << ' ' << std::setw(kNumberWidth) << r.fields.score << ' '
                << std::setw(kNumberWidth) << r.fields.time << "  " << std::left << std::setw(kNumberWidth)
                << printable(r.fields.ratio.value_or("-")) << std::right << "  " << printable(r.fields.user)
                << " | " << printable(r.fields.institute) << " | " << printable(r.fields.country) << '\n';
        }
        if (records.size() < static_cast<std::size_t>(kListPage)) break;
        after = records.back().id;
    }
}

int newClass(RankingStorage& storage, const std::string& name, std::ostream& out, std::ostream& err) {
    for (int draw = 0; draw < kCodeDraws; ++draw) {
        const std::string code = newClassCode();
        if (!storage.createClass(code, name, core::ClassSettings{}, teacherTokenHash(newTeacherToken()))) continue;
        out << code << '\n';
        err << "class \"" << name << "\" is open: students type the code " << code
            << " in the game; its board is /class/" << code << " on the server\n";
        return kExitOk;
    }
    err << "no free class code was found; try again\n";
    return kExitFailure;
}

void listClasses(RankingStorage& storage, std::ostream& out) {
    out << "code    state   " << std::setw(kResultsWidth) << "results" << "  created (UTC)     name\n";
    for (const auto& c : storage.listClasses()) {
        out << c.code << "  " << (c.open() ? "open  " : "closed") << "  " << std::setw(kResultsWidth) << c.results
            << "  " << utcText(c.createdAt, "%Y-%m-%d %H:%M") << "  " << printable(c.name) << '\n';
    }
}

int closeClass(RankingStorage& storage, const std::string& typed, std::ostream& out, std::ostream& err) {
    auto code = core::normalizeClassCode(typed);
    if (!code || !storage.closeClass(*code)) {
        err << "no class with code " << printable(typed) << '\n';
        return kExitFailure;
    }
    out << "class " << *code << " is closed: its board stays, it takes no more results\n";
    return kExitOk;
}

// class new NAME | class list | class close CODE
int runClass(const std::string& database, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err) {
    const bool create = args.size() == 3 && args[1] == "new";
    const bool list = args.size() == 2 && args[1] == "list";
    const bool close = args.size() == 3 && args[1] == "close";
    if (!create && !list && !close) {
        err << kUsage;
        return kExitUsage;
    }
    if (create) {
        if (auto error = checkText("the class name", args[2])) {
            err << error->message << '\n';
            return kExitUsage;
        }
    }
    try {
        auto storage = openStorage(database, kAdminConnections, list ? StorageRole::AdminReading : StorageRole::Admin);
        if (create) return newClass(*storage, args[2], out, err);
        if (close) return closeClass(*storage, args[2], out, err);
        listClasses(*storage, out);
        return kExitOk;
    } catch (const StorageError& e) {
        err << "cannot use the database " << redactedDatabase(database) << ": " << e.what() << '\n';
        return kExitFailure;
    } catch (const std::runtime_error& e) {
        err << e.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace

int runAdmin(const std::string& database, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err) {
    if (!args.empty() && args[0] == "class") return runClass(database, args, out, err);
    const bool list = args.size() == 1 && args[0] == "list";
    const bool toggle = args.size() == 2 && (args[0] == "hide" || args[0] == "unhide");
    if (!list && !toggle) {
        err << kUsage;
        return kExitUsage;
    }
    std::optional<std::int64_t> id;
    if (toggle) {
        id = parseDecimal(args[1]);
        if (!id || *id <= 0) {
            err << "not a record id: " << printable(args[1]) << '\n';
            return kExitUsage;
        }
    }
    try {
        auto storage = openStorage(database, kAdminConnections, list ? StorageRole::AdminReading : StorageRole::Admin);
        if (list) {
            listAll(*storage, out);
            return kExitOk;
        }
        const bool hide = args[0] == "hide";
        if (!storage->setHidden(*id, hide)) {
            err << "no record with id " << *id << '\n';
            return kExitFailure;
        }
        out << "record " << *id << (hide ? " is hidden" : " is shown again") << '\n';
        return kExitOk;
    } catch (const StorageError& e) {
        err << "cannot use the database " << redactedDatabase(database) << ": " << e.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace server
