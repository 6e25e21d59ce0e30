#pragma once
// The HUD's decoration and debugging aids: the star flash on the buttons that should catch the
// eye, and, only with the setting [debug] fps, a frame-rate readout whose keys 1 and 2 change
// the game speed.
struct Hud;
class GameObject;
class Transform;
class World;

class HudEffects {
public:
    // Puts the sparkle on `button`: a star template, a flash overlay over the whole button
    // (switched off until it flashes) and the StarFlashLoopUI.
    static void AddStarFlash(World& world, GameObject* button);
    // The buttons that should catch a player's eye: the next-night button and the grenade's buy
    // button in the supplies. (Not the armory's cards: that panel opens for a frame at start, and
    // a pool built and dropped at once is waste.)
    static void AddStarFlashes(World& world, const Hud& hud);
    // The readout at the top left of `canvas`, when the setting asks for it.
    static void AddDebugReadout(World& world, Transform* canvas);
};
