#include "player/ThirdPersonCharacterController.h"

#include "economy/EncryptedPlayerPrefs.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/log/Debug.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/util/Mathf.h"
#include "platform/util/Random.h"
#include "player/Bullet.h"
#include "player/PlayerHealth.h"
#include "player/PrefabTriggerScript.h"
#include "waves/ZombieRegistry.h"
#include "zombies/Zombie1Script.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace {
constexpr float kMoveEpsilon = 0.00001f;        // shorter joystick input is no input
constexpr float kLookDeadZone = 0.1f;           // look joystick deflection that turns the player
constexpr float kMinTurnInputSqr = 0.1f;        // walking directions this short do not turn the player
constexpr float kAnimThreshold = 0.1f;          // local walking component that picks a run animation
constexpr float kGroundedFall = -1.0f;          // units/s pressing a grounded player onto the ground
constexpr float kClampRayLift = 1.0f;           // the ground ray starts this far above the player
constexpr float kClampRayLength = 3.0f;         // and reaches this far down
constexpr float kThrowLift = 0.5f;              // upward share of the throw impulse
constexpr float kThrowSpin = 10.0f;             // scale of the random spin impulse
constexpr float kExplosionMinDistance = 5.0f;   // explosion sound: full volume within, units
constexpr float kExplosionMaxDistance = 50.0f;  // and faded out at, units

// A float as the shortest text that reads back as the same value ("1.3", "1.6666666").
std::string FloatText(float v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}
}  // namespace

// --- Start ---------------------------------------------------------------------------------

// The settings (SettingsManager) apply the stored automatic-fire preference in their own
// start; the scene creates them after the player so that start runs after this one.
void ThirdPersonCharacterController::Start() {
    controller = GetComponent<CharacterController>();
    baseSpeed = movementSpeed;
    LoadMovementSpeedFromSkills();
    LoadReloadSpeedFromSkills();

    grenadeCount = EncryptedPlayerPrefs::GetInt(GRENADE_KEY, grenadeCount);
    UpdateGrenadeUI();

    userPrefAutoMode = autoMode;
    UpdateReloadButtonVisibility();
    RefreshAutoMode();

    if (defGunn) defGunn->SetActive(true);

    bulletSpawns.clear();
    for (GameObject* spawn : FindGameObjectsWithTag("BulletSpawn")) bulletSpawns.emplace_back(spawn->transform());
    if (GameObject* flash = FindWithTag("PistolEfekt")) atesParticle = flash->GetComponent<ParticleSystem>();
    if (GameObject* pistol = FindWithTag("Pistol")) gunSound = pistol->GetComponent<AudioSource>();

    currentAmmo = maxAmmo;
    UpdateAmmoUI();

    firingRate = kStartFiringRate;
    if (bulletScript) {
        bulletScript->MinHasar = kStartMinDamage;
        bulletScript->MaxHasar = kStartMaxDamage;
    }

    if (reloadObject) reloadOriginalPos = reloadObject->localPosition();
}

float ThirdPersonCharacterController::SkillFactor(int level) {
    // Anything past the tree's five steps counts as no skill.
    constexpr float kFactors[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    return level >= 1 && level <= 5 ? kFactors[level - 1] : 1.0f;
}

void ThirdPersonCharacterController::LoadMovementSpeedFromSkills() {
    const int level = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SkillRowLevelKey(0), 0);
    if (level < 1) return;
    const float factor = SkillFactor(level);
    skillSpeedMultiplier = factor;
    movementSpeed = factor * baseSpeed + temporarySpeedBonus;
    Debug::Log("[MovementSpeed] Loaded from skill → x" + FloatText(factor));
}

void ThirdPersonCharacterController::LoadReloadSpeedFromSkills() {
    const int level = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SkillRowLevelKey(1), 0);
    if (level < 1) {
        reloadSpeedMultiplier = 1;
        reloadTime = defaultReloadTime;
        return;
    }
    const float factor = SkillFactor(level);
    reloadSpeedMultiplier = factor;
    reloadTime = defaultReloadTime / factor;
    Debug::Log("[ReloadSpeed] Loaded from skill → x" + FloatText(factor) + " | reloadTime=" + FloatText(reloadTime));
}

