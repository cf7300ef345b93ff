// Frame cost of the engine headless: a screen of 50 objects with wrapped text, logic alone
// and logic with rendering into memory; and launch to the first rendered frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/components.h"
#include "platform/testing/test_engine.h"

namespace {

using nlohmann::json;

constexpr int objectCount = 50;
constexpr const char* firstScreen = "PreLoad";

// Builds the layout in memory, in the form writeLayout() stores for the engine to load.
json busyScreen() {
    json children = json::array();
    for (int i = 0; i < objectCount; ++i) {
        // Rows stand 24 units apart and are 22 high, so they never overlap; the last starts at 20
        // + 24 * 49 = 1196 and ends at 1218, inside the canvas height of 1280.
        float y = 20.0f + 24.0f * i;
        children.push_back({{"name", "Item" + std::to_string(i)},
                            {"rect", {40, y, 640, 22}},
                            {"image", {{"color", "#1F4068"}}},
                            {"button", json::object()},
                            {"children",
                             {{{"name", "Text"},
                               {"fill", true},
                               {"label",
                                {{"text", "A question statement long enough to wrap onto a second line " +
                                              std::to_string(i)},
                                 {"size", 18},
                                 {"color", "#FFFFFF"}}}}}}});
    }
    return {{"root", {{"name", "Canvas"}, {"rect", {0, 0, 720, 1280}}, {"image", {{"color", "#16324F"}}}, {"children", children}}}};
}

// `changing`: a label changes every frame, so every frame is drawn in full; otherwise the
// software target keeps the unchanged frame.
void frame(benchmark::State& state, bool render, bool changing = false) {
    // The registry stays empty, because the layout uses no components of the game.
    platform::ComponentRegistry registry;
    platform::testing::TestEngineOptions options;
    options.screens = {"Busy"};
    options.render = render;
    platform::testing::TestEngine game(registry, options);
    // Fonts and layout must be in the engine's own assets folder before open() loads the screen.
    // All this setup stays outside the timed loop.
    std::filesystem::copy(platform::testing::builtAssetsFolder() + "/fonts", game.assetsFolder() + "/fonts");
    game.writeLayout("Busy", busyScreen());
    game.open("Busy");
    // The reference is looked up once, so the loop does not time the search; the screen must stay
    // open while it is used.
    platform::Label& changed = *game.object("Busy/Canvas/Item0/Text").label;
    int n = 0;
    for (auto _ : state) {
        // The counter gives a new text each time: "1", "2", "3".
        if (changing) changed.text = std::to_string(++n);
        game.engine().frame(1.0f / 60.0f);
    }
}

void BM_FrameLogic(benchmark::State& state) { frame(state, false); }
void BM_FrameRendered(benchmark::State& state) { frame(state, true, true); }
void BM_FrameRenderedUnchanged(benchmark::State& state) { frame(state, true); }

// The game's first screen, with the game's component list, from the built assets.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        platform::ComponentRegistry registry;
        game::registerComponents(registry);
        platform::testing::TestEngineOptions options;
        options.render = true;
        options.assetsFolder = platform::testing::builtAssetsFolder();
        platform::testing::TestEngine game(registry, options);
        game.open(firstScreen);
    }
}

}  // namespace

BENCHMARK(BM_FrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameRendered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameRenderedUnchanged)->Unit(benchmark::kMicrosecond);
// Reported in milliseconds, unlike the frame figures above, which are in microseconds.
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);
