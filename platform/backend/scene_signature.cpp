/*
 * Folds what the screens show into one 64-bit number, for telling whether a scene looks different
 * from before. Each screen's roots are walked depth first, and one Hasher carries its value
 * through the whole walk, so the order of objects counts as well as their contents.
 */
#include "platform/backend/scene_signature.h"

#include <string_view>
#include <type_traits>

namespace platform {

namespace {

// The standard starting value and multiplier of 64-bit FNV-1a.
constexpr std::uint64_t fnvOffset = 14695981039346656037ull;
constexpr std::uint64_t fnvPrime = 1099511628211ull;

struct Hasher {
    std::uint64_t value = fnvOffset;

    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * fnvPrime;
    }
    template <class T>
    void add(const T& v) {
        // The value's own bytes are hashed, so a pointer counts by its address, not by what it
        // points to.
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    // The length goes first, so "ab" then "c" differs from "a" then "bc".
    void text(std::string_view s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void color(const Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
    void rect(const Rect& r) { add(r.x), add(r.y), add(r.w), add(r.h); }
};

void visit(Hasher& h, const GameObject& o, bool caretShown) {
    // A hidden object leaves out its whole subtree, so changes inside it do not alter the number.
    if (!o.activeSelf()) return;
    h.add(&o);
    h.rect(o.worldRect);
    h.rect(o.clipRect);
    h.add(o.rotation);
    if (o.image) {
        // A freed picture's address may come back for another one: its name tells them apart.
        h.add(o.image->sprite.get());
        if (o.image->sprite) h.text(o.image->sprite->name), h.add(o.image->sprite->width), h.add(o.image->sprite->height);
        h.color(o.image->color);
        h.add(o.image->keepAspect);
        h.add(o.image->slice);
    }
    if (o.textureImage) {
        // Pictures made at run time (captures) may reuse an address: sample their pixels too.
        if (const auto& t = o.textureImage->texture) {
            h.add(t.get()), h.add(t->width), h.add(t->height);
            constexpr std::size_t samples = 64;
            std::size_t pixels = t->rgba.size() / 4;
            // Spreads 64 samples evenly: 6400 pixels are read at every 100th. Smaller pictures
            // repeat some pixels, and an empty one is skipped.
            for (std::size_t i = 0; i < samples && pixels > 0; ++i) h.bytes(&t->rgba[(i * pixels / samples) * 4], 4);
        }
        h.color(o.textureImage->color);
        h.add(o.textureImage->keepAspect);
    }
    if (o.label) {
        h.text(o.label->text);
        h.add(o.label->size);
        h.color(o.label->color);
        h.add(o.label->align), h.add(o.label->valign), h.add(o.label->wrap), h.add(o.label->bold);
        h.add(o.label->shrinkToFit), h.add(o.label->minSize), h.add(o.label->ellipsis);
    }
    if (o.textInput) {
        h.text(o.textInput->text);
        h.text(o.textInput->placeholder);
        // The caret's blinking changes the number only while a field has the focus.
        h.add(o.textInput->focused && caretShown);
    }
    // Counts hidden children too, though visit() then adds nothing for them.
    h.add(o.children().size());
    for (const auto& c : o.children()) visit(h, *c, caretShown);
}

}  // namespace

std::uint64_t sceneSignature(const std::vector<Screen*>& screens, float offsetX, float offsetY, bool caretShown) {
    Hasher h;
    h.add(offsetX);
    h.add(offsetY);
    for (const Screen* s : screens) {
        h.add(s);
        for (const auto& root : s->roots) visit(h, *root, caretShown);
    }
    return h.value;
}

}  // namespace platform
