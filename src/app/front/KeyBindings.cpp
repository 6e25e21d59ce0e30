/*
 * Finds the on-screen button that a key or gamepad button would press, and the other way round,
 * the key or gamepad button for a button's name. The table of bindings belongs to the current
 * GameContext, starts as a copy of the defaults and is replaced whole by Install. Target and
 * PadTarget look for a button that can be pressed; GreyedTarget and GreyedPadTarget make the same
 * search for a greyed one that answers a tap. Nothing is clicked here, that is left to the caller.
 */
#include "app/front/KeyBindings.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/context/GameContext.h"

namespace {

// Movement (WASD and the arrows, the left stick) goes to the movement stick; Esc and Start pause;
// Tab, the arrows and Enter (the D-pad and A) walk the buttons of the screen. Those are handled
// by KeyboardRouter and GamepadRouter, not by this table.
const std::vector<KeyBinding>& DefaultTable() {
    // The order of rows and names decides ties: a search takes the first that fits. For X, a name
    // ending in "CloseButton" is preferred to one that merely ends in "Close". An empty third
    // column means no gamepad button.
    static const std::vector<KeyBinding> table{
        {"fire", KeyCode::Space, "x", {"FireButton"}, "fire (when automatic fire is off)"},
        {"reload", KeyCode::R, "y", {"ReloadButton"}, "reload"},
        {"grenade", KeyCode::G, "rightstick", {"GrenadeButton"}, "throw a grenade"},
        {"fast_forward", KeyCode::Z, "leftstick", {"FastForwardButton"}, "play the night at 2x / back to 1x"},
        {"next_night", KeyCode::N, "back", {"NextNightButton", "RestartButton"}, "start the next night / play again"},
        {"barricades", KeyCode::B, "", {"BarricadesButton"}, "open barricade placement"},
        {"turrets", KeyCode::T, "", {"TurretsButton"}, "open turret placement"},
        {"mines", KeyCode::M, "", {"MinesButton"}, "open mine placement"},
        {"place", KeyCode::F, "", {"*PlaceButton"}, "place the defence"},
        {"rotate", KeyCode::Q, "leftshoulder", {"*RotateButton"}, "rotate the defence"},
        {"next_type", KeyCode::E, "rightshoulder", {"*NextButton"}, "next defence type"},
        {"armory", KeyCode::Alpha1, "", {"ArmoryButton"}, "open the armory"},
        {"supplies", KeyCode::Alpha2, "", {"SuppliesButton"}, "open the supplies shop"},
        {"skills", KeyCode::K, "", {"SkillsButton"}, "open the skills while a point waits"},
        {"close", KeyCode::X, "b", {"*CloseButton", "*PanelClose", "SettingsClose", "*Close"}, "close the open screen"},
    };
    return table;
}

// A game's keys: the defaults with its settings' changes; a new game keeps its caller's.
struct BindingTable {
    std::vector<KeyBinding> table = DefaultTable();
    // Returns a copy, so an Install in one game afterwards leaves the other's table alone.
    static BindingTable Inherit(const BindingTable& parent) { return parent; }
};

std::vector<KeyBinding>& Bindings() { return GameContext::Current().Get<BindingTable>().table; }

// Tries rows first, then a row's names, then the world's buttons, so the order of names beats the
// order of objects. For N, all buttons are tried as "NextNightButton" before any as
// "RestartButton", and a button that is not usable just lets the search go on. Rows that share a
// key are tried in turn.
template <typename Bound, typename Usable>
Button* FirstBound(const World& world, Bound bound, Usable usable) {
    for (const KeyBinding& b : Bindings()) {
        if (!bound(b)) continue;
        for (std::string_view pattern : b.buttons)
            for (Button* button : world.FindObjectsOfType<Button>())
                if (KeyBindings::Matches(pattern, button->gameObject()->name) && usable(*button)) return button;
    }
    return nullptr;
}

template <typename Bound>
Button* FirstReachable(const World& world, Bound bound) {
    return FirstBound(world, bound, [&world](const Button& b) { return KeyBindings::Reachable(world, b); });
}

GameObject* Parent(GameObject* o) {
    Transform* p = o->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

}  // namespace

// A view of the live table, not a copy: do not keep it across an Install, which replaces the
// storage behind it.
std::span<const KeyBinding> KeyBindings::Table() { return Bindings(); }

const std::vector<KeyBinding>& KeyBindings::Defaults() { return DefaultTable(); }

// Changes the current context's table only. The action, names and description are string_views, so
// the text they point to must outlive the table.
void KeyBindings::Install(std::vector<KeyBinding> table) { Bindings() = std::move(table); }

bool KeyBindings::Matches(std::string_view pattern, std::string_view name) {
    if (!pattern.empty() && pattern.front() == '*') {
        pattern.remove_prefix(1);
        // The length is tested first: for a name shorter than the suffix the subtraction would
        // wrap round and substr would throw. "*PlaceButton" also matches plain "PlaceButton", and
        // a lone "*" matches every name.
        return name.size() >= pattern.size() && name.substr(name.size() - pattern.size()) == pattern;
    }
    return pattern == name;
}

bool KeyBindings::Reachable(const World& world, const Selectable& button) {
    return button.IsInteractable() && Uncovered(world, button);
}

// Asks for the opposite of Reachable's first condition, so a control never passes both tests in
// the same state.
bool KeyBindings::SaysWhy(const World& world, const Selectable& control) {
    return !control.IsInteractable() && AnswersWhenGreyed(control) && Uncovered(world, control);
}

// The control itself is left out, so only another active component that takes clicks counts.
bool KeyBindings::AnswersWhenGreyed(const Selectable& control) {
    for (Component* c : control.gameObject()->GetComponents<Component>())
        if (c != &control && c->isActiveAndEnabled() && dynamic_cast<IPointerClickHandler*>(c)) return true;
    return false;
}

Button* KeyBindings::GreyedTarget(const World& world, KeyCode key) {
    if (key == KeyCode::None) return nullptr;
    return FirstBound(world, [key](const KeyBinding& b) { return b.key == key; },
                      [&world](const Button& b) { return SaysWhy(world, b); });
}

Button* KeyBindings::GreyedPadTarget(const World& world, std::string_view pad) {
    if (pad.empty()) return nullptr;
    return FirstBound(world, [pad](const KeyBinding& b) { return b.pad == pad; },
                      [&world](const Button& b) { return SaysWhy(world, b); });
}

// Corners 0 and 2 are diagonal, so their midpoint is the centre: (100, 50) and (300, 110) give
// (200, 80). The ray may hit a child such as a label, so the search climbs from the hit through
// its parents until it meets the control; reaching the root means something else lies on top.
// Without a RectTransform the answer is false.
bool KeyBindings::Uncovered(const World& world, const Selectable& button) {
    const RectTransform* rt = button.gameObject()->GetComponent<RectTransform>();
    if (!rt) return false;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    for (GameObject* hit = EventSystem::Raycast(world, centre); hit; hit = Parent(hit))
        if (hit == button.gameObject()) return true;
    return false;
}

Button* KeyBindings::Target(const World& world, KeyCode key) {
    if (key == KeyCode::None) return nullptr;
    return FirstReachable(world, [key](const KeyBinding& b) { return b.key == key; });
}

Button* KeyBindings::PadTarget(const World& world, std::string_view pad) {
    // Several rows have an empty pad name. Without this line an empty name would match the first
    // of them, "barricades", and could press its button.
    if (pad.empty()) return nullptr;
    return FirstReachable(world, [pad](const KeyBinding& b) { return b.pad == pad; });
}

// Goes by name alone, whether or not such a button is on screen. The first matching row decides,
// even when its key is None.
KeyCode KeyBindings::KeyFor(std::string_view objectName) {
    for (const KeyBinding& b : Bindings())
        for (std::string_view pattern : b.buttons)
            if (Matches(pattern, objectName)) return b.key;
    return KeyCode::None;
}

// "" means either that no row matches or that the row has no gamepad button, as for
// "ArmoryButton".
std::string KeyBindings::PadFor(std::string_view objectName) {
    for (const KeyBinding& b : Bindings())
        for (std::string_view pattern : b.buttons)
            if (Matches(pattern, objectName)) return b.pad;
    return "";
}
