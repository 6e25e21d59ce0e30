/*
 * Takes a grenade from the count, throws it after a short delay and blows it up when its fuse
 * ends. ThrowGrenade pays for the grenade first, then starts two independent routines: one
 * releases the grenade and hands it to ExplodeAfterDelay, the other holds canThrowGrenade false
 * for the cooldown. The button follows both the count and that flag through UpdateGrenadeUI.
 */
#include "player/ThirdPersonCharacterController.h"

// Grenades: the throw, its cooldown, the fuse and the blast.

#include "common/Blast.h"
#include "common/SceneNames.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/TemporarySound.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/util/Mathf.h"
#include "platform/util/Random.h"

#include <string>

namespace {
// With a level forward and grenadeThrowForce 10 the impulse is 10 ahead and 5 up, about 27 degrees
// above the ground and 11.2 in total.
constexpr float kThrowLift = 0.5f;              // upward share of the throw impulse
constexpr float kThrowSpin = 10.0f;             // scale of the random spin impulse
constexpr float kExplosionMinDistance = 5.0f;   // explosion sound: full volume within, units
constexpr float kExplosionMaxDistance = 50.0f;  // and faded out at, units
}  // namespace

// --- Grenades ------------------------------------------------------------------------------

void ThirdPersonCharacterController::UpdateGrenadeUI() {
    if (PlayerDead()) return;
    if (grenadeCountText) grenadeCountText->text = std::to_string(grenadeCount);
    // Both conditions are needed: the count alone would open the button during the cooldown, the
    // flag alone with nothing left to throw.
    if (grenadeButton) grenadeButton->interactable = grenadeCount > 0 && canThrowGrenade;
}

void ThirdPersonCharacterController::SaveGrenade() {
    EncryptedPlayerPrefs::SetInt(GRENADE_KEY, grenadeCount);
    EncryptedPlayerPrefs::Save();
}

void ThirdPersonCharacterController::ThrowGrenade() {
    if (PlayerDead() || !canThrowGrenade || grenadeCount <= 0) return;
    // Weight 0 frees the left arm from its hold on the weapon for the throw; the release sets it
    // back to 1.
    if (leftArmIK) leftArmIK->weight = 0;
    if (grenadePull) grenadePull->Play();
    // Counted and saved before the grenade exists, so leaving during the release delay does not
    // give it back.
    grenadeCount -= 1;
    SaveGrenade();
    UpdateGrenadeUI();
    SetAnimatorFlag(SceneNames::IsGrenade, true);
    StartCoroutine(ThrowGrenadeWithDelay());
    StartCoroutine(GrenadeThrowCooldown(kGrenadeCooldown));
}

Routine ThirdPersonCharacterController::GrenadeThrowCooldown(float cooldownTime) {
    canThrowGrenade = false;
    if (grenadeButton) grenadeButton->interactable = false;
    co_await Seconds{cooldownTime};
    canThrowGrenade = true;
    // Goes through UpdateGrenadeUI instead of enabling the button directly, so it stays off when
    // the last grenade was thrown.
    UpdateGrenadeUI();
}

Routine ThirdPersonCharacterController::ThrowGrenadeWithDelay() {
    co_await Seconds{kGrenadeRelease};
    SetAnimatorFlag(SceneNames::IsGrenade, false);
    if (leftArmIK) leftArmIK->weight = 1;
    // The flag and the arm are put back before this exit, so a missing prefab or spawn point does
    // not hold the character in the throw.
    if (!grenadePrefab || !grenadeSpawnPoint) co_return;

    GameObject* grenade =
        Instantiate(grenadePrefab.get(), grenadeSpawnPoint->position(), grenadeSpawnPoint->rotation());
    // A grenade without a rigid body gets no push, but its fuse still runs and it explodes where
    // it appeared.
    if (Rigidbody* body = grenade->GetComponent<Rigidbody>()) {
        const Vector3 push = transform()->forward() * grenadeThrowForce + Vector3::up() * grenadeThrowForce * kThrowLift;
        body->AddForce(push, ForceMode::Impulse);
        body->AddTorque(Random::insideUnitSphere() * kThrowSpin, ForceMode::Impulse);
    }
    StartCoroutine(ResetGrenadeAnimation());
    StartCoroutine(ExplodeAfterDelay(grenade, kGrenadeFuse));
}

Routine ThirdPersonCharacterController::ResetGrenadeAnimation() {
    co_await Seconds{kGrenadeAnimReset};
    SetAnimatorFlag(SceneNames::IsGrenade, false);
}

// The parameters are taken by value because a coroutine keeps its own copies across the wait; a
// reference to the caller's variable could outlive it.
Routine ThirdPersonCharacterController::ExplodeAfterDelay(Ref<GameObject> grenade, float delay) {
    co_await Seconds{delay};
    if (!grenade) co_return;  // removed by the night's clean-up before it went off
    // Read after the fuse, so the blast is where the grenade has rolled to, and copied before the
    // grenade is destroyed.
    const Vector3 centre = grenade->transform()->position();

    GameObject* effect = explosionEffect ? Instantiate(explosionEffect.get(), centre, Quaternion::identity()) : nullptr;
    PlayExplosionSound(centre);
    DamageZombiesAround(centre);

    if (effect) Destroy(effect, kExplosionEffectLifetime);
    Destroy(grenade.get());
}

void ThirdPersonCharacterController::PlayExplosionSound(const Vector3& position) {
    // Played at a position in the world and not from the grenade, which is destroyed in the same
    // step.
    TemporarySound{.objectName = "TempAudio",
                   .volume = 1,
                   .spatialBlend = 1,
                   .minDistance = kExplosionMinDistance,
                   .maxDistance = kExplosionMaxDistance,
                   .rolloffMode = AudioRolloffMode::Logarithmic}
        .Play(world(), explosionSound, position);
}

void ThirdPersonCharacterController::DamageZombiesAround(const Vector3& centre) {
    Blast{.radius = kExplosionRadius,
          .edgeDamage = kExplosionMinDamage,
          .centreDamage = kExplosionMaxDamage,
          .source = KillSource::Grenade}
        .DamageZombies(world(), centre);
}
