/*
 * Runs the player's frame as a chain of small steps that pass results through shared fields. Input
 * becomes moveDirection, which Move turns into displacement and UpdateAnimation into a run flag.
 * Walking speed is derived from baseSpeed, the skill factor and a temporary bonus, so boosts can
 * come and go without losing the base. Timed effects store an end time in game seconds and are
 * checked against the clock each frame rather than by routines. Start fixes the base values first,
 * because the skill, ammunition and aiming setup read them.
 */
#include "player/ThirdPersonCharacterController.h"

// Start, the frame, walking and turning, and the pickup effects. Automatic aiming and the
// gun live in ThirdPersonCharacterControllerAiming.cpp, the reload in ...Reloading.cpp and
// the grenades in ...Grenades.cpp.

#include "common/SceneNames.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "platform/log/Debug.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/util/FieldLimits.h"
#include "player/Bullet.h"
#include "player/PlayerHealth.h"
#include "player/PrefabTriggerScript.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {
constexpr float kMoveEpsilon = 0.00001f;        // shorter joystick input is no input
constexpr float kLookDeadZone = 0.1f;           // look joystick deflection that turns the player
constexpr float kMinTurnInputSqr = 0.1f;        // walking directions this short do not turn the player
constexpr float kAnimThreshold = 0.1f;          // local walking component that picks a run animation
constexpr float kGroundedFall = -1.0f;          // units/s pressing a grounded player onto the ground
constexpr float kClampRayLift = 1.0f;           // the ground ray starts this far above the player
constexpr float kClampRayLength = 3.0f;         // and reaches this far down

// A float as the shortest text that reads back as the same value ("1.3", "1.6666666").
std::string FloatText(float v) {
    // to_chars writes no terminating zero, so the string is built from the written range; 32
    // characters hold the shortest form of any float.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}
}  // namespace

// --- Start ---------------------------------------------------------------------------------

// The settings (SettingsManager) apply the stored automatic-fire preference in their own
// start; the scene creates them after the player so that start runs after this one.
void ThirdPersonCharacterController::Start() {
    // Tunables, once, against the limits the header states.
    maxAmmo = FieldLimits::AtLeast("ThirdPersonCharacterController", "maxAmmo", maxAmmo, 1);
    moveTime = FieldLimits::AtLeast("ThirdPersonCharacterController", "moveTime", moveTime, FieldLimits::kPositiveTime);
    controller = GetComponent<CharacterController>();
    // Must come before the skill is loaded: the load multiplies baseSpeed and overwrites
    // movementSpeed, so a later copy would count the skill twice.
    baseSpeed = movementSpeed;
    LoadMovementSpeedFromSkills();
    LoadReloadSpeedFromSkills();

    // The scene's grenade count is used only while no stock has been stored.
    grenadeCount = EncryptedPlayerPrefs::GetInt(GRENADE_KEY, grenadeCount);
    UpdateGrenadeUI();

    // Must precede RefreshAutoMode, which overwrites autoMode. By day that call makes it true, and
    // copying afterwards would turn a scene value of false into a manual-aiming preference.
    userPrefAutoMode = autoMode;
    UpdateReloadButtonVisibility();
    RefreshAutoMode();

    if (defGunn) defGunn->SetActive(true);

    // Cleared first so that muzzle points entered in the scene are not listed twice beside the
    // tagged ones.
    bulletSpawns.clear();
    for (GameObject* spawn : FindGameObjectsWithTag(SceneNames::BulletSpawnTag)) bulletSpawns.emplace_back(spawn->transform());
    if (GameObject* flash = FindWithTag(SceneNames::MuzzleFlashTag)) atesParticle = flash->GetComponent<ParticleSystem>();
    if (GameObject* pistol = FindWithTag(SceneNames::GunTag)) gunSound = pistol->GetComponent<AudioSource>();

    // Filled only after maxAmmo has been raised to its minimum, so the magazine starts exactly
    // full.
    currentAmmo = maxAmmo;
    UpdateAmmoUI();

    firingRate = kStartFiringRate;
    if (bulletScript) {
        bulletScript->MinHasar = kStartMinDamage;
        bulletScript->MaxHasar = kStartMaxDamage;
    }

    // The rest position is taken once, before any reload has moved the grip.
    if (reloadObject) reloadOriginalPos = reloadObject->localPosition();
}

