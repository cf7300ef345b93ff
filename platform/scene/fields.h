#pragma once
// The one table of what the outside may see of a component or a widget: fields the layout
// sets, the copier copies and the driver reads, and operations that controls call. Each
// component and each widget declares it in describe(); the layout loader, the copier, the
// driver's reader and the sweep that clears references into destroyed objects all walk it.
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
class Event;
enum class HAlign;
enum class VAlign;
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
                              std::vector<std::string>*, std::vector<Sprite>*, Event*, HAlign*, VAlign*>;

// A required field must be set by the layout: a layout that leaves it out does not load.
enum class FieldUse { Optional, Required };
inline constexpr FieldUse Required = FieldUse::Required;

// A value only the driver reads: game state shown as JSON (a record, a derived number).
using FieldReader = std::function<nlohmann::json()>;

// An operation a control may call; `arg` is the layout's argument or the control's value.
using Operation = std::function<void(const nlohmann::json& arg)>;

class Fields {
public:
    virtual ~Fields() = default;

    template <class T>
    void field(std::string_view name, T& value, FieldUse use = FieldUse::Optional) {
        visitField(name, FieldRef(&value), use);
    }
    void readOnly(std::string_view name, FieldReader reader) { visitReadOnly(name, std::move(reader)); }
    void operation(std::string_view name, std::function<void()> call) {
        visitOperation(name, [call = std::move(call)](const nlohmann::json&) { call(); });
    }
    void operation(std::string_view name, Operation call) { visitOperation(name, std::move(call)); }

protected:
    virtual void visitField(std::string_view, FieldRef, FieldUse) {}
    virtual void visitReadOnly(std::string_view, FieldReader) {}
    virtual void visitOperation(std::string_view, Operation) {}
};

// Arguments of operations, read leniently: layouts write "3" or 3 alike.
std::int32_t argInt(const nlohmann::json& arg);
std::string argString(const nlohmann::json& arg);

}  // namespace platform
