#pragma once
// A placed mine: it explodes once, the moment a living zombie's collider enters its trigger
// volume, and hurts every zombie collider within 5 units by 200. It leaves the save file at
// the moment of the trigger, so a spent mine never comes back after a restart.
//
// Scene data: a trigger collider on the mine's object (zombie colliders carry the tag
// "Zombie"), and optionally the `grenade` model, an effect and a sound.
#include "economy/PlacedObjectId.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <cstdint>

class ParticleSystem;

class Mine : public Behaviour, public PlacedObjectId {
public:
    static constexpr float kExplosionRadius = 5.0f;   // units
    static constexpr int32_t kExplosionDamage = 200;  // per zombie collider in range
    static constexpr float kEffectLifetime = 3.0f;    // s the detached effect stays

    Ref<GameObject> grenade;              // optional model; the explosion is centred on it and it goes with the mine
    Ref<ParticleSystem> explosionEffect;  // optional, detached and kept 3 s
    AudioClipPtr explosionSound;          // optional, played from its own object
    // uniqueID (from PlacedObjectId): the save entry; empty for a mine placed by hand.
    bool alreadyExploded = false;         // set once, at the trigger

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // The explosion, all in the frame of the trigger; started only by the trigger.
    Routine ExplodeAfterDelay();

private:
    void PlayExplosionSound(const Vector3& centre);
};
