#include "platform/services/settings.h"

// The build names it (the CMake cache variable of the same name); builds of single rooms,
// such as the layout fuzzer's, take the loopback server.
#ifndef ZENTROVE_RANKING_URL
#define ZENTROVE_RANKING_URL "http://127.0.0.1:8787"
#endif

namespace platform {

Settings& settings() {
    static Settings instance = [] {
        Settings made;
        made.rankingUrl = ZENTROVE_RANKING_URL;
        return made;
    }();
    return instance;
}

}  // namespace platform
