/*
 * Keeps one Press per pointer id from Down to Up and turns raw positions into engine events on the
 * object hit at the press. Down raycasts once and stores that target; Move and Up keep addressing
 * it wherever the pointer has gone, and Up raycasts again only to decide on a click and the typing
 * focus. SlideOrScroll moves sliders and scroll views whose objects have no drag handler to do it.
 * At most one input field holds the focus, and Type, Backspace and EndEdit work on that one.
 */
#include "app/front/PointerRouter.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/util/Mathf.h"

namespace {

GameObject* Parent(GameObject* o) {
    Transform* p = o->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// The nearest component of class T on the object or an ancestor that is live.
template <class T>
T* Nearest(GameObject* o) {
    // A disabled or inactive component is passed over and the climb goes on, so a scroll view is
    // still found from a disabled button inside it.
    for (; o; o = Parent(o))
        for (Component* c : o->GetComponents<Component>())
            if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) return t;
    return nullptr;
}

// The object that would receive a click from a press on `o`, or nullptr.
GameObject* ClickReceiver(GameObject* o) {
    auto* h = Nearest<IPointerClickHandler>(o);
    // The handler interface is not itself a Component, so a cross cast leads back to the object
    // that carries it.
    return h ? dynamic_cast<Component*>(h)->gameObject() : nullptr;
}

bool HasDragReceiver(GameObject* o) { return Nearest<IDragHandler>(o) != nullptr; }

// Where the pointer sits across a rect, 0..1 on each axis.
bool Fraction(const RectTransform& rt, const Vector2& screen, Vector2& out) {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, nullptr, local)) return false;
    const Rect r = rt.rect();
    if (r.width <= 0 || r.height <= 0) return false;
    // The rect's corner is subtracted first: with x = -100 and width 200, a local x of 50 gives
    // 0.75. Points outside the rect give values below 0 or above 1.
    out = {(local.x - r.x) / r.width, (local.y - r.y) / r.height};
    return true;
}

}  // namespace

void PointerRouter::Down(int pointer, const Vector2& position) {
    if (pointers_.count(pointer)) Up(pointer, position);  // a lost release: finish the old press first
    Press& press = pointers_[pointer];
    press.data.pointerId = pointer;
    press.data.position = press.data.pressPosition = position;
    GameObject* target = EventSystem::Raycast(world_, position);
    press.target = target;
    if (!target) return;
    Selectable* control = Nearest<Selectable>(target);
    // A control that can't be used is not remembered, so IsPressed stays false for it, while the
    // target still gets its pointer events.
    if (control && control->IsInteractable()) press.control = control;
    EventSystem::PointerDown(target, press.data);
    // Sets a slider to the pressed point at once; a scroll view stays put, because dragging is
    // still false here.
    SlideOrScroll(press);
    if (focused_ && Nearest<InputField>(target) != focused_.get()) EndEdit();
}

void PointerRouter::Move(int pointer, const Vector2& position) {
    if (pointer == -1) UpdateHover(position);
    auto it = pointers_.find(pointer);
    if (it == pointers_.end()) return;
    Press& press = it->second;
    // The position moves on even below the drag threshold, so the first Drag carries only the
    // latest step: pressed at x = 0, moved to 5 and then 9, it reports a delta of 4.
    press.data.delta = position - press.data.position;
    press.data.position = position;
    if (!press.target) return;
    if (!press.dragging) {
        // Measured from the press point, so slow movement adds up; once passed, the drag lasts
        // until the release even if the pointer comes back.
        if ((position - press.data.pressPosition).magnitude() < kDragThreshold) return;
        press.dragging = true;
        EventSystem::BeginDrag(press.target.get(), press.data);
        press.data.dragging = true;
    }
    if (HasDragReceiver(press.target.get()))
        EventSystem::Drag(press.target.get(), press.data);
    else
        SlideOrScroll(press);
}

void PointerRouter::Up(int pointer, const Vector2& position) {
    auto it = pointers_.find(pointer);
    if (it == pointers_.end()) return;
    // Copied and erased before any event goes out, so a handler that asks IsPressed or calls
    // CancelAll finds this pointer already lifted.
    Press press = it->second;
    pointers_.erase(it);
    press.data.delta = position - press.data.position;
    press.data.position = position;
    GameObject* target = press.target.get();
    if (!target) return;
    EventSystem::PointerUp(target, press.data);
    if (press.dragging) EventSystem::EndDrag(target, press.data);
    // A click needs the release over the control that took the press.
    GameObject* receiver = ClickReceiver(target);
    // Looked up after PointerUp and EndDrag, so it sees what their handlers changed. A press that
    // became a drag can still click if it ends over the same receiver.
    GameObject* under = EventSystem::Raycast(world_, position);
    if (receiver && under && ClickReceiver(under) == receiver) EventSystem::PointerClick(target, press.data);
    if (InputField* field = under ? Nearest<InputField>(under) : nullptr; field && field == Nearest<InputField>(target))
        Focus(field);
}

