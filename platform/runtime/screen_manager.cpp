/*
 * Keeps the list of known screens, the screens now loaded, and a holder for objects that outlive
 * them. Load and unload calls queue requests, which applyRequests resolves against the list before
 * it builds or drops a screen. Destruction also takes two steps: destroy marks an object, and
 * collectDestroyed takes the marked ones out of the trees, clears references to them and frees
 * them. A screen or object leaves its list before it is destroyed, so code run by destructors does
 * not meet it there.
 */
#include "platform/runtime/screen_manager.h"

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/runtime/engine.h"
#include "platform/scene/layout_loader.h"
#include "platform/scene/references.h"
#include "platform/scene/layout_values.h"
#include "platform/services/log.h"

namespace platform {

using nlohmann::json;

namespace {
constexpr const char* keptScreenName = "DontDestroyOnLoad";
constexpr std::size_t maxListDepth = 8;  // the list, its entries and their texts need four
}

ScreenManager::ScreenManager(Engine& engine) : engine_(engine) {
    kept_ = std::make_unique<Screen>();
    kept_->name = keptScreenName;
}

// Unloading in the body means the members still stand while components are torn down; left to
// member destruction, they would go one by one.
ScreenManager::~ScreenManager() { unloadAll(); }

bool ScreenManager::loadList(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        log::error("Cannot read screen list " + file);
        return false;
    }
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // next.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("screens") || !doc["screens"].is_array()) {
        log::error(file + ": the screen list must be an object with a \"screens\" list");
        return false;
    }
    // A bad entry is printed in the log line; one nested too deep would run the stack out.
    if (nestsDeeperThan(doc, maxListDepth)) {
        log::error(file + ": the screen list nests deeper than " + std::to_string(maxListDepth) + " levels");
        return false;
    }
    // Entries gather in a local list that replaces list_ only after the last one passes, so a bad
    // entry leaves the list in use untouched.
    std::vector<ScreenEntry> list;
    for (const auto& s : doc["screens"]) {
        bool named = s.is_object() && s.contains("name") && s["name"].is_string() &&
                     (!s.contains("layout") || s["layout"].is_string());
        // A bare name implies its file: "Main" gives "layouts/Main.json". An object entry without
        // "layout" gets the same default.
        if (s.is_string()) list.push_back({s.get<std::string>(), "layouts/" + s.get<std::string>() + ".json"});
        else if (named)
            list.push_back({s["name"].get<std::string>(),
                            s.value("layout", "layouts/" + s["name"].get<std::string>() + ".json")});
        else {
            log::error(file + ": a screen entry is a name or {\"name\", \"layout\"} texts, got " + s.dump());
            return false;
        }
    }
    list_ = std::move(list);
    return true;
}

int ScreenManager::indexOf(const std::string& name) const {
    // With duplicate names the first entry wins; the later ones can be reached by index only.
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i].name == name) return static_cast<int>(i);
    return -1;
}

void ScreenManager::loadScene(const std::string& name) { requests_.push_back({Request::Kind::Load, name, -1}); }
void ScreenManager::loadScene(int index) { requests_.push_back({Request::Kind::Load, {}, index}); }
void ScreenManager::loadAdditive(const std::string& name) { requests_.push_back({Request::Kind::Additive, name, -1}); }
void ScreenManager::unload(const std::string& name) { requests_.push_back({Request::Kind::Unload, name, -1}); }
void ScreenManager::unload(int index) { requests_.push_back({Request::Kind::Unload, {}, index}); }

std::string ScreenManager::activeName() const {
    // The upper bound matters because setList and loadList can put in a shorter list while active_
    // keeps its value.
    return active_ >= 0 && active_ < static_cast<int>(list_.size()) ? list_[active_].name : std::string();
}

int ScreenManager::activeIndex() const { return active_; }

bool ScreenManager::isLoaded(int index) const {
    return std::any_of(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s->index == index; });
}

bool ScreenManager::isLoaded(const std::string& name) const { return screen(name) != nullptr; }

std::vector<Screen*> ScreenManager::screens() const {
    std::vector<Screen*> out;
    for (const auto& s : loaded_) out.push_back(s.get());
    out.push_back(kept_.get());
    return out;
}

Screen* ScreenManager::screen(const std::string& name) const {
    for (const auto& s : loaded_)
        if (s->name == name) return s.get();
    // The holder is looked up last, so a loaded screen of the same name would hide it.
    return name == kept_->name ? kept_.get() : nullptr;
}

GameObject* ScreenManager::find(const std::string& path) const {
    auto slash = path.find('/');
    // A screen name alone names no object. "Main/Canvas/Cover" splits at the first slash into the
    // screen "Main" and the path "Canvas/Cover" inside it.
    if (slash == std::string::npos) return nullptr;
    Screen* s = screen(path.substr(0, slash));
    return s ? s->find(path.substr(slash + 1)) : nullptr;
}

std::string ScreenManager::pathOf(const GameObject& object) const {
    return (object.screen() ? object.screen()->name : std::string("?")) + "/" + object.path();
}

void ScreenManager::keep(GameObject& object) {
    Screen* from = object.screen();
    if (object.parent()) {
        // Keeping a branch would tear it out of a tree that goes with its screen.
        log::error("Only a root object can be kept across loads, not " + pathOf(object));
        return;
    }
    // An object on no screen, or one already kept, is left as it is, so keeping twice does no
    // harm.
    if (!from || from == kept_.get()) return;
    for (auto it = from->roots.begin(); it != from->roots.end(); ++it) {
        if (it->get() != &object) continue;
        // Ownership moves out before the erase, which would otherwise destroy the object. The
        // erase also invalidates the iterator, so the loop must end here.
        auto owned = std::move(*it);
        from->roots.erase(it);
        // Children carry their own screen pointer, so the whole branch is redirected, not just its
        // root.
        forEachObject(*owned, [this](GameObject& o) { o.setScreen(kept_.get()); });
        kept_->roots.push_back(std::move(owned));
        return;
    }
}

