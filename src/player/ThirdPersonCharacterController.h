#pragma once
// The player: turns the two on-screen joysticks into walking and turning, keeps the player on
// the ground, drives the run and idle animations and decides whether the player aims by hand
// or is aimed automatically. It also carries the gun (automatic aiming at the nearest zombie,
// continuous fire, the magazine and the reload), the grenades, and the timed effects of three
// pickups (speed boost, loot magnet, unlimited ammunition).
//
// Aiming mode: autoMode = userPrefAutoMode OR NOT isNight. autoMode true is manual aiming (the
// look joystick and fire button are shown); false runs automatic aiming and firing. By day the
// player always aims by hand.
//
// Frame work: Update does the steps in the order written in Update(); LateUpdate clamps the
// player onto the ground after every other frame update.
//
// Scene data: the object is tagged "Oyuncu" and carries a CharacterController, PlayerHealth and
// this component. The scene tags the muzzle points "BulletSpawn", the muzzle flash
// "PistolEfekt", the gun model (with its shot sound) "Pistol" and the left-hand grip
// "GripLeft", and sets groundMask to the ground's layers.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/sched/Routine.h"
#include "platform/util/Quaternion.h"
#include "platform/util/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Animator;
class AudioSource;
class Bullet;
class Button;
class CharacterController;
class GameObject;
class Joystick;
class ParticleSystem;
class PlayerHealth;
class Slider;
class Text;
class Transform;
class TwoBoneIKConstraint;

class ThirdPersonCharacterController : public Behaviour {
public:
    // Fixed rules of the gun, the grenades and the pickups.
    static constexpr float kStartFiringRate = 0.15f;     // s between shots set at start (the default weapon)
    static constexpr int32_t kStartMinDamage = 15;        // the default weapon's damage range, max exclusive
    static constexpr int32_t kStartMaxDamage = 30;
    static constexpr int kTargetSearchFrames = 5;         // frames between two nearest-zombie searches, minus one
    static constexpr float kMinAimDistanceSqr = 0.25f;    // closer than 0.5 units horizontally: not aimed at
    static constexpr float kMinigunSpin = -1000.0f;       // degrees per second about the barrel's x axis
    static constexpr float kGrenadeRelease = 0.4f;        // s from the press to the grenade leaving the hand
    static constexpr float kGrenadeAnimReset = 0.7f;      // s from the release to clearing the throw animation
    static constexpr float kGrenadeCooldown = 1.5f;       // s between two throws
    static constexpr float kGrenadeFuse = 1.5f;           // s from the release to the explosion
    static constexpr float kExplosionRadius = 5.0f;       // units
    static constexpr int32_t kExplosionMinDamage = 20;    // at the edge
    static constexpr int32_t kExplosionMaxDamage = 250;   // at the centre
    static constexpr float kExplosionEffectLifetime = 3.0f;  // s the explosion effect copy stays
    static constexpr float kInfiniteAmmoTime = 3.0f;      // s of one unlimited-ammunition pickup
    static constexpr int32_t kInfiniteAmmo = 99999;       // magazine shown while it runs

