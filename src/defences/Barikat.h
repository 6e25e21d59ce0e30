#pragma once
// A placed barricade: it blocks zombies and soaks their attacks until its health runs out.
// Zombies find it by the tag "Barikat" and hit it through TakeDamage. The electric kind
// hurts every zombie near it once a second for as long as it stands; the bombed kind
// explodes when it breaks, hurting the zombies around it by distance. A broken barricade
// leaves its wreck and removes its entry from the save file.
//
// The type, colliders, tag and optional parts (health bar, effects, sounds, wreck) are the
// template's scene data; the health comes from the type when the barricade starts.
#include "economy/PlacedObjectId.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/context/ClassWide.h"

#include <cstdint>

class AudioSource;
class ParticleSystem;
class Slider;

class Barikat : public Behaviour, public PlacedObjectId {
public:
    // Same values, in the same order, as the placement controller's barricade kinds.
    enum class BarikatType {
        Normal = 0,     // "wooden"
        Strong = 1,     // "armored"
        Explosive = 2,  // "bombed"
        Electric = 3,   // "electric"
    };

    static constexpr float kShakeDuration = 0.2f;   // s a hit rocks a barricade
    static constexpr float kShakeAmplitude = 6.0f;  // degrees about its own x axis
    static constexpr float kShakeFrequency = 50.0f; // radians of the rocking per second of game time
    static constexpr float kEffectLifetime = 3.0f;  // s the detached explosion effect stays

    // Hit points a barricade of this type starts with.
    static int32_t StartingHealth(BarikatType type);

    BarikatType type = BarikatType::Normal;  // from the template
    int32_t health = 100;                    // hit points; replaced by the type's value at start; <= 0 is broken
    // uniqueID (from PlacedObjectId): the save entry; empty for a barricade placed by hand.
    Ref<Slider> healthSlider;                // optional health bar
    Ref<ParticleSystem> damageEffect;        // optional, played on a hit that does not break it
    Ref<GameObject> destroyedBarikatPrefab;  // optional wreck template left where it stood
    AudioClipPtr destroySound;               // optional, played once at destruction
    Ref<AudioSource> audioSource;            // own audio source, taken at start
    Ref<ParticleSystem> explosionEffect;     // bombed: optional effect, detached and kept 3 s
    AudioClipPtr explosionSound;             // bombed: optional sound, played from its own object
    float explosionRadius = 5;               // bombed: units of the explosion; default 5, > 0
    int32_t minExplosionDamage = 20;         // bombed: damage at the edge; default 20
    int32_t maxExplosionDamage = 500;        // bombed: damage at the centre; default 500
    float electricRadius = 4;                // electric: units of the pulse; default 4, >= 0
    int32_t electricDamagePerSecond = 15;    // electric: damage of one pulse per collider in range; default 15
    Ref<ParticleSystem> electricEffect;      // electric: optional effect, on while it stands
    RoutineHandle electricRoutine;           // electric: the running pulse routine

    // Class-wide: barricades awake in any scene. While there are none, zombies skip the search.
    struct AwakeCountTag;
    static constexpr ClassWide<int, AwakeCountTag> awakeCount{0};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One hit of `damage` points. The hit that breaks it destroys it; later hits are ignored.
    void TakeDamage(int32_t damage);

    // Destroyed already, waiting for the end of the frame to go.
    bool isDestroyed() const { return destroyed_; }

private:
    Routine ElectricDamageRoutine();
    Routine ShakeBarikat();
    void DestroyBarikat();
    void ExplodeAfterDelay();
    void PlayExplosionSound();

    // Two breaking hits in one frame would otherwise unregister, leave a wreck and explode twice.
    bool destroyed_ = false;
};
