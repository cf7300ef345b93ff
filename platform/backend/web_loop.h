#pragma once
// The game in a browser page: the frame loop the browser drives, the page's address and
// viewport, and the phone's keyboard for text fields.
#include <string>

#include "platform/backend/sdl_renderer.h"

namespace platform {

// The page's viewport in CSS pixels; the canvas fills it (SDL scales by the pixel ratio).
WindowSize browserViewport();
// "https://host:port" of the page.
std::string pageOrigin();
// The value of a parameter of the page's query ("?class=AB12CD"), empty when absent.
std::string pageParameter(const std::string& name);
// Shows a line on the page itself, for what the player must know outside the game's screens.
void showPageMessage(const std::string& text);

// Hands the frame loop to the browser (one frame per display refresh, never blocking) and
// returns; the engine and the renderer must live on.
void runBrowserLoop(Engine& engine, SdlRenderer& renderer);

}  // namespace platform
