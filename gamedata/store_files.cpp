/*
 * Tells whether a name belongs to one of the game's own stores: "DataBaseSend.db" and
 * "DataBaseSend.db-wal" do, "DataBaseSend.db2" does not.
 */
#include "gamedata/store_files.h"

namespace gamedata::files {

bool gameStore(const std::string& name) {
    for (const std::string store : {preferences, sendQueue, leaderboardCopy}) {
        if (name == store) return true;
        if (name.size() > store.size() && name.starts_with(store) && (name[store.size()] == '-' || name[store.size()] == '.'))
            return true;
    }
    return false;
}

}  // namespace gamedata::files
