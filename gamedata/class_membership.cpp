/*
 * Keeps the joined class as separate preference entries and rebuilds it from them on each request.
 * The class code acts as the marker of membership: joinClass writes it last and leaveClass deletes
 * it first, so a sequence cut short does not leave a new code beside incomplete data.
 */
#include "gamedata/class_membership.h"

#include "core/class_code.h"
#include "gamedata/preference_keys.h"
#include "platform/services/preferences.h"
#include "platform/services/settings.h"

namespace gamedata {

// Code and settings must both parse; the name and server are taken as stored.
std::optional<ClassMembership> joinedClass(const platform::Preferences& prefs) {
    auto code = core::normalizeClassCode(prefs.getString(keys::ClassCode, ""));
    if (!code) return std::nullopt;
    auto settings = core::parseClassSettings(prefs.getString(keys::ClassSettings, ""));
    if (!settings) return std::nullopt;
    return ClassMembership{*code, prefs.getString(keys::ClassName, ""), prefs.getString(keys::ClassServer, ""),
                           std::move(*settings)};
}

void joinClass(platform::Preferences& prefs, const ClassMembership& joined) {
    prefs.setString(keys::ClassSettings, core::classSettingsJson(joined.settings));
    prefs.setString(keys::ClassName, joined.name);
    prefs.setString(keys::ClassServer, joined.server);
    prefs.setInt(keys::Chances, joined.settings.chances);
    // The code last: until it is there, nothing of the class counts.
    prefs.setString(keys::ClassCode, joined.code);
}

void leaveClass(platform::Preferences& prefs) {
    prefs.deleteKey(keys::ClassCode);
    for (const char* key : {keys::ClassName, keys::ClassSettings, keys::ClassServer}) prefs.deleteKey(key);
}

std::string rankingServer(const platform::Preferences& prefs) {
    // A joined class with an empty server falls through to the configured address, just like no
    // class at all.
    if (auto joined = joinedClass(prefs); joined && !joined->server.empty()) return joined->server;
    return platform::settings().rankingUrl;
}

}  // namespace gamedata
