#pragma once
// Named points on the game's way to storing and sending a result where the automation
// driver can be told (`--crash-at NAME`) to die at once, by SIGKILL, as a player's kill or a
// flat battery would stop the game at that instruction. Off in the game: a point only acts
// when `settings().crashAt` names it, and only the driver sets that.
namespace platform {

void crashPoint(const char* name);

}  // namespace platform
