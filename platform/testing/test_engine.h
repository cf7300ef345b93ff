#pragma once
// An engine on test doubles for unit and screen tests: preferences in memory, scripted HTTP,
// recorded sound and device calls, a fresh data folder, and an assets folder that is either
// the real one or a temporary one the test writes layouts into. The clock only moves when
// the test runs frames.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/sdl_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/testing/http_fake.h"
#include "platform/services/log.h"
#include "platform/services/memory_preferences.h"

namespace platform::testing {

struct TestEngineOptions {
    // Empty: a temporary assets folder; otherwise e.g. the build tree's real one.
    std::string assetsFolder;
    std::uint32_t seed = 1;
    bool render = false;  // draw real pixels with the headless renderer
    std::vector<std::string> screens;  // the screen list when the assets folder has none
    bool realHttp = false;  // libcurl, for a test against a real server, instead of the scripted client
};

// Options for a test that writes its own layouts for these screens.
TestEngineOptions withScreens(std::vector<std::string> screens);

class TestEngine {
public:
    TestEngine(const ComponentRegistry& registry, TestEngineOptions options = {});
    ~TestEngine();

    Engine& engine() { return *engine_; }
    MemoryPreferences& prefs() { return *prefs_; }
    // The scripted client; not there with `realHttp`.
    FakeHttpClient& http() { return *http_; }
    SoundRecorder& sound() { return *sound_; }
    DeviceRecorder& device() { return *device_; }
    MemoryLog& log() { return log_; }
    const std::string& dataFolder() const { return data_; }
    const std::string& assetsFolder() const { return assets_; }

    // Writes layouts/NAME.json into the temporary assets folder.
    void writeLayout(const std::string& name, const nlohmann::json& layout);
    void writeAsset(const std::string& relative, const std::string& bytes);

    // Loads a screen (by name) and runs one frame, so it is awake and started.
    void open(const std::string& screen);
    void frames(int n = 1, float dt = 1.0f / 60.0f);
    void advance(float seconds, float dt = 1.0f / 60.0f);
    // Press and release at the object's centre, through hit-testing, then one frame.
    bool click(const std::string& path);
    void key(Key key);
    GameObject& object(const std::string& path);
    std::vector<std::string> logTexts() const { return log_.texts(); }
    bool logged(const std::string& text) const;

private:
    MemoryLog log_;
    ScopedLogSink sink_;
    std::string data_;
    std::string assets_;
    bool ownAssets_ = false;
    MemoryPreferences* prefs_ = nullptr;
    FakeHttpClient* http_ = nullptr;
    SoundRecorder* sound_ = nullptr;
    DeviceRecorder* device_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<Engine> engine_;
};

// The build tree's assets folder, where tests find the shipped layouts and banks.
std::string builtAssetsFolder();

// A fresh folder of a test's own under the system's temporary folder, removed with all it
// holds when the test is done.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace platform::testing