float ThirdPersonCharacterController::SkillFactor(int level) {
    // Anything past the tree's five steps counts as no skill.
    constexpr float kFactors[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    // Level 1 gives 1.1 and level 5 gives 1.5; level 0 or 6 gives 1.0. The range test also keeps
    // the array index valid.
    return level >= 1 && level <= 5 ? kFactors[level - 1] : 1.0f;
}

void ThirdPersonCharacterController::LoadMovementSpeedFromSkills() {
    const int level = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SkillRowLevelKey(0), 0);
    // Without the skill the multiplier and the scene's walking speed stay as they are.
    if (level < 1) return;
    const float factor = SkillFactor(level);
    skillSpeedMultiplier = factor;
    // With a base of 5, level 2 and no boost this is 1.2 x 5 + 0 = 6 units/s.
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
    // A faster reload means less time, so the factor divides: 2.5 s at level 5 becomes 2.5 / 1.5,
    // about 1.67 s. Starting from defaultReloadTime keeps repeated loads from compounding.
    reloadTime = defaultReloadTime / factor;
    Debug::Log("[ReloadSpeed] Loaded from skill → x" + FloatText(factor) + " | reloadTime=" + FloatText(reloadTime));
}

// --- Aiming mode ---------------------------------------------------------------------------

void ThirdPersonCharacterController::RefreshAutoMode() { autoMode = userPrefAutoMode || !isNight; }

void ThirdPersonCharacterController::UpdateReloadButtonVisibility() {
    // Uses the rule behind autoMode but reads its two inputs directly, so the result is right even
    // if autoMode has not been refreshed yet.
    if (reloadButton) reloadButton->gameObject()->SetActive(userPrefAutoMode || !isNight);
}

void ThirdPersonCharacterController::RecalculateMovementSpeed() {
    // The bonus is added after the skill factor, so the skill does not scale it: 5 x 1.2 + 3 = 9
    // units/s.
    movementSpeed = baseSpeed * skillSpeedMultiplier + temporarySpeedBonus;
}

// Asked several times a frame; the component search is a cast per component of the player.
bool ThirdPersonCharacterController::PlayerDead() const {
    // The search repeats until a PlayerHealth is found, then the result is kept. Without one the
    // player counts as alive.
    if (!health_) health_ = GetComponent<PlayerHealth>();
    return health_ && health_->isDead;
}

// --- The frame -----------------------------------------------------------------------------

void ThirdPersonCharacterController::Update() {
    // Death stops every step below, including timers and gravity; the ground clamp in LateUpdate
    // still runs.
    if (PlayerDead()) return;
    ShowManualControls();
    ReadMovementInput();
    UpdateReloadButtonState();
    HandleLootMagnet();
    ApplyGravity();
    // Gravity and boost expiry come before Move, so the displacement uses this frame's fall speed
    // and no bonus that has already run out.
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
    // The threshold also prevents a division by zero. A push of (0.3, 0.4) has length 0.5 and
    // becomes (0.6, 0.8).
    moveDirection = length > kMoveEpsilon ? input / length : Vector3::zero();
}

void ThirdPersonCharacterController::UpdateReloadButtonState() {
    if (reloadButton && !isReloading) reloadButton->interactable = currentAmmo < maxAmmo;
}

void ThirdPersonCharacterController::ApplyGravity() {
    // While grounded the fall speed is reset each frame instead of growing; the small downward
    // push keeps contact with the ground. In the air, gravity accumulates.
    if (controller && controller->isGrounded())
        verticalVelocity.y = kGroundedFall;
    else
        verticalVelocity.y += gravity * time().deltaTime;
}

void ThirdPersonCharacterController::ExpireSpeedBoost() {
    // The test for a positive bonus makes the reset run once per boost, not on every later frame.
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
    // At 360 degrees/s and 60 frames per second this allows at most 6 degrees a frame.
    TurnTowards(Quaternion::LookRotation(look, Vector3::up()), rotationSpeed * time().deltaTime);
}

void ThirdPersonCharacterController::SpinMinigun() {
    if (MiniGunDonsun && Minigun) Minigun->Rotate(Vector3::right(), kMinigunSpin * time().deltaTime, Space::Self);
}

void ThirdPersonCharacterController::ResetAnimatorBools() {
    for (std::string_view flag : {SceneNames::IsRunning, SceneNames::IsRunningBack, SceneNames::IsRunningLeft,
                                  SceneNames::IsRunningRight, SceneNames::IsIdle})
        SetAnimatorFlag(flag, false);
}

void ThirdPersonCharacterController::SetAnimatorFlag(std::string_view flag, bool value) {
    if (animator) animator->SetBool(flag, value);
}

