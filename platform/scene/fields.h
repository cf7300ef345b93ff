#pragma once
// The one table of what the outside may see of a component: fields the layout sets and the
// driver reads, and operations that controls call. Each component declares it in describe().
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/color.h"
#include "platform/scene/picture.h"

namespace platform {

class GameObject;
struct Image;
struct TextureImage;
struct Label;
struct Button;
struct Toggle;
struct TextInput;
struct SoundPlayer;

using FieldRef = std::variant<bool*, std::int32_t*, float*, std::string*, Color*, Sprite*, SoundClip*,
                              GameObject**, Image**, TextureImage**, Label**, Button**, Toggle**,
                              TextInput**, SoundPlayer**, std::vector<GameObject*>*, std::vector<Button*>*,
                              std::vector<Toggle*>*, std::vector<Label*>*, std::vector<std::int32_t>*,
                              std::vector<std::string>*, std::vector<Sprite>*>;

// A value only the driver reads: game state shown as JSON (a record, a derived number).
using FieldReader = std::function<nlohmann::json()>;

// An operation a control may call; `arg` is the layout's argument or the control's value.
using Operation = std::function<void(const nlohmann::json& arg)>;

class Fields {
public:
    virtual ~Fields() = default;

    template <class T>
    void field(std::string_view name, T& value) {
        visitField(name, FieldRef(&value));
    }
    void readOnly(std::string_view name, FieldReader reader) { visitReadOnly(name, std::move(reader)); }
    void operation(std::string_view name, std::function<void()> call) {
        visitOperation(name, [call = std::move(call)](const nlohmann::json&) { call(); });
    }
    void operation(std::string_view name, Operation call) { visitOperation(name, std::move(call)); }

protected:
    virtual void visitField(std::string_view, FieldRef) {}
    virtual void visitReadOnly(std::string_view, FieldReader) {}
    virtual void visitOperation(std::string_view, Operation) {}
};

// Arguments of operations, read leniently: layouts write "3" or 3 alike.
std::int32_t argInt(const nlohmann::json& arg);
std::string argString(const nlohmann::json& arg);
bool argBool(const nlohmann::json& arg);

}  // namespace platform
