// Placing objects on the canvas, hit-testing, and handing input to the controls.
#include <algorithm>

#include "platform/runtime/engine.h"
#include "platform/services/settings.h"
#include "platform/services/log.h"

namespace platform {

namespace {
// Compared with the horizontal and vertical distances from the press added together, so 7 across
// and 6 down (13) starts a drag, while exactly 12 is still a press.
constexpr float dragThreshold = 12.0f;
constexpr float wheelStep = 60.0f;

bool isControl(const GameObject& o) { return o.button || o.toggle || o.textInput; }

// An image that blocks the pointer counts without being a control, which is how a plain panel
// covers the buttons beneath it.
bool takesPointer(const GameObject& o) {
    return (o.image && o.image->blocksPointer) || o.textureImage || isControl(o);
}

// The first part present decides, in the same order in which clicks are handed out; an object that
// is no control gives false.
bool interactable(const GameObject& o) {
    if (o.button) return o.button->interactable;
    if (o.toggle) return o.toggle->interactable;
    if (o.textInput) return o.textInput->interactable;
    return false;
}

// Rectangles that do not meet give a width or height of 0, never a negative one, so callers can
// test for "nothing visible" with <= 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `local` is the object's rectangle in its parent's unscaled units.
void place(GameObject& o, const Rect& local, const Rect& parentWorld, float parentScaleX, float parentScaleY,
           const Rect& clip) {
    // The parent's scale sizes and positions the rectangle; the object's own scale then shrinks or
    // grows it about its centre. With a parent scale of 1 at the origin, x 100, width 200 and
    // scaleX 0.5 give a centre of 200 and a world rectangle from 150 to 250.
    float w = local.w * parentScaleX, h = local.h * parentScaleY;
    float cx = parentWorld.x + local.x * parentScaleX + w / 2, cy = parentWorld.y + local.y * parentScaleY + h / 2;
    w *= o.scaleX;
    h *= o.scaleY;
    o.worldRect = {cx - w / 2, cy - h / 2, w, h};
    o.clipRect = clip;
    float sx = parentScaleX * o.scaleX, sy = parentScaleY * o.scaleY;
    // World units per unit of scrollOffset along the list's direction; readingRect and
    // scrollIntoView convert with it.
    o.scrollScale = o.arrangement.direction == Arrange::Horizontal ? sx : sy;
    // A scrolling list cuts off its children at its own edges, but is itself cut only by the lists
    // above it.
    Rect childClip = o.arrangement.scroll ? intersect(clip, o.worldRect) : clip;

    const auto& a = o.arrangement;
    float cursor = a.direction == Arrange::Vertical ? a.padding.top : a.padding.left;
    float innerW = local.w - a.padding.left - a.padding.right;
    float innerH = local.h - a.padding.top - a.padding.bottom;
    for (const auto& c : o.children()) {
        Rect r = c->rect;
        // Only active children take up room in an arrangement. Their size along the direction
        // comes from their own rect; across it, a size of 0 means the full inner width or height.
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
        // The cursor has one spacing too many after the last child. Six rows of 100 with spacing
        // 20 and no padding leave it at 720, so the content is 700, and a view of 340 can scroll
        // by at most 360. Wheel and drag change the offset without checking it; this clamp is what
        // keeps it in range, at 0 when everything fits.
        float content = cursor - a.spacing + (a.direction == Arrange::Vertical ? a.padding.bottom : a.padding.right);
        float view = a.direction == Arrange::Vertical ? local.h : local.w;
        o.contentExtent = content;
        o.scrollOffset = std::clamp(o.scrollOffset, 0.0f, std::max(0.0f, content - view));
    }
}

// Visits a parent before its children and siblings in order, each match replacing the one before,
// so the last match is the topmost. An inactive object hides its whole subtree. A child may be hit
// outside its parent's rectangle, since only clipRect limits it.
void hitWalk(GameObject& o, float x, float y, GameObject*& hit, bool scrollers = false) {
    if (!o.activeSelf()) return;
    if ((takesPointer(o) || (scrollers && o.arrangement.scroll)) && o.worldRect.contains(x, y) &&
        o.clipRect.contains(x, y))
        hit = &o;
    for (const auto& c : o.children()) hitWalk(*c, x, y, hit, scrollers);
}

bool within(const GameObject* o, const GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

bool hasHandlers(const Event& e) { return !e.bindings().empty() || e.handlerCount() > 0; }

// The search starts at `o` itself; pass the parent to look only at the lists around an object.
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

GameObject* Engine::topmostAt(float x, float y, bool scrollers) {
    GameObject* hit = nullptr;
    for (Screen* s : screens_.screens())
        for (const auto& root : s->roots) hitWalk(*root, x, y, hit, scrollers);
    return hit;
}

// Relies on the rectangles of the last layout(). A switched-off control still takes the pointer:
// the result is nullptr, not whatever lies beneath it.
GameObject* Engine::hitTest(float x, float y) {
    GameObject* hit = topmostAt(x, y);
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
    // The queue is emptied before any handler runs, so input posted from a click or an end-of-edit
    // callback waits for the next call and cannot disturb this loop.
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
            case InputEvent::Kind::KeyDown: keyDown(e); break;
        }
    }
}

void Engine::keyDown(const InputEvent& e) {
    // Recorded before the text input gets its say, so input() also reports keys that were typed
    // into a field.
    input_.press(e.key);
    if (focused_) {
        // A text input keeps its keys: Enter ends the edit, Space and letters are typed.
        if (e.key == Key::Backspace) focused_->textInput->backspace();
        if (e.key == Key::Enter) focus(nullptr);
        // Left and Right stay with the input, while Tab, Up and Down leave it. Enter returns here
        // too, otherwise the switch below would start the edit again at once.
        if (e.key != Key::Tab && e.key != Key::Up && e.key != Key::Down) return;
    }
    switch (e.key) {
        case Key::Tab: moveFocus(e.shift ? -1 : 1); break;
        case Key::Up:
        case Key::Left: moveFocus(-1); break;
        case Key::Down:
        case Key::Right: moveFocus(1); break;
        case Key::Space:
            // With the snapshot key on, Space takes the picture and presses nothing.
            if (settings().snapshotKey) break;
            [[fallthrough]];
        case Key::Enter:
            if (GameObject* o = keyboardFocus()) {
                if (o->button) o->button->click();
                else if (o->toggle) o->toggle->click();
                else if (o->textInput) focus(o);
            }
            break;
        default: break;
    }
}

bool Engine::focusable(GameObject& o) {
    if (!isControl(o) || !interactable(o) || !o.activeInHierarchy()) return false;
    // A button nothing listens to is a blocker (the pause between questions), not a control.
    if (o.button && !hasHandlers(o.button->onClick)) return false;
    if (GameObject* list = scrollerAbove(o.parent())) {
        // In a scrolling list, a row scrolled out of view can still take the focus (it is
        // scrolled in), as long as the list itself is not covered.
        Rect view = intersect(list->worldRect, list->clipRect);
        // A list with no visible area has no point to probe, so none of its rows can take the
        // focus.
        if (view.w <= 0 || view.h <= 0) return false;
        // The middle of the view may fall in a gap between rows, so scrolling lists count as hits
        // here; a hit on the list or on anything inside it shows that it is not covered.
        return within(topmostAt(view.x + view.w / 2, view.y + view.h / 2, true), *list);
    }
    Rect shown = intersect(o.worldRect, o.clipRect);
    if (shown.w <= 0 || shown.h <= 0) return false;
    // Only the middle of the visible part is probed. A button at 400, 700 of 300 by 100 is probed
    // at 550, 750, so a panel over that point takes it out of the order. A hit on a child of the
    // control counts as the control.
    return within(topmostAt(shown.x + shown.w / 2, shown.y + shown.h / 2), o);
}

namespace {
// Where a control reads: its place with every list above it scrolled back to the start.
Rect readingRect(const GameObject& o) {
    // Adding the scroll back keeps the Tab order the same wherever a list stands: a row now at y
    // 540 in a list scrolled by 240 at scale 1 reads at 780.
    Rect r = o.worldRect;
    for (const GameObject* list = scrollerAbove(o.parent()); list; list = scrollerAbove(list->parent())) {
        float back = list->scrollOffset * list->scrollScale;
        if (list->arrangement.direction == Arrange::Horizontal) r.x += back;
        else r.y += back;
    }
    return r;
}
}  // namespace

std::vector<GameObject*> Engine::focusOrder() {
    struct Place {
        GameObject* control;
        Rect at;
        int row = 0;
    };
    std::vector<Place> found;
    for (Screen* s : screens_.screens())
        for (const auto& root : s->roots)
            forEachObject(*root, [&](GameObject& o) {
                if (focusable(o)) found.push_back({&o, readingRect(o)});
            });
    // Reading order: rows from the top, left to right within a row; a control whose top is
    // above the middle of a row's first control sits on that row.
    std::stable_sort(found.begin(), found.end(), [](const Place& a, const Place& b) {
        int ao = a.control->focusOrder, bo = b.control->focusOrder;
        return ao != bo ? ao < bo : a.at.y < b.at.y;
    });
    int row = 0;
    float rowMiddle = 0.0f;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Rect& r = found[i].at;
        // A change of focusOrder also starts a row, so sorting by row keeps those groups apart. A
        // first control at y 20, height 100, has its middle at 70: one at y 30 joins its row, one
        // at y 150 starts the next.
        if (i == 0 || found[i].control->focusOrder != found[i - 1].control->focusOrder || r.y >= rowMiddle) {
            ++row;
            rowMiddle = r.y + r.h / 2;
        }
        found[i].row = row;
    }
    std::stable_sort(found.begin(), found.end(), [](const Place& a, const Place& b) {
        return a.row != b.row ? a.row < b.row : a.at.x < b.at.x;
    });
    std::vector<GameObject*> order;
    for (const Place& p : found) order.push_back(p.control);
    return order;
}

