/*
 * Hangs the star sparkle on chosen HUD buttons and, if the setting asks for it, a frame-rate text
 * on the canvas. A sparkling button gets an overlay image and a StarFlashLoopUI of its own, while
 * the star template is shared. AddStarFlashes reads its buttons out of a Hud, so the HUD must be
 * built first.
 */
#include "scenes/HudEffects.h"

#include "common/SceneNames.h"
#include "hud/FPSDisplay.h"
#include "hud/StarFlashLoopUI.h"
#include "platform/core/World.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Hud.h"
#include "scenes/UiFactory.h"

namespace {
// One star template serves every sparkling button.
GameObject* StarTemplate(World& world) {
    // Looked up by name first, so a second button reuses the template instead of making another.
    if (GameObject* star = world.FindTemplate("Star")) return star;
    GameObject* star = world.CreateTemplate("Star");
    star->AddComponent<RectTransform>()->sizeDelta = {34, 34};
    auto* image = star->AddComponent<Image>();
    image->sprite = "star";
    image->color = Color(1, 0.95f, 0.6f, 0);
    image->raycastTarget = false;  // the button under it takes the touch
    return star;
}
}  // namespace

void HudEffects::AddStarFlash(World& world, GameObject* button) {
    // A button the HUD does not have is skipped, so callers need not test for it.
    if (!button) return;
    UiFactory ui(world);
    Image* flash = ui.MakeImage(button->transform(), button->name + "Flash", UiPlace::Fill(), "button_shine",
                                Color(1, 1, 1, 0), false);
    flash->raycastTarget = false;
    auto* effect = button->AddComponent<StarFlashLoopUI>();
    effect->starPrefab = StarTemplate(world);
    effect->flashImage = flash;
}

void HudEffects::AddStarFlashes(World& world, const Hud& hud) {
    AddStarFlash(world, hud.nextNightButton);
    // Row i belongs to SupplyItems[i], so the rows and the item list must keep the same order.
    for (size_t i = 0; i < SceneNames::SupplyItems.size(); ++i) {
        if (SceneNames::SupplyItems[i] == "grenade" && hud.supplies.rows[i].buy) {
            AddStarFlash(world, hud.supplies.rows[i].buy->gameObject());
        }
    }
}

void HudEffects::AddDebugReadout(World& world, Transform* canvas) {
    if (!Settings::Current().debugFps || !canvas) return;
    UiFactory ui(world);
    Text* text = ui.Label(canvas, "FPSText", UiPlace::At({0, 1}, {40, -240}, {240, 60}), "", 40, Color::green());
    text->raycastTarget = false;
    text->gameObject()->AddComponent<FPSDisplay>()->fpsText = text;
}
