/*
 * Turns letters, numbers and key names into Key values by counting along the enum, and builds
 * key-down events from names with modifiers. keyEventFromName takes modifiers off the front and
 * hands the rest to keyFromName, which tries a fixed table, then single characters, then F-keys.
 * What fits none of them ends as Key::Other, so callers have no separate error to handle.
 */
#include "platform/runtime/input.h"

#include <cctype>
#include <map>

namespace platform {

namespace {
Key offset(Key first, int n, int count) {
    // The range check keeps a number from running into the next group of keys: functionKey(13)
    // arrives as n = 12 with count 12 and gives Key::Other.
    return n >= 0 && n < count ? static_cast<Key>(static_cast<int>(first) + n) : Key::Other;
}
}  // namespace

Key letterKey(char letter) {
    return offset(Key::A, std::tolower(static_cast<unsigned char>(letter)) - 'a', 26);
}
Key digitKey(int digit) { return offset(Key::Num0, digit, 10); }
Key functionKey(int n) { return offset(Key::F1, n - 1, 12); }

Key keyFromName(const std::string& name) {
    // These names match in lower case only, while single letters and the F of an F-key are taken
    // in either case.
    static const std::map<std::string, Key> names = {
        {"escape", Key::Escape}, {"back", Key::Escape}, {"space", Key::Space},  {"enter", Key::Enter},
        {"return", Key::Enter},  {"backspace", Key::Backspace}, {"tab", Key::Tab}, {"left", Key::Left},
        {"right", Key::Right},   {"up", Key::Up},        {"down", Key::Down}};
    if (auto it = names.find(name); it != names.end()) return it->second;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) return letterKey(name[0]);
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) return digitKey(name[0] - '0');
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'f' || name[0] == 'F')) {
        int n = 0;
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) return Key::Other;
            n = n * 10 + (name[i] - '0');
        }
        // Turns down leading zeros, so "f01" is not a second name for F1.
        if (name[1] == '0') return Key::Other;
        return functionKey(n);
    }
    return Key::Other;
}

InputEvent keyEventFromName(const std::string& name) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    std::string rest = name;
    // A plus in last place is no separator: "ctrl+" stays whole and matches no key, while "+a" has
    // an empty modifier and returns early.
    for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
        std::string modifier = rest.substr(0, plus);
        if (modifier == "shift") e.shift = true;
        else if (modifier == "alt") e.alt = true;
        else if (modifier == "ctrl") e.ctrl = true;
        else return e;  // Key::Other
        rest = rest.substr(plus + 1);
    }
    e.key = keyFromName(rest);
    return e;
}

}  // namespace platform
