#pragma once
// The screen list, the loaded screens, and the requests to change them. Requests are
// queued and applied at the start of the next frame, so a component never destroys its
// own screen under its feet.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/screen.h"

namespace platform {

class DestroyedSet;

class Engine;

struct ScreenEntry {
    std::string name;
    std::string layout;  // file below the assets folder
};

class ScreenManager {
public:
    explicit ScreenManager(Engine& engine);
    ~ScreenManager();

    // Reads "screens.json" ({"screens": ["PreLoad", "Start", …]} or entries with
    // "name" and "layout"). False, and one log line, when it cannot.
    bool loadList(const std::string& file);
    void setList(std::vector<ScreenEntry> list) { list_ = std::move(list); }
    const std::vector<ScreenEntry>& list() const { return list_; }
    int indexOf(const std::string& name) const;

    // Requests, applied at the start of the next frame.
    void loadScene(const std::string& name);
    void loadScene(int index);
    void loadAdditive(const std::string& name);
    void unload(const std::string& name);
    void unload(int index);
    bool hasRequests() const { return !requests_.empty(); }

    // The screen loaded last by a replacing load.
    std::string activeName() const;
    int activeIndex() const;
    bool isLoaded(int index) const;
    bool isLoaded(const std::string& name) const;

    // The loaded screens in load order, then the holder of kept objects.
    std::vector<Screen*> screens() const;
    Screen* screen(const std::string& name) const;
    // "Screen/Root/Child/…"
    GameObject* find(const std::string& path) const;
    std::string pathOf(const GameObject& object) const;

    // Moves a root object to the holder that survives loads.
    void keep(GameObject& object);
    // Destroys at the end of the frame.
    void destroy(GameObject& object);

    // Frame steps: apply requests (components awake in layout order), drop destroyed objects.
    void applyRequests();
    void collectDestroyed(const std::function<void(const DestroyedSet&)>& alsoForget = {});
    void unloadAll();

private:
    struct Request {
        enum class Kind { Load, Additive, Unload } kind;
        std::string name;  // by name when not empty, else by index
        int index = -1;
    };
    void load(int index, bool additive);
    void unloadNow(int index);
    int resolve(const Request& request) const;

    Engine& engine_;
    std::vector<ScreenEntry> list_;
    std::vector<Request> requests_;
    std::vector<std::unique_ptr<Screen>> loaded_;
    std::unique_ptr<Screen> kept_;
    int active_ = -1;
};

}  // namespace platform
