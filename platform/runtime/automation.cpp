/*
 * Lets an outside driver play the game through JSON commands, each answered with a JSON object. A
 * line is parsed by handleLine, checked for shape by handle and carried out by run, whose
 * exceptions handle turns into replies with "ok" false. Commands that act on the game queue input
 * or ask for a screen, then run a frame so that it takes effect before the reply is built. The
 * engine is shared by all commands, so each one meets the screen, focus and clock that the earlier
 * ones left.
 */
#include "platform/runtime/automation.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/runtime/automation_reader.h"

namespace platform {

using nlohmann::json;

namespace {
// Bounds the work one command can ask for: directly as a frame count, and multiplied by the frame
// step as a limit in seconds for "advance" and "idle".
constexpr int maxFrames = 1000000;

// Fields not set here keep their defaults; a wheel event gets its amount from the caller.
InputEvent pointer(InputEvent::Kind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

// The control that takes a press on the object: it or its nearest ancestor that is one.
GameObject* controlOf(GameObject* o) {
    // The search starts at the object itself, and a null argument gives null, so the result of a
    // hit test can be passed in unchecked.
    for (; o; o = o->parent())
        if (o->button || o->toggle || o->textInput) return o;
    return nullptr;
}

// Thrown for a command that cannot be carried out; its message becomes the "error" text of the
// reply.
class CommandError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reference points into the command, so it is valid only as long as the command is. The
// presence check comes first because reading a missing key of a const JSON object is undefined.
const json& need(const json& c, const char* key) {
    if (!c.contains(key)) throw CommandError(std::string("missing \"") + key + "\"");
    return c[key];
}

std::string needString(const json& c, const char* key) {
    const json& v = need(c, key);
    if (!v.is_string()) throw CommandError(std::string("\"") + key + "\" must be a text");
    return v.get<std::string>();
}

// The fallback stands in for an absent key only. A key that is present with null or a text is an
// error.
double needNumber(const json& c, const char* key, double fallback) {
    if (!c.contains(key)) return fallback;
    if (!c[key].is_number()) throw CommandError(std::string("\"") + key + "\" must be a number");
    return c[key].get<double>();
}
// A JSON whole number that fits the store's 32 bits; one that does not is refused, not cut.
std::optional<std::int32_t> int32Of(const json& v) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Unsigned values go first because the library also counts them as integers:
    // 18446744073709551615 read as a signed 64-bit value would turn into -1 and pass the range
    // check below. Here 2147483647 is accepted and 2147483648 gives nullopt.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(Limits::max()) ? std::optional(static_cast<std::int32_t>(u)) : std::nullopt;
    }
    // A number written with a fraction or exponent is stored as floating point, so 1.0 is refused
    // as well as 1.5.
    if (!v.is_number_integer()) return std::nullopt;
    auto i = v.get<std::int64_t>();
    return i >= Limits::min() && i <= Limits::max() ? std::optional(static_cast<std::int32_t>(i)) : std::nullopt;
}
}  // namespace

Automation::Automation(AutomationParts parts) : parts_(std::move(parts)) {}

json Automation::handleLine(const std::string& line) {
    // With exceptions turned off, bad input gives a discarded value instead of a throw.
    json command = json::parse(line, nullptr, false);
    if (command.is_discarded()) return {{"ok", false}, {"error", "not a JSON line"}};
    return handle(command);
}

json Automation::handle(const json& command) {
    // The order matters: the key is looked up only in an object, and its type is read only once it
    // is known to exist.
    if (!command.is_object() || !command.contains("cmd") || !command["cmd"].is_string())
        return {{"ok", false}, {"error", "a command is an object with a \"cmd\" text"}};
    // A failure does not undo what the command did before it threw. Frames already run and input
    // already posted stay in effect.
    try {
        // Commands with nothing to report return an empty initializer, which is JSON null;
        // assigning a key turns null into an object, so their reply is just "ok" true.
        json reply = run(command["cmd"].get<std::string>(), command);
        reply["ok"] = true;
        return reply;
    } catch (const std::exception& e) {
        return {{"ok", false}, {"error", e.what()}};
    } catch (...) {
        return {{"ok", false}, {"error", "unknown error"}};
    }
}

// The quit request is tested before each frame, so the count is an upper limit, and zero or less
// runs nothing. Callers that need to know what happened read the engine's state afterwards.
void Automation::frames(int n) {
    for (int i = 0; i < n && !parts_.engine.quitRequested(); ++i) parts_.engine.frame(parts_.dt);
}

