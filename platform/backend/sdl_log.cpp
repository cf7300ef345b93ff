/*
 * Routes log lines through SDL and prints them bare, errors to stderr and the rest to stdout,
 * flushing each one so it shows at once even through a pipe.
 */
#include "platform/backend/sdl_log.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace platform {

namespace {
void plainOutput(void*, int, SDL_LogPriority priority, const char* message) {
    std::FILE* out = priority >= SDL_LOG_PRIORITY_ERROR ? stderr : stdout;
    std::fputs(message, out);
    std::fputc('\n', out);
    std::fflush(out);
}
}  // namespace

SdlLog::SdlLog() { SDL_LogSetOutputFunction(plainOutput, nullptr); }

void SdlLog::write(LogLevel level, std::string_view text) {
    // A string_view need not end in a null, as "%s" requires. Passing the text as an argument
    // keeps its percent signs literal.
    std::string line(text);
    if (level == LogLevel::Error) SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
    else SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
}

}  // namespace platform
