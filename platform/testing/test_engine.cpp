/*
 * Runs an Engine for tests on services the test can inspect, with its files in folders on disk.
 * The constructor fills an EngineServices with doubles, keeps raw pointers to them for the
 * accessors, then hands the services to the engine and sets its screen list. The methods that
 * drive it post input or load a scene and then call the engine's frame, so a test sees effects
 * only after frames have run. The folders made here are removed again once the engine is gone.
 */
#include "platform/testing/test_engine.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace platform::testing {

namespace fs = std::filesystem;

namespace {
std::string freshFolder(const std::string& prefix) {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string, and that same string is the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}
}  // namespace

TemporaryFolder::TemporaryFolder(const std::string& prefix) : path_(freshFolder(prefix)) {}

TemporaryFolder::~TemporaryFolder() {
    // The error_code form of remove_all reports a failure instead of throwing, which matters
    // because an exception leaving a destructor ends the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

TestEngineOptions withScreens(std::vector<std::string> screens) {
    TestEngineOptions options;
    options.screens = std::move(screens);
    return options;
}

std::string builtAssetsFolder() {
    if (const char* dir = std::getenv("ZENTROVE_BINARY_DIR")) return std::string(dir) + "/assets";
    return "assets";
}

// Members are built in declaration order, so log_ exists before sink_ is given it and outlives
// sink_ at the end.
TestEngine::TestEngine(const ComponentRegistry& registry, TestEngineOptions options) : sink_(log_) {
    data_ = freshFolder("zentrove-data");
    // Remembered for the destructor: a folder passed in by the caller belongs to the caller and
    // must survive the test.
    ownAssets_ = options.assetsFolder.empty();
    assets_ = ownAssets_ ? freshFolder("zentrove-assets") : options.assetsFolder;

    EngineServices services;
    auto prefs = std::make_unique<MemoryPreferences>();
    // The pointer is taken before the unique_ptr is moved away; prefs_, http_, sound_ and device_
    // own nothing and must not be used after the engine is destroyed.
    prefs_ = prefs.get();
    services.preferences = std::move(prefs);
    if (options.realHttp) {
        services.http = makeCurlHttpClient();
    } else {
        auto http = std::make_unique<FakeHttpClient>();
        http_ = http.get();
        services.http = std::move(http);
    }
    auto sound = std::make_unique<SoundRecorder>();
    sound_ = sound.get();
    services.sound = std::move(sound);
    auto device = std::make_unique<DeviceRecorder>();
    device_ = device.get();
    services.device = std::move(device);
    services.files = std::make_unique<DesktopFiles>(data_, assets_);
    services.random = std::make_unique<Random>(options.seed);
    services.pictures = std::make_unique<FilePictures>(assets_ + "/pictures");
    engine_ = std::make_unique<Engine>(std::move(services), registry);
    if (!options.screens.empty()) {
        std::vector<ScreenEntry> list;
        // A screen named "menu" becomes the entry "layouts/menu.json", the same relative path that
        // writeLayout writes to.
        for (const auto& s : options.screens) list.push_back({s, "layouts/" + s + ".json"});
        engine_->screens().setList(std::move(list));
    } else {
        engine_->screens().loadList(assets_ + "/screens.json");
    }
    if (options.render) {
        renderer_ = SdlRenderer::headless(assets_ + "/fonts");
        engine_->setRenderer(renderer_.get());
    }
}

TestEngine::~TestEngine() {
    // The engine goes first, while the folders its file services were given still exist. It also
    // holds a raw pointer to renderer_, which is destroyed later with the other members.
    engine_.reset();
    std::error_code ec;
    fs::remove_all(data_, ec);
    if (ownAssets_) fs::remove_all(assets_, ec);
}

void TestEngine::writeAsset(const std::string& relative, const std::string& bytes) {
    fs::path file = fs::path(assets_) / relative;
    // Creates missing parent folders, since opening an ofstream does not, and the write would then
    // fail silently.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

void TestEngine::writeLayout(const std::string& name, const nlohmann::json& layout) {
    writeAsset("layouts/" + name + ".json", layout.dump(2));
}

void TestEngine::open(const std::string& screen) {
    engine_->screens().loadScene(screen);
    frames(1);
}

void TestEngine::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine_->frame(dt);
}

void TestEngine::advance(float seconds, float dt) {
    // Runs whole frames until the engine's clock reaches the target, so it can end part of a frame
    // late. A dt that does not move the clock forward would loop forever.
    float until = engine_->time().time + seconds;
    while (engine_->time().time < until) engine_->frame(dt);
}

bool TestEngine::click(const std::string& path) {
    GameObject& o = object(path);
    // Layout runs before worldRect is read, so the centre is computed from current positions and
    // not from those of an earlier frame.
    engine_->layout();
    float x = o.worldRect.x + o.worldRect.w / 2, y = o.worldRect.y + o.worldRect.h / 2;
    // The result is settled before the events are posted. Both events are sent even when something
    // else lies on top, so a false return does not mean that nothing was clicked.
    bool hit = engine_->hitTest(x, y) == &o;
    InputEvent down;
    down.kind = InputEvent::Kind::PointerDown;
    down.x = x;
    down.y = y;
    InputEvent up = down;
    up.kind = InputEvent::Kind::PointerUp;
    engine_->postInput(down);
    engine_->postInput(up);
    frames(1);
    return hit;
}

void TestEngine::key(Key k) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = k;
    engine_->postInput(e);
    frames(1);
}

GameObject& TestEngine::object(const std::string& path) {
    GameObject* o = engine_->screens().find(path);
    // Throwing here names the bad path in the test output and lets callers such as click use the
    // reference without a null check.
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

bool TestEngine::logged(const std::string& text) const {
    auto texts = log_.texts();
    // Matches a whole log text, so part of a message is not found.
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace platform::testing