    float movementSpeed = 5;          // units/s, walking speed = baseSpeed x skillSpeedMultiplier + temporarySpeedBonus; default 5
    float baseSpeed = 5;              // units/s without skill or boost; copied from movementSpeed at start
    float skillSpeedMultiplier = 1;   // factor of the movement-speed skill, 1..1.5; default 1
    float temporarySpeedBonus = 0;    // units/s added by a running speed boost; default 0
    float rotationSpeed = 360;        // degrees/s toward the walking direction or the look joystick; default 360
    bool autoMode = false;            // true: manual aiming; false: automatic aiming runs; the scene's value seeds userPrefAutoMode
    bool userPrefAutoMode = false;    // true: the player prefers manual aiming (automatic fire off)
    Ref<GameObject> manualLookJoystickUI;  // the look joystick's on-screen element, shown in manual aiming
    Ref<GameObject> manualFireButtonUI;    // the fire button's on-screen element, shown in manual aiming
    Ref<Joystick> movementJoystick;   // walking input
    Ref<Joystick> lookJoystick;       // look input in manual aiming
    Ref<Animator> animator;           // the player's animations
    Ref<CharacterController> controller;  // the mover on this object, taken at start
    Vector3 moveDirection;            // this frame's walking direction: unit length or zero, y = 0
    std::string dieAnimator;          // animation controller asset swapped in at death
    Ref<GameObject> bulletPrefab;     // the bullet template
    std::vector<Ref<Transform>> bulletSpawns;  // muzzle points; rebuilt at start from "BulletSpawn"
    Ref<ParticleSystem> atesParticle; // muzzle flash; found at start on "PistolEfekt"
    Ref<AudioSource> gunSound;        // shot sound; found at start on "Pistol"
    Ref<TwoBoneIKConstraint> leftArmIK;  // left arm on the weapon; weight 0 during a grenade throw
    Ref<Slider> reloadSlider;         // ammunition fraction
    Ref<Button> reloadButton;         // manual reload; may be absent
    Ref<Text> ammoText;               // "cartridges/magazine"
    Ref<GameObject> reloadingUI;      // shown while reloading; may be absent
    Ref<GameObject> reloadingUI2;     // shown while reloading
    float lastFireTime = 0;           // game time of the last shot, s
    float firingRate = 0.05f;         // s, least interval between shots; 0.15 from start; > 0
    Ref<Bullet> bulletScript;         // the bullet template's component: its damage range is the equipped weapon's
    Ref<GameObject> grenadePrefab;    // the grenade template
    Ref<Transform> grenadeSpawnPoint; // where grenades appear
    float grenadeThrowForce = 20;     // impulse along the facing (half of it upward); default 20
    Ref<GameObject> explosionEffect;  // explosion visual template
    Ref<AudioSource> grenadePull;     // pin-pull sound
    AudioClipPtr explosionSound;      // explosion sound; none is silent
    Ref<Button> grenadeButton;        // throw control
    Ref<Text> grenadeCountText;       // grenades in stock
    int32_t grenadeCount = 0;         // grenades in stock; the scene's value is the default of "PLAYER_GRENADE"

private:
    bool canThrowGrenade = true;      // false during the throw cooldown
    float speedBoostEndTime = 0;      // game time the running speed boost ends, s
    RoutineHandle firingCoroutine;    // the continuous-fire routine, or none
    float gravity = -9.81f;           // units/s², fall acceleration
    Vector3 verticalVelocity;         // units/s; only y is used

public:
    Ref<GameObject> speedIcon;        // shown during a speed boost
    Ref<GameObject> defGunn;          // the default gun model, shown at start
    int32_t maxAmmo = 30;             // magazine size; default 30, > 0
    int32_t currentAmmo = 30;         // cartridges in the magazine, 0..maxAmmo; maxAmmo at start
    float reloadTime = 2.5f;          // s of one reload = defaultReloadTime / reloadSpeedMultiplier; default 2.5
    bool isReloading = false;         // a reload is running
    AudioClipPtr reloadSound;         // reload sound, stretched to the reload's length
    Ref<AudioSource> reloadAudioSource;  // plays reloadSound
    Ref<Transform> reloadObject;      // the left-hand grip moved during a reload ("GripLeft")
    float downY = -1;                 // local height the grip moves to during a reload; default -1
    float moveTime = 1;               // s of each half of the grip movement; default 1, > 0
    Vector3 reloadOriginalPos;        // the grip's local rest position
    float defaultReloadTime = 2.5f;   // s, the weapon's reload time before the skill factor; default 2.5
    float reloadSpeedMultiplier = 1;  // factor of the reload-speed skill, 1..1.5; default 1
    float autoDetectionRadius = 15;   // units, reach of automatic aiming (exclusive); default 15
    float autoRotationSpeed = 240;    // degrees/s toward the automatic target; default 240
    float autoFireAngleThreshold = 10;  // degrees; firing starts below this facing error; default 10

private:
    Ref<Transform> autoTarget;        // current automatic target, or none

public:
    bool isInfiniteAmmo = false;      // unlimited ammunition is running
    float infiniteAmmoEndTime = 0;    // game time it ends, s
    int32_t savedMaxAmmo = 0;         // magazine size kept while it runs
    std::vector<Ref<GameObject>> infiniteAmmoActiveObjects;  // shown while it runs
    Ref<GameObject> infiniteAmmoInverseObject;  // hidden while it runs
    int groundMask = 0;               // layer mask of the ground for the ground clamp
    static constexpr std::string_view GRENADE_KEY = "PLAYER_GRENADE";  // key of the grenade stock
    bool lootMagnetActive = false;    // the loot magnet is running
    float lootMagnetRadius = 6;       // units, its pull radius; default 6
    float lootMagnetEndTime = 0;      // game time it ends, s
    Ref<GameObject> lootMagnetVisual; // shown while the magnet runs
    bool MiniGunDonsun = false;       // the continuous-fire routine is wanted; spins Minigun
    Ref<Transform> Minigun;           // the barrel that spins while firing

private:
    int32_t frameCheckCounter = 0;    // frames left before the next nearest-zombie search

public:
    bool isNight = false;             // written by the day and night cycle: true from night start to day start

