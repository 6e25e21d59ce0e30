/*
 * Turns the entry of a living zombie into a single blast. The trigger handler filters colliders,
 * marks the mine as spent and drops its save entry, then starts the routine that plays the effect
 * and sound, deals the damage and destroys the objects.
 */
#include "defences/Mine.h"

#include "common/Blast.h"
#include "common/RegisteredZombie.h"
#include "common/SceneNames.h"
#include "economy/SaveManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/TemporarySound.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

void Mine::Start() { Debug::Log("[MINE] Start. ID = " + uniqueID + " | Obj = " + gameObject()->name); }

void Mine::OnTriggerEnter(Collider& other) {
    if (alreadyExploded || !other.CompareTag(SceneNames::ZombieTag)) return;
    RegisteredZombie* zombie = other.gameObject()->GetComponent<RegisteredZombie>();
    if (!zombie || zombie->IsDead()) {
        Debug::Log("[MINE] Zombie ölü → patlama iptal");
        return;  // stays armed
    }
    // Set before the routine starts, so another zombie collider entering afterwards is turned away
    // by the first test.
    alreadyExploded = true;
    Debug::Log("[MINE] PATLAMA BAŞLIYOR. ID = " + uniqueID);
    // Spent from this moment on: it must not come back after a restart.
    if (SaveManager::instance && !uniqueID.empty()) SaveManager::instance->UnregisterObject(uniqueID);
    StartCoroutine(ExplodeAfterDelay());
}

Routine Mine::ExplodeAfterDelay() {
    Debug::Log("[MINE] ExplodeAfterDelay GİRİŞ. ID = " + uniqueID);
    // Copied by value up front, because the grenade is destroyed further down; without a grenade
    // the mine's own position serves.
    const Vector3 centre = grenade ? grenade->transform()->position() : transform()->position();

    if (explosionEffect) {
        explosionEffect->transform()->SetParent(nullptr);  // it outlives the mine
        explosionEffect->Play();
        Destroy(explosionEffect->gameObject(), kEffectLifetime);
    }
    if (explosionSound) PlayExplosionSound(centre);

    // Edge and centre damage are equal, so distance makes no difference: a zombie at 1 unit and
    // one at 4 both take 200.
    Blast{.radius = kExplosionRadius,
          .edgeDamage = kExplosionDamage,
          .centreDamage = kExplosionDamage,
          .source = KillSource::Mine}
        .DamageZombies(world(), centre);

    if (grenade) Destroy(grenade.get());
    Destroy(gameObject());
    // Nothing follows this wait; it makes the body a coroutine, as the Routine return type
    // requires.
    co_await NextFrame{};
}

void Mine::PlayExplosionSound(const Vector3& centre) {
    TemporarySound{.objectName = "TempAudio", .spatialBlend = 1}.Play(world(), explosionSound, centre);
}
