/*
 * Sends a key press to the text field being edited, to the selected control or to the button bound
 * to the key, and turns held movement keys into a push on the on-screen stick. Key handles presses
 * and releases as they come and records them in Input; Steer reads that state once a frame. Both
 * depend on selected_: while a control is selected, the arrows walk between controls and no longer
 * steer. KeyBindings decides which controls may be selected or pressed.
 */
#include "app/front/KeyboardRouter.h"

#include "app/front/KeyBindings.h"
#include "app/front/PointerRouter.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

Vector2 Centre(const Selectable& s) {
    const RectTransform* rt = s.gameObject()->GetComponent<RectTransform>();
    if (!rt) return {};
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// Climbs from the object itself, so a panel counts as being under itself.
bool Under(const GameObject* o, const GameObject* panel) {
    for (const Transform* t = o->transform(); t; t = t->parent())
        if (t->gameObject() == panel) return true;
    return false;
}

// The panel on top: the last shown part of a screen that has a backing of its own, is not a
// control itself, and holds controls a player can reach. Nullptr when none is open.
const GameObject* TopmostPanel(const World& world, const std::vector<Selectable*>& reachable) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
    // Highest sortingOrder first; canvases with equal orders keep the order in which they were
    // found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (const Canvas* canvas : canvases) {
        const auto& children = canvas->transform()->children();
        // Goes from the last child back, because later siblings are drawn over earlier ones.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const GameObject* o = (*it)->gameObject();
            const Image* backing = o->GetComponent<Image>();
            // A button placed directly on the canvas may have an Image as well, so objects that
            // are Selectable are passed over; otherwise one button would count as a panel and shut
            // out the rest.
            if (!o->activeInHierarchy() || !backing || !backing->raycastTarget || o->GetComponent<Selectable>()) continue;
            for (const Selectable* s : reachable)
                if (Under(s->gameObject(), o)) return o;
        }
    }
    return nullptr;
}

// Whether the keys may select the control: it answers, or it is greyed and says why.
bool CanSelect(const World& world, const Selectable& s) {
    return KeyBindings::Reachable(world, s) || KeyBindings::SaysWhy(world, s);
}

// The controls a player could use now, in reading order (top to bottom, then left to right):
// those of the panel on top when one is open, else every one a pointer could reach.
std::vector<Selectable*> Reachable(const World& world) {
    std::vector<Selectable*> out;
    for (Selectable* s : world.FindObjectsOfType<Selectable>())
        if (CanSelect(world, *s)) out.push_back(s);
    // The list is built before the panel is looked for, because TopmostPanel accepts only a panel
    // that holds one of these controls. Narrowing to it therefore never leaves the list empty.
    if (const GameObject* panel = TopmostPanel(world, out))
        std::erase_if(out, [panel](const Selectable* s) { return !Under(s->gameObject(), panel); });
    std::stable_sort(out.begin(), out.end(), [](Selectable* a, Selectable* b) {
        const Vector2 p = Centre(*a), q = Centre(*b);
        // Centres up to one pixel apart in height count as one row and are ordered by x. The
        // larger y comes first because the engine's origin is at the lower left.
        if (std::abs(p.y - q.y) > 1) return p.y > q.y;
        return p.x < q.x;
    });
    return out;
}

}  // namespace

// True only when Esc goes down with no field being edited, which asks the caller to pause. The
// state is recorded before anything else, also for releases and while typing, so Held stays right.
bool KeyboardRouter::Key(KeyCode key, bool down) {
    Input::SetKey(key, down);
    if (!down) return false;
    // While a field has the focus no binding fires, so typing an "r" does not reload.
    if (pointers_.focusedField()) {
        if (key == KeyCode::Backspace) pointers_.Backspace();
        if (key == KeyCode::Return || key == KeyCode::Escape || key == KeyCode::Tab) pointers_.EndEdit();
        return false;  // Esc only leaves the field
    }
    if (key == KeyCode::Escape) return true;
    if (key == KeyCode::Tab) return Cycle(Held(KeyCode::LeftShift) || Held(KeyCode::RightShift) ? -1 : 1), false;
    if (key == KeyCode::Return) return PressSelected(), false;
    // With nothing selected the arrows go on to the bindings below, and Steer reads them as
    // movement.
    if (selected_ && (key == KeyCode::UpArrow || key == KeyCode::DownArrow || key == KeyCode::LeftArrow ||
                      key == KeyCode::RightArrow))
        return Navigate(key), false;
    // A greyed button is looked for only when the key has no button it can press.
    if (Button* b = KeyBindings::Target(world_, key)) b->Click();
    else if (Button* greyed = KeyBindings::GreyedTarget(world_, key)) SayWhy(*greyed);
    return false;
}

bool KeyboardRouter::Held(KeyCode key) const { return Input::GetKey(key); }

