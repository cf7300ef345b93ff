// Placing objects on the canvas, hit-testing, and handing input to the controls.
#include <algorithm>

#include "platform/runtime/engine.h"
#include "platform/services/log.h"

namespace platform {

namespace {
constexpr float dragThreshold = 12.0f;
constexpr float wheelStep = 60.0f;

bool isControl(const GameObject& o) { return o.button || o.toggle || o.textInput; }

bool takesPointer(const GameObject& o) {
    return (o.image && o.image->blocksPointer) || o.textureImage || isControl(o);
}

bool interactable(const GameObject& o) {
    if (o.button) return o.button->interactable;
    if (o.toggle) return o.toggle->interactable;
    if (o.textInput) return o.textInput->interactable;
    return false;
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `local` is the object's rectangle in its parent's unscaled units.
void place(GameObject& o, const Rect& local, const Rect& parentWorld, float parentScaleX, float parentScaleY,
           const Rect& clip) {
    float w = local.w * parentScaleX, h = local.h * parentScaleY;
    float cx = parentWorld.x + local.x * parentScaleX + w / 2, cy = parentWorld.y + local.y * parentScaleY + h / 2;
    w *= o.scaleX;
    h *= o.scaleY;
    o.worldRect = {cx - w / 2, cy - h / 2, w, h};
    o.clipRect = clip;
    float sx = parentScaleX * o.scaleX, sy = parentScaleY * o.scaleY;
    Rect childClip = o.arrangement.scroll ? intersect(clip, o.worldRect) : clip;

    const auto& a = o.arrangement;
    float cursor = a.direction == Arrange::Vertical ? a.padding.top : a.padding.left;
    float innerW = local.w - a.padding.left - a.padding.right;
    float innerH = local.h - a.padding.top - a.padding.bottom;
    for (const auto& c : o.children()) {
        Rect r = c->rect;
        if (a.direction == Arrange::Vertical && c->activeSelf()) {
            r = {a.padding.left + c->rect.x, cursor - o.scrollOffset, c->rect.w > 0 ? c->rect.w : innerW, c->rect.h};
            cursor += c->rect.h + a.spacing;
        } else if (a.direction == Arrange::Horizontal && c->activeSelf()) {
            r = {cursor - o.scrollOffset, a.padding.top + c->rect.y, c->rect.w, c->rect.h > 0 ? c->rect.h : innerH};
            cursor += c->rect.w + a.spacing;
        } else if (c->fill) {
            const auto& m = *c->fill;
            r = {m.left, m.top, local.w - m.left - m.right, local.h - m.top - m.bottom};
        }
        place(*c, r, o.worldRect, sx, sy, childClip);
    }
    if (a.direction != Arrange::None) {
        float content = cursor - a.spacing + (a.direction == Arrange::Vertical ? a.padding.bottom : a.padding.right);
        float view = a.direction == Arrange::Vertical ? local.h : local.w;
        o.contentExtent = content;
        o.scrollOffset = std::clamp(o.scrollOffset, 0.0f, std::max(0.0f, content - view));
    }
}

void hitWalk(GameObject& o, float x, float y, GameObject*& hit) {
    if (!o.activeSelf()) return;
    if (takesPointer(o) && o.worldRect.contains(x, y) && o.clipRect.contains(x, y)) hit = &o;
    for (const auto& c : o.children()) hitWalk(*c, x, y, hit);
}

GameObject* scrollerAbove(GameObject* o) {
    for (; o; o = o->parent())
        if (o->arrangement.scroll) return o;
    return nullptr;
}
}  // namespace

void Engine::layout() {
    const Rect canvas{0.0f, 0.0f, canvasWidth, canvasHeight};
    for (Screen* s : screens_.screens())
        for (const auto& root : s->roots) {
            Rect r = root->fill ? Rect{root->fill->left, root->fill->top,
                                       canvasWidth - root->fill->left - root->fill->right,
                                       canvasHeight - root->fill->top - root->fill->bottom}
                                : root->rect;
            place(*root, r, canvas, 1.0f, 1.0f, canvas);
        }
}

GameObject* Engine::hitTest(float x, float y) {
    GameObject* hit = nullptr;
    for (Screen* s : screens_.screens())
        for (const auto& root : s->roots) hitWalk(*root, x, y, hit);
    // The topmost thing under the pointer takes it; the control is it or an ancestor.
    for (GameObject* o = hit; o; o = o->parent())
        if (isControl(*o)) return interactable(*o) ? o : nullptr;
    return nullptr;
}

void Engine::handleInput() {
    // An input hidden, made read-only or taken away by code since it took the focus gives
    // it up, so keys meant for the game do not land in it.
    if (focused_ && (!focused_->textInput || !focused_->textInput->interactable || !focused_->activeInHierarchy()))
        focus(nullptr);
    auto events = std::move(pending_);
    pending_.clear();
    for (const auto& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown: pointerDown(e.x, e.y); break;
            case InputEvent::Kind::PointerUp: pointerUp(e.x, e.y); break;
            case InputEvent::Kind::PointerMove: pointerMove(e.x, e.y); break;
            case InputEvent::Kind::Wheel: wheel(e.x, e.y, e.wheel); break;
            case InputEvent::Kind::Text:
                if (focused_) focused_->textInput->typeText(e.text);
                break;
            case InputEvent::Kind::KeyDown:
                input_.press(e.key);
                if (focused_ && e.key == Key::Backspace) focused_->textInput->backspace();
                if (focused_ && e.key == Key::Enter) focus(nullptr);
                break;
        }
    }
}

void Engine::focus(GameObject* input) {
    if (focused_ == input) return;
    GameObject* left = focused_;
    focused_ = input;
    if (left && left->textInput) {
        left->textInput->focused = false;
        left->textInput->onEndEdit.invoke(*left, left->textInput->text);
    }
    if (focused_) focused_->textInput->focused = true;
}

void Engine::pointerDown(float x, float y) {
    pressed_ = hitTest(x, y);
    pressX_ = lastX_ = x;
    pressY_ = lastY_ = y;
    dragging_ = nullptr;
}

void Engine::pointerMove(float x, float y) {
    if (!pressed_ && !dragging_) return;
    if (!dragging_ && std::abs(y - pressY_) + std::abs(x - pressX_) > dragThreshold) {
        dragging_ = scrollerAbove(pressed_);
        if (dragging_) pressed_ = nullptr;
    }
    if (dragging_) {
        dragging_->scrollOffset -= dragging_->arrangement.direction == Arrange::Horizontal ? x - lastX_ : y - lastY_;
    }
    lastX_ = x;
    lastY_ = y;
}

void Engine::pointerUp(float x, float y) {
    GameObject* released = hitTest(x, y);
    GameObject* pressed = pressed_;
    pressed_ = nullptr;
    dragging_ = nullptr;
    if (!released || released != pressed) {
        if (!released) focus(nullptr);
        return;
    }
    if (released->textInput) {
        focus(released);
        return;
    }
    focus(nullptr);
    if (released->button) released->button->click();
    else if (released->toggle) released->toggle->click();
}

void Engine::wheel(float x, float y, float amount) {
    GameObject* hit = nullptr;
    for (Screen* s : screens_.screens())
        for (const auto& root : s->roots) hitWalk(*root, x, y, hit);
    if (GameObject* scroller = scrollerAbove(hit)) scroller->scrollOffset -= amount * wheelStep;
}

}  // namespace platform
