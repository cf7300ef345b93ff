#pragma once
// The class the player has joined, as the preference store keeps it: its code, its name, the
// ranking server it lives on and the settings that fix every match played in it (the topic
// groups, the difficulty, the levels and the question list). While the player is in a class
// the setup screens show its settings and cannot change them; the class is left by the
// player, or by the game when the server says the class is closed or gone.
#include <optional>
#include <string>

#include "core/class_settings.h"

namespace platform {
class Preferences;
}

namespace gamedata {

struct ClassMembership {
    std::string code;
    std::string name;
    std::string server;  // empty: the game's own ranking server
    core::ClassSettings settings;
};

// The class the player is in; nothing when none was joined, or when what is stored cannot be
// read (then the player is in no class, and the setup is the player's own again).
std::optional<ClassMembership> joinedClass(const platform::Preferences& prefs);
// Remembers the class, and sets "Chances" to its difficulty.
void joinClass(platform::Preferences& prefs, const ClassMembership& joined);
void leaveClass(platform::Preferences& prefs);

// Where the rankings are sent and read: the joined class's server when a class address named
// one, else the build's (or the command line's) ranking server.
std::string rankingServer(const platform::Preferences& prefs);

}  // namespace gamedata
