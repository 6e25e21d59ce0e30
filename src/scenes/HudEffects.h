#pragma once
// The HUD's decoration and debugging aids: the star flash on the buttons that should catch the
// eye, and, only with the setting [debug] fps, a frame-rate readout whose keys 1 and 2 change
// the game speed.
class GameObject;
class Transform;
class World;

class HudEffects {
public:
    // Puts the sparkle on `button`: a star template, a flash overlay over the whole button
    // (switched off until it flashes) and the StarFlashLoopUI.
    static void AddStarFlash(World& world, GameObject* button);
    // The readout at the top left of `canvas`, when the setting asks for it.
    static void AddDebugReadout(World& world, Transform* canvas);
};