    // Engine hooks.
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Aiming mode.
    void RefreshAutoMode();
    void UpdateReloadButtonVisibility();
    void RecalculateMovementSpeed();

    // The gun.
    void StartFiring();
    void StopFiring();
    void Fire();
    // The reload; started as a routine (StartCoroutine(Reload())). A second one while a reload
    // runs ends at once.
    Routine Reload();
    void ManualReload();
    // Aborts a running reload without refilling; grenades in flight and cooling down go on.
    void ForceCancelReload();
    // Aborts any reload and refills the magazine (a weapon change).
    void FullyCancelReload();
    void UpdateAmmoUI();
    void UpdateReloadSlider();
    // The day begins: the automatic target is dropped.
    void ClearAutoTarget() { autoTarget = nullptr; }

    // Grenades.
    void ThrowGrenade();
    Routine ExplodeAfterDelay(Ref<GameObject> grenade, float delay);
    void UpdateGrenadeUI();
    void SaveGrenade();

    // Pickups.
    void ApplySpeedBoost(float amount, float duration);

    // Read-outs of private state, for the HUD and tests.
    Transform* currentAutoTarget() const { return autoTarget.get(); }
    bool grenadeReady() const { return canThrowGrenade; }
    float speedBoostEnd() const { return speedBoostEndTime; }
    Vector3 currentVerticalVelocity() const { return verticalVelocity; }
    bool firing() const { return static_cast<bool>(firingCoroutine); }

private:
    static constexpr double kFireTimeTolerance = 1e-6;  // s; a shot due "now" may land a hair early

    bool PlayerDead() const;
    void LoadMovementSpeedFromSkills();
    void LoadReloadSpeedFromSkills();
    static float SkillFactor(int level);

    // Frame steps.
    void ShowManualControls();
    void ReadMovementInput();
    void UpdateReloadButtonState();
    void ApplyGravity();
    void ExpireSpeedBoost();
    void Move();
    void ApplyManualLook();
    void SpinMinigun();
    void UpdateAnimation();
    void ResetAnimatorBools();
    // Every animator flag the controller sets goes through here.
    void SetAnimatorFlag(std::string_view flag, bool value);
    void UpdateInfiniteAmmo();
    void ForceGroundClamp();

    // Turning.
    void TurnTowards(const Quaternion& targetRotation, float maxDegrees);
    void RotateTowardsMovementDirection();

    // Automatic aiming.
    void AutoAimAndFire();
    void FindClosestZombie();
    Transform* GetClosestZombie() const;
    bool RotateTowardsAutoTarget();

    // The gun.
    Routine FireContinuously();
    Routine ReloadSequence();
    Routine MoveReloadObject();
    void StopReloadRoutines();
    void RestoreGrip();
    void ShowReloadingUI(bool reloading);

    // Grenades.
    Routine ThrowGrenadeWithDelay();
    Routine ResetGrenadeAnimation();
    Routine GrenadeThrowCooldown(float cooldownTime);
    void PlayExplosionSound(const Vector3& position);
    void DamageZombiesAround(const Vector3& centre);

    // Pickups.
    void HandleLootMagnet();

    double lastFireTimeExact = 0;     // lastFireTime at full precision, for the rate limit
    RoutineHandle reloadCoroutine;    // the running reload sequence, or none
    RoutineHandle gripCoroutine;      // the running grip movement, or none
    mutable Ref<PlayerHealth> health_;  // this object's health, looked up once it is there
};
