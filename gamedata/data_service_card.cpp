#include "gamedata/data_service_card.h"

#include "gamedata/preference_keys.h"
#include "gamedata/store_files.h"
#include "gamedata/working_copy.h"
#include "platform/runtime/engine.h"
#include "platform/services/files.h"
#include "platform/services/log.h"
#include "platform/services/preferences.h"
#include "platform/text/format.h"

namespace gamedata {

namespace {
// A draw sorts the whole selection in random order. SQLite sorts in memory only up to the
// page cache's size (2 MB unless told otherwise) and spills to a temporary file beyond it,
// which a bank of 10,000 questions (3 MB of rows) would do on every draw. The cache grows to
// what a query needs, so a small bank costs no more.
constexpr const char* sortInMemory = "PRAGMA cache_size = -16384";  // KiB

void createBankTables(core::Database& db) {
    db.createTable<Card>(core::kCardTable);
    db.createTable<Group>(core::kGroupTable);
    db.createTable<Group>(core::kLevelTable);
}

// The bank is only ever read: any journal beside it is foreign, and it carries no identity.
// Its fresh copy comes from the package with its tables; a bank that cannot be used is an
// empty one in memory, which the screens show as a bank without questions.
const core::StoreShape& bankShape() {
    static const core::StoreShape bank{
        "Question bank", {{core::kCardTable, {}}, {core::kGroupTable, {}}, {core::kLevelTable, {}}},
        core::Writes::Never, false, {}};
    return bank;
}

void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
}
}  // namespace

DataServiceCard::DataServiceCard(const std::string& databaseName)
    : DataServiceCard(databaseName, platform::Engine::current().files(), platform::Engine::current().preferences()) {}

DataServiceCard::DataServiceCard(const std::string& databaseName, platform::Files& files, platform::Preferences& prefs)
    : files_(files), prefs_(prefs) {
    if (files::gameStore(databaseName)) {
        // Opened as a bank, a store would fail the bank's check and be moved aside.
        platform::log::error("Refused the question bank \"" + databaseName + "\": it names one of the game's own stores");
        db_ = std::make_unique<core::Database>(":memory:");
    } else {
        WorkingCopy copy = openWorkingCopy(databaseName, bankShape(), files);
        path_ = std::move(copy.path);
        db_ = std::move(copy.database);
        readable_ = copy.persistent;
    }
    if (!readable_) createBankTables(*db_);
    db_->execute(sortInMemory);
}

void DataServiceCard::drawFrom(const core::ClassSettings& settings) { class_ = settings; }

std::string DataServiceCard::questionQuery() {
    if (class_) {
        // "... WHERE (grupo_id = 1 OR grupo_id = 3) AND (nivel_id = 2) ORDER BY RANDOM();"
        auto anyOf = [](const char* column, const std::vector<std::int32_t>& ids) {
            std::string clause;
            for (auto id : ids) clause += platform::format(clause.empty() ? "{0} = {1}" : " OR {0} = {1}", column, id);
            return "(" + clause + ")";
        };
        std::string sql = "SELECT * FROM 'perguntas'";
        const char* joint = " WHERE ";
        for (auto [column, ids] : {std::pair{"grupo_id", &class_->groups}, std::pair{"nivel_id", &class_->levels}}) {
            if (ids->empty()) continue;  // every level
            sql += joint + anyOf(column, *ids);
            joint = " AND ";
        }
        return sql + " ORDER BY RANDOM();";
    }
    std::string sql = "SELECT * FROM 'perguntas' WHERE";
    ensureSelection(prefs_);
    for (auto id : selectedGroups(prefs_.getString(keys::Grupos, "")))
        sql += platform::format(" OR grupo_id = {0}", id);
    sql += " ORDER BY RANDOM();";
    replaceFirst(sql, "WHERE OR ", "WHERE ");
    replaceFirst(sql, "WHERE ORDER", "ORDER");
    return sql;
}

std::vector<Card> DataServiceCard::GetCards() {
    std::string sql = questionQuery();
    platform::log::info(sql);
    return db_->query<Card>(sql);
}

void DataServiceCard::eachCard(const std::function<bool(const Card&)>& visit) {
    std::string sql = questionQuery();
    platform::log::info(sql);
    db_->forEachRow<Card>(sql, visit);
}

std::size_t DataServiceCard::countCards() {
    std::string sql = questionQuery();
    platform::log::info(sql);
    return static_cast<std::size_t>(db_->countRows(sql));
}

std::size_t DataServiceCard::countListed(const std::vector<std::int32_t>& ids) {
    if (ids.empty()) return 0;
    std::string list;
    for (auto id : ids) list += platform::format(list.empty() ? "{0}" : ",{0}", id);
    return static_cast<std::size_t>(db_->countRows("SELECT id FROM 'perguntas' WHERE id IN (" + list + ")"));
}

std::vector<Card> DataServiceCard::GetCards(std::int32_t id) {
    std::string sql = platform::format("SELECT * FROM 'perguntas' WHERE id = {0};", id);
    platform::log::info(sql);
    return db_->query<Card>(sql);
}

std::vector<Group> DataServiceCard::GetGroups() { return db_->query<Group>("SELECT * FROM 'grupos'"); }

std::vector<Group> DataServiceCard::GetGroup(std::int32_t id) {
    return db_->query<Group>(platform::format("SELECT * FROM 'grupos' WHERE id = {0}", id));
}

std::vector<Group> DataServiceCard::GetLevels() { return db_->query<Group>("SELECT * FROM 'niveis'"); }

std::vector<Group> DataServiceCard::GetLevel(std::int32_t id) {
    return db_->query<Group>(platform::format("SELECT * FROM 'niveis' WHERE id = {0}", id));
}

}  // namespace gamedata