// --- Aiming mode ---------------------------------------------------------------------------

void ThirdPersonCharacterController::RefreshAutoMode() { autoMode = userPrefAutoMode || !isNight; }

void ThirdPersonCharacterController::UpdateReloadButtonVisibility() {
    if (reloadButton) reloadButton->gameObject()->SetActive(userPrefAutoMode || !isNight);
}

void ThirdPersonCharacterController::RecalculateMovementSpeed() {
    movementSpeed = baseSpeed * skillSpeedMultiplier + temporarySpeedBonus;
}

bool ThirdPersonCharacterController::PlayerDead() const {
    const PlayerHealth* health = GetComponent<PlayerHealth>();
    return health && health->isDead;
}

// --- The frame -----------------------------------------------------------------------------

void ThirdPersonCharacterController::Update() {
    if (PlayerDead()) return;
    ShowManualControls();
    ReadMovementInput();
    UpdateReloadButtonState();
    HandleLootMagnet();
    ApplyGravity();
    ExpireSpeedBoost();
    Move();
    ApplyManualLook();
    SpinMinigun();
    UpdateAnimation();
    UpdateInfiniteAmmo();
    AutoAimAndFire();
}

void ThirdPersonCharacterController::LateUpdate() { ForceGroundClamp(); }

void ThirdPersonCharacterController::ShowManualControls() {
    if (manualLookJoystickUI) manualLookJoystickUI->SetActive(autoMode);
    if (manualFireButtonUI) manualFireButtonUI->SetActive(autoMode);
}

void ThirdPersonCharacterController::ReadMovementInput() {
    const float h = movementJoystick ? movementJoystick->Horizontal() : 0.0f;
    const float v = movementJoystick ? movementJoystick->Vertical() : 0.0f;
    // Only the direction counts: any push walks at full speed.
    const Vector3 input(h, 0, v);
    const float length = input.magnitude();
    moveDirection = length > kMoveEpsilon ? input / length : Vector3::zero();
}

void ThirdPersonCharacterController::UpdateReloadButtonState() {
    if (reloadButton && !isReloading) reloadButton->interactable = currentAmmo < maxAmmo;
}

void ThirdPersonCharacterController::ApplyGravity() {
    if (controller && controller->isGrounded())
        verticalVelocity.y = kGroundedFall;
    else
        verticalVelocity.y += gravity * time().deltaTime;
}

void ThirdPersonCharacterController::ExpireSpeedBoost() {
    if (temporarySpeedBonus > 0 && time().time >= speedBoostEndTime) {
        temporarySpeedBonus = 0;
        movementSpeed = baseSpeed * skillSpeedMultiplier;
        if (speedIcon) speedIcon->SetActive(false);
    }
}

void ThirdPersonCharacterController::Move() {
    if (controller) controller->Move((moveDirection * movementSpeed + verticalVelocity) * time().deltaTime);
}

void ThirdPersonCharacterController::ApplyManualLook() {
    if (!autoMode || !lookJoystick) return;
    const Vector3 look(lookJoystick->Horizontal(), 0, lookJoystick->Vertical());
    if (look.magnitude() <= kLookDeadZone) return;
    TurnTowards(Quaternion::LookRotation(look, Vector3::up()), rotationSpeed * time().deltaTime);
}

void ThirdPersonCharacterController::SpinMinigun() {
    if (MiniGunDonsun && Minigun) Minigun->Rotate(Vector3::right(), kMinigunSpin * time().deltaTime, Space::Self);
}

void ThirdPersonCharacterController::ResetAnimatorBools() {
    for (const char* name : {"IsRunning", "IsRunningBack", "IsRunningLeft", "IsRunningRight", "IsIdle"})
        animator->SetBool(name, false);
}