// Checked afresh on each call without clearing keyFocus_, so the ring vanishes while its control
// is covered or switched off and returns afterwards.
GameObject* Engine::keyboardFocus() {
    return ringShown_ && keyFocus_ && focusable(*keyFocus_) ? keyFocus_ : nullptr;
}

void Engine::moveFocus(int step) {
    auto order = focusOrder();
    if (order.empty()) return;
    auto n = static_cast<long>(order.size());
    auto at = std::find(order.begin(), order.end(), keyFocus_);
    // The second % n brings a negative remainder back into range: with 12 controls, one step back
    // from index 0 gives -1, then 11.
    long next = at == order.end() ? (step > 0 ? 0 : n - 1) : ((at - order.begin() + step) % n + n) % n;
    keyFocus_ = order[static_cast<std::size_t>(next)];
    ringShown_ = true;
    focus(keyFocus_->textInput ? keyFocus_ : nullptr);
    scrollIntoView(*keyFocus_);
}

// Does not check that the control can take the focus; keyboardFocus() does so when asked. Without
// the ring, a text input is not opened for editing.
void Engine::setKeyboardFocus(GameObject* control, bool ring) {
    keyFocus_ = control;
    ringShown_ = control != nullptr && ring;
    focus(ringShown_ && control->textInput ? control : nullptr);
    if (control) scrollIntoView(*control);
}