void ScreenManager::destroy(GameObject& object) { object.markDestroyed(); }

int ScreenManager::resolve(const Request& request) const {
    // An empty name means "by index". loadScene("") therefore resolves to its index of -1 and is
    // turned down in applyRequests.
    return request.name.empty() ? request.index : indexOf(request.name);
}

void ScreenManager::applyRequests() {
    // The queue is emptied before any request runs: a component that asks for a screen while it
    // awakes adds to the next batch and does not disturb this loop.
    auto requests = std::move(requests_);
    requests_.clear();
    for (const auto& r : requests) {
        // Names are resolved here, not when queued, so the list in use at this moment decides.
        int index = resolve(r);
        if (index < 0 || index >= static_cast<int>(list_.size())) {
            log::error("No screen " + (r.name.empty() ? std::to_string(r.index) : "\"" + r.name + "\"") +
                       " in the screen list");
            continue;
        }
        if (r.kind == Request::Kind::Unload) unloadNow(index);
        else load(index, r.kind == Request::Kind::Additive);
    }
}

void ScreenManager::unloadNow(int index) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s->index == index; });
    if (it == loaded_.end()) return;
    // The screen stays alive in a local until the list and active_ are up to date; its destructors
    // then run against the new state.
    auto gone = std::move(*it);
    loaded_.erase(it);
    // A screen that is not loaded is not active: the one loaded first of those left is.
    if (index == active_) active_ = loaded_.empty() ? -1 : loaded_.front()->index;
    gone.reset();
}

void ScreenManager::unloadAll() {
    // Screens go in reverse load order, each destroyed at the end of its pass, after it has left
    // the list.
    while (!loaded_.empty()) {
        auto gone = std::move(loaded_.back());
        loaded_.pop_back();
    }
    auto kept = std::move(kept_->roots);
    kept_->roots.clear();
    // Components of all kept roots go before any of the objects is freed, so a component can still
    // reach another root's object while it is torn down.
    for (const auto& root : kept) root->destroyComponents();
    kept.clear();
    active_ = -1;
}

void ScreenManager::load(int index, bool additive) {
    if (!additive) {
        while (!loaded_.empty()) {
            auto gone = std::move(loaded_.back());
            loaded_.pop_back();
        }
        // Set after the old screens are gone: their destructors still see the old active index. An
        // additive load leaves active_ alone, even when it is -1.
        active_ = index;
    }
    const auto& entry = list_[index];
    auto screen = std::make_unique<Screen>();
    screen->name = entry.name;
    screen->index = index;
    std::string file = engine_.files().assetsFolder() + "/" + entry.layout;
    std::vector<Component*> created;
    try {
        std::ifstream in(file);
        if (!in) throw LayoutError(file, "", "cannot read the layout file");
        json doc = json::parse(in, nullptr, false);
        if (doc.is_discarded()) throw LayoutError(file, "", "not valid JSON");
        LayoutContext context{engine_.registry(), engine_.pictures(), file};
        created = loadLayout(doc, *screen, context);
    } catch (const std::exception& e) {
        log::error(e.what());
        // A failed layout drops what was built so far, but the empty screen is still added below.
        // It counts as loaded, and active_ does not point at a missing screen.
        screen->roots.clear();
        created.clear();
    }
    // The screen joins the list before its components awake, so they can find it and its complete
    // tree by path.
    loaded_.push_back(std::move(screen));
    for (Component* c : created) engine_.awake(*c);
}

// The doomed objects leave the tree first and go together after, their components before
// any of them: a destructor finds the tree whole, without the doomed. Before that, every
// reference the survivors hold into them is cleared, and `alsoForget` clears the rest.
void ScreenManager::collectDestroyed(const std::function<void(const DestroyedSet&)>& alsoForget) {
    std::vector<std::unique_ptr<GameObject>> doomed;
    auto sweep = [&](Screen& s) {
        for (auto it = s.roots.begin(); it != s.roots.end();) {
            if (!(*it)->pendingDestroy()) {
                ++it;
                continue;
            }
            // A doomed root takes its branch along whole; marked objects beneath it need no entry
            // of their own.
            doomed.push_back(std::move(*it));
            it = s.roots.erase(it);
        }
        std::function<void(GameObject&)> visit = [&](GameObject& o) {
            // Marked children are gathered first because detaching one changes the child list
            // being walked.
            std::vector<GameObject*> marked;
            for (const auto& c : o.children())
                if (c->pendingDestroy()) marked.push_back(c.get());
            for (GameObject* m : marked) doomed.push_back(o.detachChild(*m));
            // The doomed are already detached, so the walk goes down into survivors only.
            for (const auto& c : o.children()) visit(*c);
        };
        for (const auto& r : s.roots) visit(*r);
    };
    for (auto& s : loaded_) sweep(*s);
    sweep(*kept_);
    if (doomed.empty()) return;
    DestroyedSet gone;
    for (const auto& d : doomed) gone.add(*d);
    // The holder is included, since a kept object may refer into a screen and a screen into the
    // kept ones.
    for (Screen* s : screens())
        for (const auto& root : s->roots) forEachObject(*root, [&](GameObject& o) { rewriteReferences(o, gone); });
    if (alsoForget) alsoForget(gone);
    for (const auto& d : doomed) d->destroyComponents();
    doomed.clear();
}

}  // namespace platform