void ThirdPersonCharacterController::UpdateAnimation() {
    if (!animator) return;
    ResetAnimatorBools();
    // Forward and backward win over sideways, so a diagonal run plays the straight run.
    const Vector3 d = transform()->InverseTransformDirection(moveDirection);
    const char* running = d.z > kAnimThreshold    ? "IsRunning"
                          : d.z < -kAnimThreshold ? "IsRunningBack"
                          : d.x > kAnimThreshold  ? "IsRunningRight"
                          : d.x < -kAnimThreshold ? "IsRunningLeft"
                                                  : "IsIdle";
    animator->SetBool(running, true);
}

void ThirdPersonCharacterController::ForceGroundClamp() {
    Vector3 position = transform()->position();
    RaycastHit hit;
    if (!Physics::Raycast(world(), position + Vector3::up() * kClampRayLift, Vector3::down(), hit, kClampRayLength,
                          groundMask))
        return;
    position.y = hit.point.y;
    transform()->SetPosition(position);
}

// --- Turning -------------------------------------------------------------------------------

void ThirdPersonCharacterController::TurnTowards(const Quaternion& targetRotation, float maxDegrees) {
    const Quaternion current = transform()->rotation();
    const float angle = Quaternion::Angle(current, targetRotation);
    if (angle == 0) {
        transform()->SetRotation(targetRotation);
        return;
    }
    transform()->SetRotation(Quaternion::Slerp(current, targetRotation, std::min(1.0f, maxDegrees / angle)));
}

void ThirdPersonCharacterController::RotateTowardsMovementDirection() {
    if (moveDirection.sqrMagnitude() < kMinTurnInputSqr) return;
    TurnTowards(Quaternion::LookRotation(moveDirection, Vector3::up()), rotationSpeed * time().deltaTime);
}

// --- Automatic aiming ----------------------------------------------------------------------

void ThirdPersonCharacterController::AutoAimAndFire() {
    if (autoMode) {
        autoTarget = nullptr;
        return;
    }
    if (PlayerDead()) {
        StopFiring();
        return;
    }

    if (!autoTarget || frameCheckCounter <= 0) {
        FindClosestZombie();
        frameCheckCounter = kTargetSearchFrames;
    } else {
        --frameCheckCounter;
        const float reach = autoDetectionRadius * autoDetectionRadius;
        if ((autoTarget->position() - transform()->position()).sqrMagnitude() > reach) autoTarget = nullptr;
    }

    if (!autoTarget) {
        StopFiring();
        RotateTowardsMovementDirection();
        return;
    }

    const bool aimed = RotateTowardsAutoTarget();
    if (isReloading) {
        // Keep tracking the nearest zombie so the first shot after the reload is on target.
        if (Transform* nearest = GetClosestZombie()) {
            autoTarget = nearest;
            RotateTowardsAutoTarget();
        }
        StopFiring();
        return;
    }
    if (aimed)
        StartFiring();
    else
        StopFiring();
}

Transform* ThirdPersonCharacterController::GetClosestZombie() const {
    const Vector3 here = transform()->position();
    const float reach = autoDetectionRadius * autoDetectionRadius;
    Transform* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    ZombieRegistry::ForEachLive([&](RegisteredZombie& zombie) {
        const float d = (zombie.transform()->position() - here).sqrMagnitude();
        if (d < bestD && d < reach) {
            best = zombie.transform();
            bestD = d;
        }
    });
    return best;
}

void ThirdPersonCharacterController::FindClosestZombie() { autoTarget = GetClosestZombie(); }

bool ThirdPersonCharacterController::RotateTowardsAutoTarget() {
    if (!autoTarget) return false;
    Vector3 d = autoTarget->position() - transform()->position();
    d.y = 0;
    if (d.sqrMagnitude() < kMinAimDistanceSqr) return false;
    const Quaternion facing = Quaternion::LookRotation(d, Vector3::up());
    TurnTowards(facing, autoRotationSpeed * time().deltaTime);
    return Quaternion::Angle(transform()->rotation(), facing) < autoFireAngleThreshold;
}

// --- Continuous fire -----------------------------------------------------------------------

void ThirdPersonCharacterController::StartFiring() {
    if (isReloading || PlayerDead()) return;
    MiniGunDonsun = true;
    if (!firingCoroutine) firingCoroutine = StartCoroutine(FireContinuously());
}