void Engine::passOnDisabledFocus() {
    // Acts only on a control that is switched off but still active; one that was hidden keeps its
    // claim to the ring.
    if (!ringShown_ || !keyFocus_ || !isControl(*keyFocus_) || interactable(*keyFocus_) ||
        !keyFocus_->activeInHierarchy())
        return;
    auto order = focusOrder();
    if (order.empty()) return;
    const Rect from = keyFocus_->worldRect;
    const float rowMiddle = from.y + from.h / 2;
    const int rank = keyFocus_->focusOrder;
    // The switched-off control is no longer in the order, so its successor is found by position: a
    // higher focusOrder, or within the same one, further right on its row or on a lower row. From
    // x 20, y 30, height 100, the middle is 80, so a button at x 400 spanning y 20 to 120 is on
    // the same row and comes next.
    auto after = [&](const GameObject* o) {
        if (o->focusOrder != rank) return o->focusOrder > rank;
        const Rect& r = o->worldRect;
        bool sameRow = r.y < rowMiddle && r.y + r.h > rowMiddle;
        return sameRow ? r.x > from.x : r.y >= rowMiddle;
    };
    auto next = std::find_if(order.begin(), order.end(), after);
    GameObject* chosen = next != order.end() ? *next : order.back();
    keyFocus_ = chosen;
    focus(chosen->textInput ? chosen : nullptr);
}