void PointerRouter::CancelAll() {
    // The map is taken away first, so handlers see no pointer held and can't change the map being
    // walked.
    auto pressed = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, press] : pressed) {
        if (!press.target) continue;
        EventSystem::PointerUp(press.target.get(), press.data);
        if (press.dragging) EventSystem::EndDrag(press.target.get(), press.data);
    }
    hovered_ = nullptr;
}

void PointerRouter::Wheel(const Vector2& position, float notches) {
    GameObject* under = EventSystem::Raycast(world_, position);
    ScrollRect* view = under ? Nearest<ScrollRect>(under) : nullptr;
    if (!view) return;
    constexpr float kStep = 0.1f;  // a notch moves a tenth of the scrollable range
    Vector2 p = view->normalizedPosition();
    if (view->vertical)
        p.y = Mathf::Clamp01(p.y + notches * kStep);
    else
        p.x = Mathf::Clamp01(p.x - notches * kStep);
    view->SetNormalizedPosition(p);
}

void PointerRouter::SlideOrScroll(Press& press) {
    GameObject* target = press.target.get();
    if (!target) return;
    // A usable slider takes the movement and stops the search, so dragging it doesn't scroll a
    // view around it; a disabled one lets the scroll view have it.
    if (Slider* slider = Nearest<Slider>(target); slider && slider->IsInteractable()) {
        Vector2 f;
        if (RectTransform* rt = slider->gameObject()->GetComponent<RectTransform>(); rt && Fraction(*rt, press.data.position, f))
            slider->SetNormalizedValue(f.x);
        return;
    }
    ScrollRect* view = Nearest<ScrollRect>(target);
    if (!view || !press.dragging || !view->content) return;
    RectTransform* port = view->viewport ? view->viewport.get() : view->gameObject()->GetComponent<RectTransform>();
    if (!port) return;
    // Content that is bigger than its window moves with the finger over the difference.
    const Rect c = view->content->rect(), v = port->rect();
    Vector2 p = view->normalizedPosition();
    if (view->horizontal && c.width > v.width) p.x = Mathf::Clamp01(p.x - press.data.delta.x / (c.width - v.width));
    // With content 1000 high in a window of 600, a finger moving up 40 changes the position by
    // -40/400 = -0.1. Content that fits is skipped, which also keeps the divisor above zero.
    if (view->vertical && c.height > v.height) p.y = Mathf::Clamp01(p.y - press.data.delta.y / (c.height - v.height));
    view->SetNormalizedPosition(p);
}

void PointerRouter::UpdateHover(const Vector2& position) {
    GameObject* under = EventSystem::Raycast(world_, position);
    Selectable* control = under ? Nearest<Selectable>(under) : nullptr;
    hovered_ = control && control->IsInteractable() ? control : nullptr;
}

bool PointerRouter::IsPressed(const Selectable* control) const {
    for (const auto& [id, press] : pointers_)
        if (press.control.get() == control) return true;
    return false;
}

void PointerRouter::Focus(InputField* field) {
    if (field == focused_.get()) return;
    // The old field reports its text before the new one takes over; passing null or a disabled
    // field just ends the editing.
    if (focused_) EndEdit();
    if (field && field->IsInteractable()) focused_ = field;
}

void PointerRouter::Type(const std::string& text) {
    if (focused_) focused_->Type(focused_->text + text);
}

void PointerRouter::Backspace() {
    if (!focused_ || focused_->text.empty()) return;
    std::string t = focused_->text;
    // For a two-byte letter C3 A9, cut starts on A9, a continuation byte, steps back to C3, and
    // both bytes go.
    size_t cut = t.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;  // a whole UTF-8 letter
    t.resize(cut);
    focused_->Type(t);
}

void PointerRouter::EndEdit() {
    // The focus is cleared before the field reports, so a handler that focuses another field keeps
    // its choice and a nested EndEdit does nothing.
    Ref<InputField> field = focused_;
    focused_ = nullptr;
    if (field) field->EndEdit();
}
