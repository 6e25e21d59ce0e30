#pragma once
// What a hit looks like: a bullet as a glowing tracer streak, a muzzle flash as a bright star,
// blood thrown off a zombie as it is hit, and a blast (any effect a couple of metres across or
// more) as a flash, a shock-wave ring running out over the ground and a short shake of the
// camera that fades with distance. The game only says that an effect plays; how old it is the
// art keeps itself, from when it was first seen.
#include "app/front/SceneFrame.h"
#include "app/front/art/WeaponLooks.h"

class Transform;

class HitArt {
public:
    static constexpr float kBlastSize = 2.0f;   // m: an effect at least this big is a blast
    static constexpr float kRingSeconds = 0.6f; // s the shock wave takes to run out
    static constexpr float kShakeSeconds = 0.45f;

    // A bullet's tracer (its "Tracer" shape), drawn as a streak behind it in its weapon's look.
    static void Tracer(SceneFrame& frame, const Transform& t, const WeaponLook& look);
    // A muzzle flash at `at`, the shot leaving along `forward`: a star and its rays of flame.
    static void MuzzleFlash(SceneFrame& frame, const Vector3& at, const Vector3& forward, const WeaponLook& look);
    // Blood off a zombie hit `intensity` (0..1, its hit shine) at its chest.
    static void Blood(SceneFrame& frame, const Vector3& chest, float size, float intensity, float time, float phase);
    // A playing effect `age` seconds old, `distance` metres from where the camera looks;
    // `blast` for an explosion whatever its size. Returns the camera shake it adds (metres).
    static float Effect(SceneFrame& frame, const Vector3& at, float size, const Color& color, float age, float distance,
                        bool blast = false);
    // Moves the drawn camera (never the game's) by a shake of `metres`.
    static void Shake(SceneFrame& frame, float metres, float time);
    // Seconds since `key` was first seen playing; forgets what was not seen for a while.
    static float Age(const void* key, float now);
};