void Engine::scrollIntoView(GameObject& o) {
    // Works from the innermost list outwards; the layout() after each step is needed because the
    // next list must measure where the control has moved to.
    for (GameObject* list = scrollerAbove(o.parent()); list; list = scrollerAbove(list->parent())) {
        bool across = list->arrangement.direction == Arrange::Horizontal;
        float start = across ? o.worldRect.x : o.worldRect.y, length = across ? o.worldRect.w : o.worldRect.h;
        float viewStart = across ? list->worldRect.x : list->worldRect.y;
        float viewLength = across ? list->worldRect.w : list->worldRect.h;
        float scale = list->scrollScale > 0 ? list->scrollScale : 1.0f;
        // Scrolls just far enough. In a view from 300 to 640, a row from 780 to 880 needs min(480,
        // 240) = 240. The min keeps the start of a control longer than the view from being pushed
        // out of sight.
        if (start < viewStart) list->scrollOffset -= (viewStart - start) / scale;
        else if (start + length > viewStart + viewLength)
            list->scrollOffset += std::min(start - viewStart, start + length - viewStart - viewLength) / scale;
        layout();
    }
}

void Engine::focus(GameObject* input) {
    if (focused_ == input) return;
    GameObject* left = focused_;
    // Set before onEndEdit runs, so a callback that asks for the focused input sees the new one.
    // The early return above keeps an edit from being ended twice.
    focused_ = input;
    if (left && left->textInput) {
        left->textInput->focused = false;
        left->textInput->onEndEdit.invoke(*left, left->textInput->text);
    }
    if (focused_) focused_->textInput->focused = true;
}

// Only notes what the press landed on; the click comes with the release. The keyboard's place
// moves here too, so Tab goes on from this control, or starts over after a press on nothing.
void Engine::pointerDown(float x, float y) {
    pressed_ = hitTest(x, y);
    pressedList_ = scrollerAbove(topmostAt(x, y, true));
    keyFocus_ = pressed_;
    ringShown_ = false;
    pressX_ = lastX_ = x;
    pressY_ = lastY_ = y;
    dragging_ = nullptr;
}

void Engine::pointerMove(float x, float y) {
    if (!pressedList_ && !dragging_) return;
    if (!dragging_ && std::abs(y - pressY_) + std::abs(x - pressX_) > dragThreshold) {
        dragging_ = pressedList_;
        // Once a drag begins, the release must not click the control it started on.
        pressed_ = nullptr;
    }
    if (dragging_) {
        // Moving the pointer up by 50 adds 50 to the offset. The last position is updated even
        // below the threshold, so those small moves are not made up for when the drag starts.
        dragging_->scrollOffset -= dragging_->arrangement.direction == Arrange::Horizontal ? x - lastX_ : y - lastY_;
    }
    lastX_ = x;
    lastY_ = y;
}

void Engine::pointerUp(float x, float y) {
    GameObject* released = hitTest(x, y);
    GameObject* pressed = pressed_;
    // Cleared before any callback runs, so the press is over whatever the click does.
    pressed_ = pressedList_ = dragging_ = nullptr;
    lastPressed_.clear();
    // A click needs press and release on the same control. Releasing on nothing also ends a text
    // edit; releasing on a different control leaves it open.
    if (!released || released != pressed) {
        if (!released) focus(nullptr);
        return;
    }
    if (released->textInput) {
        lastPressed_ = screens_.pathOf(*released);
        focus(released);
        return;
    }
    // Ends the edit first, so onEndEdit has run before the click's handlers. The path is read
    // before the click as well, because a handler may remove the control.
    focus(nullptr);
    lastPressed_ = screens_.pathOf(*released);
    if (released->button) released->button->click();
    else if (released->toggle) released->toggle->click();
}

void Engine::wheel(float x, float y, float amount) {
    // A negative amount scrolls on: -1 adds 60 to the offset. The next layout() limits the result.
    if (GameObject* scroller = scrollerAbove(topmostAt(x, y, true))) scroller->scrollOffset -= amount * wheelStep;
}

}  // namespace platform