void ThirdPersonCharacterController::StopFiring() {
    MiniGunDonsun = false;
    if (firingCoroutine) {
        StopCoroutine(firingCoroutine);
        firingCoroutine = {};
    }
}

Routine ThirdPersonCharacterController::FireContinuously() {
    for (;;) {
        Fire();
        co_await Seconds{firingRate};
    }
}

void ThirdPersonCharacterController::Fire() {
    if (PlayerDead() || isReloading) return;
    if (isInfiniteAmmo || currentAmmo > 0) {
        const double now = time().timeAsDouble;
        // The fire routine wakes on the first frame at its due time, which timer rounding may
        // put a hair before firingRate has passed; that shot is still due.
        if (now - lastFireTimeExact + kFireTimeTolerance < firingRate) return;

        for (const Ref<Transform>& muzzle : bulletSpawns)
            if (muzzle && bulletPrefab) Instantiate(bulletPrefab.get(), muzzle->position(), muzzle->rotation());
        if (atesParticle) atesParticle->Play();
        if (gunSound && gunSound->clip) gunSound->PlayOneShot(gunSound->clip);
        if (!isInfiniteAmmo) {
            currentAmmo -= 1;
            UpdateAmmoUI();
        }
        lastFireTimeExact = now;
        lastFireTime = time().time;
        if (currentAmmo > 0) return;
    }
    StartCoroutine(Reload());
}

// --- Reloading -----------------------------------------------------------------------------

Routine ThirdPersonCharacterController::Reload() {
    if (isReloading) co_return;
    // The sequence runs as a routine of its own so that a cancel can stop exactly it.
    reloadCoroutine = StartCoroutine(ReloadSequence());
}

Routine ThirdPersonCharacterController::ReloadSequence() {
    isReloading = true;
    if (reloadButton) reloadButton->interactable = false;

    if (GameObject* grip = FindWithTag("GripLeft")) reloadObject = grip->transform();
    if (reloadObject) {
        // One grip movement at a time: an earlier one may still be on its way back.
        if (gripCoroutine) StopCoroutine(gripCoroutine);
        reloadOriginalPos = reloadObject->localPosition();
        gripCoroutine = StartCoroutine(MoveReloadObject());
    }

    Debug::Log("🔄 Reloading...");
    ShowReloadingUI(true);

    if (reloadSound && reloadAudioSource) {
        reloadAudioSource->clip = reloadSound;
        // Stretched so the sound lasts exactly the reload.
        reloadAudioSource->pitch = reloadSound->length / reloadTime;
        reloadAudioSource->Play();
    }

    co_await Seconds{reloadTime};

    currentAmmo = maxAmmo;
    UpdateAmmoUI();
    ShowReloadingUI(false);
    isReloading = false;
    if (reloadButton) reloadButton->interactable = true;
    reloadCoroutine = {};
    Debug::Log("✅ Reload complete!");
}

Routine ThirdPersonCharacterController::MoveReloadObject() {
    const Vector3 down(reloadOriginalPos.x, downY, reloadOriginalPos.z);
    float t = 0;
    do {
        if (reloadObject) reloadObject->SetLocalPosition(Vector3::Lerp(reloadOriginalPos, down, Mathf::Clamp01(t)));
        t += time().deltaTime / moveTime;
        co_await NextFrame{};
    } while (t < 1);
    if (reloadObject) reloadObject->SetLocalPosition(down);

    t = 0;
    do {
        if (reloadObject) reloadObject->SetLocalPosition(Vector3::Lerp(down, reloadOriginalPos, Mathf::Clamp01(t)));
        t += time().deltaTime / moveTime;
        co_await NextFrame{};
    } while (t < 1);
    if (reloadObject) reloadObject->SetLocalPosition(reloadOriginalPos);
}

void ThirdPersonCharacterController::ShowReloadingUI(bool reloading) {
    if (ammoText) ammoText->gameObject()->SetActive(!reloading);
    if (reloadingUI) reloadingUI->SetActive(reloading);
    if (reloadingUI2) reloadingUI2->SetActive(reloading);
}

