/*
 * Runs one admin command on the database and answers with text and an exit code. Words that start
 * with "class" are handed on at once; the rest are checked in full, the id included, before the
 * database is opened, so a mistyped command never reaches storage. Listing walks the records page
 * by page, while hiding and unhiding share one path that differs in a single flag. A StorageError
 * from any of these steps ends in one message and a failure code.
 */
#include "server/app/admin_command.h"

#include <iomanip>

#include "core/cli/exit_codes.h"
#include "server/api/submission_validator.h"
#include "server/api/url_decoding.h"
#include "server/app/admin_class.h"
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
constexpr const char* kUsage =
    "usage: zentrove-rankings admin [--database DB] list | hide ID | unhide ID\n"
    "       zentrove-rankings admin [--database DB] class new NAME [--groups 1,3 --difficulty easy|normal|hard\n"
    "                                 [--levels 1,2] [--same-questions]] [--banks DIR]\n"
    "       zentrove-rankings admin [--database DB] class link CODE | reopen CODE | list | close CODE\n";

void listAll(RankingStorage& storage, std::ostream& out) {
    out << std::setw(kIdWidth) << "id" << "  shown  " << "Dificulty " << std::setw(kNumberWidth) << "Score"
        << ' ' << std::setw(kNumberWidth) << "Time" << "  ratio   user | institute | country\n";
    std::int64_t after = 0;
    // Each page asks for the records after the last id seen, so the walk needs pages in rising id
    // order. A page under 500 records is the last; with exactly 500 records a second, empty page
    // ends the loop, before back() could be called on it.
    for (;;) {
        auto records = storage.listRecords(after, kListPage);
        for (const auto& r : records) {
            // std::left stays on the stream, unlike setw, so std::right is put back after the
            // ratio or the next row's id would be padded on the wrong side.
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

}  // namespace

int runAdmin(const std::string& database, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err) {
    if (!args.empty() && args[0] == "class") {
        return runClassCommand(database, std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    }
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
        // False means that no record has this id: the words were well formed, so this is a failure
        // and not a usage error.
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