void KeyboardRouter::Steer() {
    // Done before `arrows` is worked out, so the arrows steer again in the same frame in which the
    // selected control goes away.
    if (selected_ && !CanSelect(world_, *selected_)) selected_ = nullptr;
    if (pointers_.focusedField()) return;
    const bool arrows = !selected_;  // with a selection the arrows walk the controls
    // Opposite keys cancel to 0, and a letter held together with its arrow still counts as 1.
    auto axis = [&](KeyCode plusKey, KeyCode plusArrow, KeyCode minusKey, KeyCode minusArrow) {
        float v = 0;
        if (Held(plusKey) || (arrows && Held(plusArrow))) v += 1;
        if (Held(minusKey) || (arrows && Held(minusArrow))) v -= 1;
        return v;
    };
    const float x = axis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
    const float y = axis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
    Joystick* stick = MovementStick();
    if (!stick) return;
    if (x != 0 || y != 0) {
        // Scales the push to length 1: D and W give (1, 1), which becomes about (0.71, 0.71), so a
        // diagonal pushes the stick no further than a single key.
        const float length = std::sqrt(x * x + y * y);
        stick->SetInput(x / length, y / length);
        steering_ = true;
    } else if (steering_) {
        // Let go once, so a finger on the stick afterwards is not fought every frame.
        stick->Release();
        steering_ = false;
    }
}

// Keeps the stick it found and searches the world again only when there is none or it is no longer
// active.
Joystick* KeyboardRouter::MovementStick() {
    if (stick_ && stick_->isActiveAndEnabled()) return stick_.get();
    stick_ = Stick("MovementJoystick");
    return stick_.get();
}

Joystick* KeyboardRouter::Stick(std::string_view name) {
    Joystick* found = nullptr;
    // There is no early exit, so the last stick of that name wins. Only "MovementJoystick" falls
    // back to the first stick of any name; other names give nullptr.
    for (Joystick* j : world_.FindObjectsOfType<Joystick>())
        if (j->gameObject()->name == name) found = j;
    if (!found && name == "MovementJoystick") {
        std::vector<Joystick*> all = world_.FindObjectsOfType<Joystick>();
        if (!all.empty()) found = all.front();
    }
    return found;
}

void KeyboardRouter::ReleaseAll() {
    Input::Reset();
    // The stick is let go only if the keys were pushing it, so one held by a finger is left alone.
    if (steering_)
        if (Joystick* stick = MovementStick()) stick->Release();
    steering_ = false;
}

void KeyboardRouter::Cycle(int step) {
    std::vector<Selectable*> all = Reachable(world_);
    if (all.empty()) return void(selected_ = nullptr);
    auto it = std::find(all.begin(), all.end(), selected_.get());
    // With nothing selected, the start value makes a step forward land on the first control and a
    // step back on the last.
    long i = it == all.end() ? (step > 0 ? -1 : 0) : it - all.begin();
    const long n = static_cast<long>(all.size());
    // In C++ the remainder of a negative number is negative, so n is added before the second %.
    // With 4 controls, stepping back from 0 gives -1, then 3.
    selected_ = all[static_cast<size_t>(((i + step) % n + n) % n)];
}

void KeyboardRouter::Navigate(KeyCode key) {
    const Vector2 dir = key == KeyCode::UpArrow     ? Vector2{0, 1}
                        : key == KeyCode::DownArrow ? Vector2{0, -1}
                        : key == KeyCode::LeftArrow ? Vector2{-1, 0}
                                                    : Vector2{1, 0};
    // Needs a selection; Key and Walk both make sure of one before calling.
    const Vector2 from = Centre(*selected_);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Selectable* s : Reachable(world_)) {
        if (s == selected_.get()) continue;
        const Vector2 d = Centre(*s) - from;
        const float along = d.x * dir.x + d.y * dir.y;
        // Skips controls behind the selected one or less than about a pixel ahead, so Right never
        // picks one straight above.
        if (along <= 1) continue;
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        // For Right, a control at offset (100, 0) scores 100 and one at (60, 40) scores 60 + 80 =
        // 140, so the first wins although it is farther away.
        const float score = along + 2 * across;  // straight ahead beats nearer but off to the side
        if (score < bestScore) bestScore = score, best = s;
    }
    // With nothing in that direction the selection stays where it is.
    if (best) selected_ = best;
}

void KeyboardRouter::Walk(KeyCode arrow) {
    if (selected_ && !CanSelect(world_, *selected_)) selected_ = nullptr;
    // The first arrow only selects the first control in reading order, whichever way it points.
    if (!selected_) return Cycle(1);
    Navigate(arrow);
}

// Sends a pointer click to the object in place of calling Click on the control, so the other
// receiver on that object gets it and can answer.
void KeyboardRouter::SayWhy(Selectable& greyed) {
    PointerEventData data;
    data.position = Centre(greyed);
    EventSystem::PointerClick(greyed.gameObject(), data);
}

void KeyboardRouter::PressSelected() {
    Selectable* s = selected_.get();
    if (s && KeyBindings::SaysWhy(world_, *s)) return SayWhy(*s);
    // Checked again at the press, since the control may have been covered or greyed after it was
    // selected.
    if (!s || !KeyBindings::Reachable(world_, *s)) return;
    Component* c = s;
    if (auto* b = dynamic_cast<Button*>(c)) b->Click();
    else if (auto* t = dynamic_cast<Toggle*>(c)) t->Click();
    else if (auto* f = dynamic_cast<InputField*>(c)) pointers_.Focus(f);
}
