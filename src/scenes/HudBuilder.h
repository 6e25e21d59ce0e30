#pragma once
// The screen of the game scene: the readouts along the top, the play controls (sticks, fire,
// reload, grenade, health and ammunition), the day controls (shop, market and placement
// buttons, the next-night button), the night banner, the panels (weapons, market, skills,
// settings, placement) and the death, revive and loading screens. It only makes the objects;
// GameScene binds the buttons once the components exist.
#include "scenes/Hud.h"

#include <string_view>

class Transform;
class World;
class UiFactory;

class HudBuilder {
public:
    static Hud Build(World& world);

private:
    static void BuildTopBar(UiFactory& ui, Transform* root, Hud& hud);
    static void BuildGameplay(UiFactory& ui, Transform* root, Hud& hud);
    static void BuildSticks(UiFactory& ui, Transform* gameplay, Hud& hud);
    static void BuildGunControls(UiFactory& ui, Transform* gameplay, Hud& hud);
    static void BuildEffectIcons(UiFactory& ui, Transform* gameplay, Hud& hud);
    static void BuildDayControls(UiFactory& ui, Transform* root, Hud& hud);
    // `typed`: the kind has several types, with rotate and next-type controls and the type's name and icon.
    static PlacementHud BuildPlacement(UiFactory& ui, Transform* root, std::string_view kind, Button* openButton,
                                       bool typed);
    static void BuildSupplies(UiFactory& ui, Hud& hud);
    static void BuildPanels(UiFactory& ui, Transform* root, Hud& hud);
    static void BuildSettings(UiFactory& ui, Transform* root, Hud& hud);
    static void BuildDeathScreens(UiFactory& ui, Transform* root, Hud& hud);
    static void BuildLoading(UiFactory& ui, Transform* root, Hud& hud);
};
