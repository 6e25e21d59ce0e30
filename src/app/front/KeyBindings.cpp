#include "app/front/KeyBindings.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace {

// Movement (WASD and the arrows) goes to the movement stick; Esc pauses; Tab, the arrows and
// Enter walk the buttons of the screen. Those are handled by KeyboardRouter, not by this table.
const std::vector<KeyBinding>& Bindings() {
    static const std::vector<KeyBinding> table{
        {KeyCode::Space, {"FireButton"}, "fire (when automatic fire is off)"},
        {KeyCode::R, {"ReloadButton"}, "reload"},
        {KeyCode::G, {"GrenadeButton"}, "throw a grenade"},
        {KeyCode::N, {"NextNightButton", "RestartButton"}, "start the next night / play again"},
        {KeyCode::B, {"BarricadesButton"}, "open barricade placement"},
        {KeyCode::T, {"TurretsButton"}, "open turret placement"},
        {KeyCode::M, {"MinesButton"}, "open mine placement"},
        {KeyCode::F, {"*PlaceButton"}, "place the defence"},
        {KeyCode::Q, {"*RotateButton"}, "rotate the defence"},
        {KeyCode::E, {"*NextButton"}, "next defence type"},
        {KeyCode::Alpha1, {"ArmoryButton"}, "open the armory"},
        {KeyCode::Alpha2, {"SuppliesButton"}, "open the supplies shop"},
        {KeyCode::Alpha3, {"SkillsButton"}, "open the skills"},
        {KeyCode::X, {"*CloseButton", "*PanelClose", "SettingsClose", "*Close"}, "close the open screen"},
    };
    return table;
}

GameObject* Parent(GameObject* o) {
    Transform* p = o->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

}  // namespace

std::span<const KeyBinding> KeyBindings::Table() { return Bindings(); }

bool KeyBindings::Matches(std::string_view pattern, std::string_view name) {
    if (!pattern.empty() && pattern.front() == '*') {
        pattern.remove_prefix(1);
        return name.size() >= pattern.size() && name.substr(name.size() - pattern.size()) == pattern;
    }
    return pattern == name;
}

bool KeyBindings::Reachable(const World& world, const Selectable& button) {
    if (!button.IsInteractable()) return false;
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
    for (const KeyBinding& b : Bindings()) {
        if (b.key != key) continue;
        for (std::string_view pattern : b.buttons)
            for (Button* button : world.FindObjectsOfType<Button>())
                if (Matches(pattern, button->gameObject()->name) && Reachable(world, *button)) return button;
    }
    return nullptr;
}

KeyCode KeyBindings::KeyFor(std::string_view objectName) {
    for (const KeyBinding& b : Bindings())
        for (std::string_view pattern : b.buttons)
            if (Matches(pattern, objectName)) return b.key;
    return KeyCode::None;
}