void Automation::idle(double timeout) {
    // Frames with nothing new to draw run far faster than the wall clock, and a reply takes
    // wall-clock time. So the frames run until the game clock has spent the bound; after that
    // the game clock stands while the transfers go on, until the wall clock has spent it too.
    // Each reply that comes is delivered by one more frame.
    using Clock = std::chrono::steady_clock;
    constexpr auto kPoll = std::chrono::milliseconds(2);
    Engine& engine = parts_.engine;
    const auto started = Clock::now();
    const double gameStart = engine.time().time;
    const auto waited = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    // This frame runs even when nothing is in flight, so requests it starts are counted by the
    // loop below.
    frames(1);
    while (engine.http().inFlight() > 0 && !engine.quitRequested()) {
        // For example, with a timeout of 1 and frames that each add 0.25, the frame above and
        // three more here bring the game clock to its bound; from then on the loop below waits on
        // the wall clock.
        if (engine.time().time - gameStart < timeout) {
            frames(1);
            continue;
        }
        // Taken afresh each round, so any change in the count ends the wait and gets a frame of
        // its own.
        const int before = engine.http().inFlight();
        while (engine.http().inFlight() == before && waited() < timeout) {
            std::this_thread::sleep_for(kPoll);
            // No frame runs during this wait, so the transfers are moved on by hand.
            engine.http().pump();
        }
        // An unchanged count means the wall clock ran out. The transfers are left in flight, and
        // the "idle" reply shows how many.
        if (engine.http().inFlight() == before) return;
        frames(1);
    }
}

void Automation::settle() {
    // A screen change already asked for is applied first, so the command meets the screen
    // its input will be delivered to.
    if (parts_.engine.screens().hasRequests()) frames(1);
    // Positions are read straight from the objects' rectangles, so they must be current before a
    // command aims at one. Callers look the object up after this, since the frame above may have
    // replaced the screen.
    parts_.engine.layout();
}

