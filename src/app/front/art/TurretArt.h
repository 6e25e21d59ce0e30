#pragma once
// A placed turret dressed as its kind's gun on a pedestal: a receiver with the kind's barrel
// (a short pistol barrel, an SMG's with a drum, a shotgun's two, a rifle's long one, an LMG's
// heavy barrel behind a shield, a sniper's long thin one with a scope). The gun turns with the
// game's pivot, and kicks back along its barrel each time its muzzle flash starts again.
#include "app/front/SceneFrame.h"

class GameObject;
class ParticleSystem;

class TurretArt {
public:
    static constexpr float kRecoilSeconds = 0.14f;  // s the gun takes to run back out after a shot
    static constexpr float kKick = 0.2f;           // the kick, as a share of the barrel box's length

    // Writes the dressing of one of a turret's shapes ("Base" or "Barrel" under a turret) and
    // returns true, or false for anything else. `now` is the game's time.
    static bool Dress(SceneFrame& frame, const GameObject& part, const Color& color, float now);
    // 1 as a shot leaves the muzzle `flash`, down to 0 kRecoilSeconds later.
    static float Recoil(const ParticleSystem* flash, float now);

private:
    static void Pedestal(SceneFrame& frame, const GameObject& base, const Color& color);
    static void Gun(SceneFrame& frame, const GameObject& barrel, int kind, const Color& color, float recoil);
};