void ThirdPersonCharacterController::ManualReload() {
    if (isReloading || currentAmmo >= maxAmmo) return;
    if (reloadButton) reloadButton->interactable = false;
    StartCoroutine(Reload());
}

// A cancel stops the reload, its grip movement and the fire routine only: a grenade being
// thrown, cooling down or in flight carries on.
void ThirdPersonCharacterController::StopReloadRoutines() {
    if (reloadCoroutine) StopCoroutine(reloadCoroutine);
    if (gripCoroutine) StopCoroutine(gripCoroutine);
    reloadCoroutine = {};
    gripCoroutine = {};
    StopFiring();
}

void ThirdPersonCharacterController::RestoreGrip() {
    if (leftArmIK) leftArmIK->weight = 1;
    if (reloadObject) reloadObject->SetLocalPosition(reloadOriginalPos);
}

void ThirdPersonCharacterController::ForceCancelReload() {
    if (!isReloading) return;
    StopReloadRoutines();
    RestoreGrip();
    if (animator) {
        animator->SetBool("IsGrenade", false);
        animator->SetBool("IsRunning", false);
        animator->SetBool("IsIdle", true);
    }
    isReloading = false;
    ShowReloadingUI(false);
    if (reloadAudioSource) reloadAudioSource->Stop();
}

void ThirdPersonCharacterController::FullyCancelReload() {
    StopReloadRoutines();
    isReloading = false;
    currentAmmo = maxAmmo;
    ShowReloadingUI(false);
    if (reloadButton) reloadButton->interactable = true;
    if (reloadAudioSource) reloadAudioSource->Stop();
    RestoreGrip();
    UpdateAmmoUI();
}

void ThirdPersonCharacterController::UpdateAmmoUI() {
    if (ammoText) ammoText->text = std::to_string(currentAmmo) + "/" + std::to_string(maxAmmo);
}

void ThirdPersonCharacterController::UpdateReloadSlider() {
    if (reloadSlider && maxAmmo > 0)
        reloadSlider->SetValue(static_cast<float>(currentAmmo) / static_cast<float>(maxAmmo));
}

// --- Grenades ------------------------------------------------------------------------------

void ThirdPersonCharacterController::UpdateGrenadeUI() {
    if (PlayerDead()) return;
    if (grenadeCountText) grenadeCountText->text = std::to_string(grenadeCount);
    if (grenadeButton) grenadeButton->interactable = grenadeCount > 0 && canThrowGrenade;
}

void ThirdPersonCharacterController::SaveGrenade() {
    EncryptedPlayerPrefs::SetInt(GRENADE_KEY, grenadeCount);
    EncryptedPlayerPrefs::Save();
}

void ThirdPersonCharacterController::ThrowGrenade() {
    if (PlayerDead() || !canThrowGrenade || grenadeCount <= 0) return;
    if (leftArmIK) leftArmIK->weight = 0;
    if (grenadePull) grenadePull->Play();
    grenadeCount -= 1;
    SaveGrenade();
    UpdateGrenadeUI();
    if (animator) animator->SetBool("IsGrenade", true);
    StartCoroutine(ThrowGrenadeWithDelay());
    StartCoroutine(GrenadeThrowCooldown(kGrenadeCooldown));
}

Routine ThirdPersonCharacterController::GrenadeThrowCooldown(float cooldownTime) {
    canThrowGrenade = false;
    if (grenadeButton) grenadeButton->interactable = false;
    co_await Seconds{cooldownTime};
    canThrowGrenade = true;
    UpdateGrenadeUI();
}

Routine ThirdPersonCharacterController::ThrowGrenadeWithDelay() {
    co_await Seconds{kGrenadeRelease};
    if (animator) animator->SetBool("IsGrenade", false);
    if (leftArmIK) leftArmIK->weight = 1;
    if (!grenadePrefab || !grenadeSpawnPoint) co_return;

    GameObject* grenade =
        Instantiate(grenadePrefab.get(), grenadeSpawnPoint->position(), grenadeSpawnPoint->rotation());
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
    if (animator) animator->SetBool("IsGrenade", false);
}

