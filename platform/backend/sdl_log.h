#pragma once
// The desktop's debug log: lines go through SDL_Log, whose output function we replace so
// that a line carries no prefix, level tag or time stamp of its own.
#include "platform/services/log.h"

namespace platform {

class SdlLog : public LogSink {
public:
    SdlLog();
    void write(LogLevel level, std::string_view text) override;
};

}  // namespace platform
