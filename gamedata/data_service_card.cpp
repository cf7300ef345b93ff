#include "gamedata/data_service_card.h"

#include "gamedata/preference_keys.h"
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

void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
}
}  // namespace

DataServiceCard::DataServiceCard(const std::string& databaseName)
    : DataServiceCard(databaseName, platform::Engine::current().files(), platform::Engine::current().preferences()) {}

DataServiceCard::DataServiceCard(const std::string& databaseName, platform::Files& files, platform::Preferences& prefs)
    : files_(files), prefs_(prefs) {
    WorkingCopy copy = openWorkingCopy(databaseName, files);
    path_ = std::move(copy.path);
    db_ = std::move(copy.database);
    db_->execute(sortInMemory);
}

std::string DataServiceCard::questionQuery() {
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
