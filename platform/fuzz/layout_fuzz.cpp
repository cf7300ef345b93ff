// libFuzzer target for the layout loader: any bytes that parse as JSON are loaded as a
// layout. A LayoutError is the loader doing its job; any other exception, a crash or a
// sanitizer report is a bug. What loads is also copied and queried, as the game does.
#include <cstddef>
#include <cstdint>

#include "platform/scene/layout_loader.h"
#include "platform/services/log.h"
#include "platform/services/pictures.h"

namespace {

using nlohmann::json;

// A component with a field of every kind a layout can set, and operations to bind to.
class Probe : public platform::Component {
public:
    std::string typeName() const override { return "Probe"; }
    void describe(platform::Fields& f) override {
        f.field("flag", flag);
        f.field("count", count);
        f.field("amount", amount);
        f.field("text", text);
        f.field("tint", tint);
        f.field("picture", picture);
        f.field("clip", clip);
        f.field("object", object_);
        f.field("image", image);
        f.field("texture", texture);
        f.field("label", label);
        f.field("button", button);
        f.field("toggle", toggle);
        f.field("input", input);
        f.field("sound", sound);
        f.field("objects", objects);
        f.field("buttons", buttons);
        f.field("toggles", toggles);
        f.field("labels", labels);
        f.field("numbers", numbers);
        f.field("texts", texts);
        f.field("pictures", pictures);
        f.operation("hit", [] {});
        f.operation("pick", [](const json&) {});
    }

    bool flag = false;
    std::int32_t count = 0;
    float amount = 0.0f;
    std::string text;
    platform::Color tint;
    platform::Sprite picture;
    platform::SoundClip clip;
    platform::GameObject* object_ = nullptr;
    platform::Image* image = nullptr;
    platform::TextureImage* texture = nullptr;
    platform::Label* label = nullptr;
    platform::Button* button = nullptr;
    platform::Toggle* toggle = nullptr;
    platform::TextInput* input = nullptr;
    platform::SoundPlayer* sound = nullptr;
    std::vector<platform::GameObject*> objects;
    std::vector<platform::Button*> buttons;
    std::vector<platform::Toggle*> toggles;
    std::vector<platform::Label*> labels;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> texts;
    std::vector<platform::Sprite> pictures;
};

// Missing pictures are logged; the fuzzer has no use for the lines.
class Discard : public platform::LogSink {
public:
    void write(platform::LogLevel, std::string_view) override {}
};

struct Fixture {
    Fixture() : sink(discard) {
        registry.add<Probe>();
        pictures.add("saturn", 2, 2);
    }
    Discard discard;
    platform::ScopedLogSink sink;
    platform::ComponentRegistry registry;
    platform::MemoryPictures pictures;
};

void query(platform::GameObject& root, const platform::ComponentRegistry& registry) {
    platform::forEachObject(root, [](platform::GameObject& o) {
        platform::firstLabel(o);
        platform::imagesInParents(o);
        o.path();
    });
    platform::imagesInChildren(root);
    std::vector<platform::Component*> created;
    auto copy = platform::cloneObject(root, registry, created);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    json layout = json::parse(data, data + size, nullptr, false);
    if (layout.is_discarded()) return 0;
    platform::Screen screen;
    screen.name = "Fuzz";
    platform::LayoutContext context{fixture.registry, fixture.pictures, "layouts/Fuzz.json"};
    try {
        platform::loadLayout(layout, screen, context);
    } catch (const platform::LayoutError&) {
        return 0;
    }
    for (const auto& root : screen.roots) query(*root, fixture.registry);
    return 0;
}
