#pragma once
// Settings of the build that the game reads: where the ranking server lives and where the
// developer snapshots go. The command line of the desktop build may override them.
#include <string>

namespace platform {

struct Settings {
    std::string rankingUrl;  // the build's ZENTROVE_RANKING_URL unless the command line says otherwise
    // The developer's snapshot key (space saves a picture of the screen), off for players.
    bool snapshotKey = false;
    std::string snapshotFolder;  // empty: "snapshots/" in the writable data folder
    // The crash point at which the automation driver kills itself (empty: none).
    std::string crashAt;
};

Settings& settings();

}  // namespace platform
