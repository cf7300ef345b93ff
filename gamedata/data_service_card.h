#pragma once
// The question bank service: provisions the working copy of the bank in the writable data
// folder, holds one open connection to it, and answers the six queries of the screens.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/card.h"
#include "core/class_settings.h"
#include "core/sql/database.h"

namespace platform {
class Files;
class Preferences;
}  // namespace platform

namespace gamedata {

class DataServiceCard {
public:
    // Uses the running engine's files and preference store.
    explicit DataServiceCard(const std::string& databaseName);
    DataServiceCard(const std::string& databaseName, platform::Files& files, platform::Preferences& prefs);

    // The questions of the selected groups ("Grupos"), in a fresh random order.
    std::vector<Card> GetCards();
    std::vector<Card> GetCards(std::int32_t id);
    // GetCards()'s query, logged and run as GetCards() runs it, its rows handed to `visit` one
    // at a time until it returns false: a draw that takes the first row builds no list.
    void eachCard(const std::function<bool(const Card&)>& visit);
    // How many questions GetCards() returns, counted without making them.
    std::size_t countCards();
    // How many of these question ids the bank has.
    std::size_t countListed(const std::vector<std::int32_t>& ids);
    std::vector<Group> GetGroups();
    std::vector<Group> GetGroup(std::int32_t id);
    std::vector<Group> GetLevels();
    std::vector<Group> GetLevel(std::int32_t id);

    // From now on GetCards(), eachCard() and countCards() draw from a class's topic groups and
    // levels instead of the stored selection, which stays as the player left it.
    void drawFrom(const core::ClassSettings& settings);

    // The SQL text GetCards() runs for the stored selection (stores the empty selection
    // when none is stored, as the query does), or for the class's groups and levels.
    std::string questionQuery();
    const std::string& path() const { return path_; }
    // False when no file could be used: the service then answers as an empty bank.
    bool readable() const { return readable_; }

private:
    platform::Files& files_;
    platform::Preferences& prefs_;
    std::string path_;
    std::unique_ptr<core::Database> db_;
    bool readable_ = false;
    std::optional<core::ClassSettings> class_;
};

}  // namespace gamedata