Routine ThirdPersonCharacterController::ExplodeAfterDelay(Ref<GameObject> grenade, float delay) {
    co_await Seconds{delay};
    if (!grenade) co_return;  // removed by the night's clean-up before it went off
    const Vector3 centre = grenade->transform()->position();

    GameObject* effect = explosionEffect ? Instantiate(explosionEffect.get(), centre, Quaternion::identity()) : nullptr;
    PlayExplosionSound(centre);
    DamageZombiesAround(centre);

    if (effect) Destroy(effect, kExplosionEffectLifetime);
    Destroy(grenade.get());
}

void ThirdPersonCharacterController::PlayExplosionSound(const Vector3& position) {
    if (!explosionSound) return;
    GameObject* temp = world().CreateGameObject("TempAudio");
    temp->transform()->SetPosition(position);
    AudioSource* source = temp->AddComponent<AudioSource>();
    source->clip = explosionSound;
    source->spatialBlend = 1;
    source->volume = 1;
    source->minDistance = kExplosionMinDistance;
    source->maxDistance = kExplosionMaxDistance;
    source->rolloffMode = AudioRolloffMode::Logarithmic;
    source->Play();
    Destroy(temp, explosionSound->length);
}

void ThirdPersonCharacterController::DamageZombiesAround(const Vector3& centre) {
    // Every collider of a zombie's own object that reaches into the blast counts once; the
    // damage falls off with the distance to the zombie itself.
    for (Collider* hit : Physics::OverlapSphere(world(), centre, kExplosionRadius)) {
        Zombie1Script* zombie = hit->GetComponent<Zombie1Script>();
        if (!zombie) continue;
        const float d = Vector3::Distance(centre, zombie->transform()->position());
        const float t = Mathf::Clamp01(1.0f - d / kExplosionRadius);
        zombie->TakeDamage(Mathf::RoundToInt(kExplosionMinDamage + (kExplosionMaxDamage - kExplosionMinDamage) * t));
    }
}

// --- Pickup effects ------------------------------------------------------------------------

void ThirdPersonCharacterController::ApplySpeedBoost(float amount, float duration) {
    if (PlayerDead()) return;
    // A boost during a boost extends it; the bonus itself does not stack.
    temporarySpeedBonus = amount;
    movementSpeed = baseSpeed * skillSpeedMultiplier + amount;
    speedBoostEndTime = std::max(time().time, speedBoostEndTime) + duration;
    if (speedIcon) speedIcon->SetActive(true);
}

void ThirdPersonCharacterController::HandleLootMagnet() {
    if (!lootMagnetActive) {
        if (lootMagnetVisual && lootMagnetVisual->activeSelf()) lootMagnetVisual->SetActive(false);
        return;
    }
    if (lootMagnetVisual && !lootMagnetVisual->activeSelf()) lootMagnetVisual->SetActive(true);
    if (time().time >= lootMagnetEndTime) {
        lootMagnetActive = false;
        if (lootMagnetVisual) lootMagnetVisual->SetActive(false);
        return;
    }
    for (Collider* hit : Physics::OverlapSphere(world(), transform()->position(), lootMagnetRadius)) {
        PrefabTriggerScript* pickup = hit->GetComponent<PrefabTriggerScript>();
        if (pickup && !pickup->beingCollected()) pickup->StartAutoCollect(transform());
    }
}

void ThirdPersonCharacterController::UpdateInfiniteAmmo() {
    if (!isInfiniteAmmo) return;
    const bool ending = time().time >= infiniteAmmoEndTime;
    if (ending) {
        isInfiniteAmmo = false;
        isReloading = false;
        maxAmmo = savedMaxAmmo;
        currentAmmo = savedMaxAmmo;
        UpdateAmmoUI();
        Debug::Log("🔻 Sınırsız mermi bitti!");
    }
    for (const Ref<GameObject>& object : infiniteAmmoActiveObjects)
        if (object) object->SetActive(!ending);
    if (infiniteAmmoInverseObject) infiniteAmmoInverseObject->SetActive(ending);
}