// Gives the middle of the part of the object inside its clip rectangle. An object from x 0 to 100
// clipped to 40 to 140 is aimed at x 70. Unlike reachable, it does not ask what lies on top.
std::pair<float, float> Automation::visibleCentre(GameObject& o, const std::string& path) {
    if (!o.activeInHierarchy()) throw CommandError("\"" + path + "\" is hidden");
    Rect shown = o.worldRect;
    const Rect& clip = o.clipRect;
    float x0 = std::max(shown.x, clip.x), y0 = std::max(shown.y, clip.y);
    float x1 = std::min(shown.x + shown.w, clip.x + clip.w), y1 = std::min(shown.y + shown.h, clip.y + clip.h);
    // With no overlap there is no visible part, and the centre of the whole rectangle is used.
    if (x1 <= x0 || y1 <= y0) return {shown.x + shown.w / 2, shown.y + shown.h / 2};
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

// Gives the centre of the whole rectangle, and throws when a click there would go to something
// else.
std::pair<float, float> Automation::reachable(GameObject& o, const std::string& path) {
    if (!o.activeInHierarchy()) throw CommandError("\"" + path + "\" is hidden");
    float x = o.worldRect.x + o.worldRect.w / 2, y = o.worldRect.y + o.worldRect.h / 2;
    // What the pointer would meet there must be the object or a part of it, or else press the
    // same control the object belongs to (or none, for an object that belongs to none).
    GameObject* top = parts_.engine.topmostAt(x, y);
    for (GameObject* t = top; t; t = t->parent())
        if (t == &o) return {x, y};
    // Accepts a sibling within the same control, such as a picture drawn over a button's label.
    // When nothing is hit, top is null and only an object without a control passes.
    if (controlOf(top) == controlOf(&o)) return {x, y};
    const ScreenManager& screens = parts_.engine.screens();
    throw CommandError("\"" + path + "\" is not under the pointer: a click at its centre would hit " +
                       (top ? "\"" + screens.pathOf(*top) + "\"" : std::string("nothing")));
}

// Never returns a missing object. The reference must not be kept across a frame, which can change
// the screen.
GameObject& Automation::object(const json& c) {
    auto path = needString(c, "path");
    GameObject* o = parts_.engine.screens().find(path);
    if (!o) throw CommandError("no object at \"" + path + "\"");
    return *o;
}

// Returns only the command's own fields; handle adds "ok". Any refusal is thrown.
json Automation::run(const std::string& cmd, const json& c) {
    Engine& engine = parts_.engine;
    ScreenManager& screens = engine.screens();
    if (cmd == "start") {
        if (started_) throw CommandError("already started");
        started_ = true;
        screens.loadScene(0);
        frames(1);
        return {{"screen", screens.activeName()}};
    }
    if (cmd == "load") {
        auto name = needString(c, "screen");
        // Checked before the load is asked for, so a wrong name leaves the current screen alone.
        if (screens.indexOf(name) < 0) throw CommandError("no screen \"" + name + "\" in the screen list");
        screens.loadScene(name);
        // The change is applied by a frame, so the active name is read after it.
        frames(1);
        return {{"screen", screens.activeName()}};
    }
    if (cmd == "frames") {
        double n = needNumber(c, "n", 1);
        // The comparison with floor refuses 2.5 and accepts 3.0; the upper bound also keeps the
        // cast to int in range.
        if (n < 0 || n > maxFrames || n != std::floor(n))
            throw CommandError("\"n\" must be a whole number between 0 and " + std::to_string(maxFrames));
        frames(static_cast<int>(n));
        return {{"time", engine.time().time}, {"frame", engine.time().frameCount}};
    }
    if (cmd == "advance") {
        double s = needNumber(c, "seconds", 0);
        if (s < 0 || s > maxFrames * parts_.dt) throw CommandError("\"seconds\" out of range");
        // Whole frames are run, so the clock can pass the target: from 0 with frames of 0.25,
        // asking for 1.1 seconds ends at 1.25. The reply gives the time reached.
        float until = engine.time().time + static_cast<float>(s);
        while (engine.time().time < until && !engine.quitRequested()) engine.frame(parts_.dt);
        return {{"time", engine.time().time}};
    }
    if (cmd == "idle") {
        double timeout = needNumber(c, "timeout", parts_.timeout);
        if (timeout < 0 || timeout > maxFrames * parts_.dt) throw CommandError("\"timeout\" out of range");
        idle(timeout);
        return {{"inFlight", engine.http().inFlight()}, {"time", engine.time().time}};
    }
    if (cmd == "click") {
        settle();
        auto [x, y] = reachable(object(c), needString(c, "path"));
        // Press and release are both queued before the frame, so one frame handles the whole
        // click.
        engine.postInput(pointer(InputEvent::Kind::PointerDown, x, y));
        engine.postInput(pointer(InputEvent::Kind::PointerUp, x, y));
        frames(1);
        // Read after the frame: the press lands on the screen as it stands when it is delivered.
        const std::string& hit = engine.lastPressed();
        return {{"hit", hit.empty() ? json() : json(hit)}};
    }
    if (cmd == "scroll") {
        settle();
        GameObject& o = object(c);
        double amount = needNumber(c, "amount", 0);
        if (!std::isfinite(amount)) throw CommandError("\"amount\" must be a finite number");
        auto [x, y] = visibleCentre(o, needString(c, "path"));
        InputEvent e = pointer(InputEvent::Kind::Wheel, x, y);
        e.wheel = static_cast<float>(amount);
        engine.postInput(e);
        frames(1);
        return {};
    }
    if (cmd == "drag") {
        settle();
        GameObject& o = object(c);
        double dx = needNumber(c, "dx", 0), dy = needNumber(c, "dy", 0);
        if (!std::isfinite(dx) || !std::isfinite(dy)) throw CommandError("\"dx\" and \"dy\" must be finite numbers");
        auto [x, y] = visibleCentre(o, needString(c, "path"));
        constexpr int steps = 4;
        engine.postInput(pointer(InputEvent::Kind::PointerDown, x, y));
        // Starts at 1 because the press already stands at the starting point. A dx of 100 gives
        // moves at 25, 50, 75 and 100, and the release follows at 100.
        for (int i = 1; i <= steps; ++i)
            engine.postInput(pointer(InputEvent::Kind::PointerMove, x + static_cast<float>(dx) * i / steps,
                                     y + static_cast<float>(dy) * i / steps));
        engine.postInput(pointer(InputEvent::Kind::PointerUp, x + static_cast<float>(dx), y + static_cast<float>(dy)));
        frames(1);
        return {};
    }
    if (cmd == "focus") {
        // No frame is run; a null "path" means nothing has the keyboard focus.
        json order = json::array();
        for (GameObject* o : engine.focusOrder()) order.push_back(screens.pathOf(*o));
        GameObject* focused = engine.keyboardFocus();
        return {{"path", focused ? json(screens.pathOf(*focused)) : json()}, {"order", order}};
    }
    if (cmd == "type") {
        auto path = needString(c, "path");
        GameObject& o = object(c);
        if (!o.textInput) throw CommandError("\"" + path + "\" is no text input");
        auto text = needString(c, "text");
        engine.layout();
        float x = o.worldRect.x + o.worldRect.w / 2, y = o.worldRect.y + o.worldRect.h / 2;
        // The click is not checked with reachable. If something else takes it, the focus test
        // below reports the failure.
        engine.postInput(pointer(InputEvent::Kind::PointerDown, x, y));
        engine.postInput(pointer(InputEvent::Kind::PointerUp, x, y));
        frames(1);
        // A frame may change the screen: the input is looked up again after each one.
        GameObject* input = screens.find(path);
        if (!input || !input->textInput || engine.focusedInput() != input)
            throw CommandError("the text input did not take the focus");
        InputEvent typed;
        typed.kind = InputEvent::Kind::Text;
        typed.text = text;
        engine.postInput(typed);
        frames(1);
        input = screens.find(path);
        if (!input || !input->textInput) throw CommandError("\"" + path + "\" is gone after typing");
        // Reports what the input holds after the frame, which need not equal the text sent.
        return {{"text", input->textInput->text}};
    }
    if (cmd == "key") {
        auto name = needString(c, "key");
        InputEvent e = keyEventFromName(name);
        if (e.key == Key::Other) throw CommandError("unknown key \"" + name + "\"");
        engine.postInput(e);
        frames(1);
        return {{"screen", screens.activeName()}};
    }
    if (cmd == "screen") {
        // Screens with a negative index are left out here, though "tree" and "components" walk
        // them too.
        json loaded = json::array();
        for (Screen* s : screens.screens())
            if (s->index >= 0) loaded.push_back({{"name", s->name}, {"index", s->index}});
        return {{"name", screens.activeName()}, {"index", screens.activeIndex()}, {"loaded", loaded}};
    }
    if (cmd == "tree") {
        json objects = json::array();
        for (Screen* s : screens.screens())
            for (const auto& root : s->roots)
                forEachObject(*root, [&](GameObject& o) { objects.push_back(describeObject(screens, o)); });
        return {{"objects", objects}};
    }
    if (cmd == "get") return {{"object", describeObject(screens, object(c))}};
    if (cmd == "components") {
        json list = json::array();
        for (Screen* s : screens.screens())
            for (const auto& root : s->roots)
                forEachObject(*root, [&](GameObject& o) {
                    for (const auto& comp : o.components()) list.push_back(describeComponent(screens, *comp));
                });
        return {{"components", list}};
    }
    if (cmd == "prefs") {
        // Starts as an object so that having no preferences gives an empty object and not null.
        json all = json::object();
        // A pair, not a structured binding: clang before 16 cannot capture a binding.
        for (const auto& entry : engine.preferences().all())
            std::visit([&](const auto& v) { all[entry.first] = v; }, entry.second);
        return {{"prefs", all}};
    }
    if (cmd == "setpref") {
        auto key = needString(c, "key");
        const json& v = need(c, "value");
        // The value's JSON type picks the stored type: 5 is stored as a number, "5" as a text.
        // True, 1.5 and 2147483648 are refused.
        if (auto whole = int32Of(v)) engine.preferences().setInt(key, *whole);
        else if (v.is_string()) engine.preferences().setString(key, v.get<std::string>());
        else throw CommandError("\"value\" must be a whole number or a text");
        return {};
    }
    if (cmd == "delpref") {
        engine.preferences().deleteKey(needString(c, "key"));
        return {};
    }
    if (cmd == "log") {
        json lines = json::array();
        for (const auto& line : parts_.log.take())
            lines.push_back({{"level", line.level == LogLevel::Error ? "error" : "info"}, {"text", line.text}});
        return {{"lines", lines}};
    }
    if (cmd == "played") {
        // The sound part's own list wins over the separate one; with neither, the reply is an
        // empty list. The list is copied and not cleared, so later replies repeat earlier entries.
        std::vector<std::string>* played = parts_.sound ? &parts_.sound->played : parts_.played;
        return {{"played", played ? json(*played) : json::array()}};
    }
    if (cmd == "shared") {
        json list = json::array();
        if (parts_.device)
            for (const auto& s : parts_.device->shared)
                list.push_back({{"text", s.text}, {"file", s.file}, {"link", s.link}, {"subject", s.subject},
                                {"mimeType", s.mimeType}, {"chooser", s.chooser}, {"chooserTitle", s.chooserTitle}});
        return {{"shared", list}};
    }
    if (cmd == "opened") return {{"opened", parts_.device ? json(parts_.device->opened) : json::array()}};
    if (cmd == "vibrated") return {{"vibrated", parts_.device ? parts_.device->vibrations : 0}};
    if (cmd == "screenshot") {
        auto file = needString(c, "file");
        // Stays false unless the callback reports success during the frame, so a capture that did
        // not happen is an error too.
        bool saved = false;
        engine.captureNextFrame(file, [&saved](bool ok) { saved = ok; });
        frames(1);
        if (!saved) throw CommandError("could not save the screenshot to " + file);
        return {{"file", file}};
    }
    if (cmd == "quit") {
        // Only sets a flag; the engine is not told, and this command still gets its normal reply.
        quit_ = true;
        return {};
    }
    throw CommandError("unknown command \"" + cmd + "\"");
}

json Automation::describeObject(const ScreenManager& screens, GameObject& o) { return readObject(screens, o); }

json Automation::describeComponent(const ScreenManager& screens, Component& component) {
    return readComponent(screens, component);
}

}  // namespace platform