void ThirdPersonCharacterController::UpdateAnimation() {
    if (!animator) return;
    // All movement flags are cleared first, so exactly one is true after this step.
    ResetAnimatorBools();
    // Forward and backward win over sideways, so a diagonal run plays the straight run.
    const Vector3 d = transform()->InverseTransformDirection(moveDirection);
    // The direction is relative to the player's facing, so walking one way while aiming another
    // picks the backward or sideways run.
    const std::string_view running = d.z > kAnimThreshold    ? SceneNames::IsRunning
                                     : d.z < -kAnimThreshold ? SceneNames::IsRunningBack
                                     : d.x > kAnimThreshold  ? SceneNames::IsRunningRight
                                     : d.x < -kAnimThreshold ? SceneNames::IsRunningLeft
                                                             : SceneNames::IsIdle;
    SetAnimatorFlag(running, true);
}

void ThirdPersonCharacterController::ForceGroundClamp() {
    Vector3 position = transform()->position();
    RaycastHit hit;
    // The ray covers ground from 1 unit above the player to 2 units below. With no hit the
    // position stays as Move left it.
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
    // Already facing the target; returning here avoids dividing by a zero angle below.
    if (angle == 0) {
        transform()->SetRotation(targetRotation);
        return;
    }
    // The turn is a fraction of the remaining angle: 6 degrees allowed out of 90 gives 1/15. The
    // cap at 1 prevents overshooting.
    transform()->SetRotation(Quaternion::Slerp(current, targetRotation, std::min(1.0f, maxDegrees / angle)));
}

void ThirdPersonCharacterController::RotateTowardsMovementDirection() {
    // A zero direction gives no facing to turn to, so a standing player keeps the current
    // rotation.
    if (moveDirection.sqrMagnitude() < kMinTurnInputSqr) return;
    TurnTowards(Quaternion::LookRotation(moveDirection, Vector3::up()), rotationSpeed * time().deltaTime);
}

// --- Pickup effects ------------------------------------------------------------------------

void ThirdPersonCharacterController::ApplySpeedBoost(float amount, float duration) {
    if (PlayerDead()) return;
    // A boost during a boost extends it; the bonus itself does not stack.
    temporarySpeedBonus = amount;
    movementSpeed = baseSpeed * skillSpeedMultiplier + amount;
    // Time left over is kept: at 10 s, with a boost ending at 12 s, 3 more seconds end it at 15 s.
    // An expired boost counts from now, giving 13 s.
    speedBoostEndTime = std::max(time().time, speedBoostEndTime) + duration;
    if (speedIcon) speedIcon->SetActive(true);
}

void ThirdPersonCharacterController::HandleLootMagnet() {
    if (!lootMagnetActive) {
        // The visual follows the flag, and checking activeSelf avoids switching it again every
        // frame.
        if (lootMagnetVisual && lootMagnetVisual->activeSelf()) lootMagnetVisual->SetActive(false);
        return;
    }
    if (lootMagnetVisual && !lootMagnetVisual->activeSelf()) lootMagnetVisual->SetActive(true);
    // Checked before the search, so no pickup is called on the frame the magnet ends.
    if (time().time >= lootMagnetEndTime) {
        lootMagnetActive = false;
        if (lootMagnetVisual) lootMagnetVisual->SetActive(false);
        return;
    }
    for (Collider* hit : Physics::OverlapSphere(world(), transform()->position(), lootMagnetRadius)) {
        PrefabTriggerScript* pickup = hit->GetComponent<PrefabTriggerScript>();
        // Pickups already flying are skipped, since the sphere finds them again on each frame of
        // their flight.
        if (pickup && !pickup->beingCollected()) pickup->StartAutoCollect(transform());
    }
}

void ThirdPersonCharacterController::UpdateInfiniteAmmo() {
    if (!isInfiniteAmmo) return;
    const bool ending = time().time >= infiniteAmmoEndTime;
    if (ending) {
        isInfiniteAmmo = false;
        isReloading = false;
        // Whoever starts the effect must have stored the real magazine size in savedMaxAmmo,
        // because it becomes both the size and the content here. The magazine is therefore full
        // when the effect ends.
        maxAmmo = savedMaxAmmo;
        currentAmmo = savedMaxAmmo;
        UpdateAmmoUI();
        Debug::Log("🔻 Sınırsız mermi bitti!");
    }
    // Also runs on the ending frame, which hides these objects and shows the inverse one; after
    // that the early return leaves them alone.
    for (const Ref<GameObject>& object : infiniteAmmoActiveObjects)
        if (object) object->SetActive(!ending);
    if (infiniteAmmoInverseObject) infiniteAmmoInverseObject->SetActive(ending);
}
