#include "platform/services/settings.h"

namespace platform {

Settings& settings() {
    static Settings instance;
    return instance;
}

}  // namespace platform
