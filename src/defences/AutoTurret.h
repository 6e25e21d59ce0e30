#pragma once
// A placed turret: it picks the nearest living zombie within its range, swings its gun
// towards it at a limited turning speed (flat; the muzzle tilts by itself) and fires a
// bullet every fireRate seconds while the gun points close enough. With no target it sweeps
// slowly about the vertical axis and looks again every scanInterval. Zombies find it by the
// tag "Turret" and hit it through TakeDamage; when its health runs out it leaves its wreck
// and removes its entry from the save file.
//
// One component for every turret kind; the kinds differ only in their templates' values.
#include "common/KillSource.h"
#include "economy/PlacedObjectId.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/context/ClassWide.h"

#include <cstdint>

class AudioSource;
class ParticleSystem;
class Slider;
class RegisteredZombie;
class Transform;

class AutoTurret : public Behaviour, public PlacedObjectId {
public:
    static constexpr float kUnderPivotSqr = 0.0001f;  // squared flat distance below which a target stands under the pivot

    int32_t health = 150;                    // hit points; default 150; <= 0 is destroyed
    Ref<Slider> healthSlider;                // optional health bar
    Ref<Transform> gunPivot;                 // the part that turns towards the target
    Ref<Transform> firePoint;                // muzzle; bullets start here with its rotation
    Ref<GameObject> bulletPrefab;            // the bullet fired (a Bullet takes the damage range)
    Ref<ParticleSystem> muzzleFlash;         // optional, played per shot
    Ref<AudioSource> fireSound;              // optional, its own clip played once per shot
    float fireRate = 0.5f;                   // s between shots at least; default 0.5
    float detectionRadius = 15;              // units for finding and keeping a target; default 15
    float rotationSpeedDegPerSec = 240;      // degrees per second the gun turns; default 240
    float aimAngleThreshold = 6;             // degrees from the aim rotation within which it fires; default 6
    int32_t minDamage = 15;                  // damage range handed to each bullet; default 15..30
    int32_t maxDamage = 30;
    KillSource killSource = KillSource::Other;  // its kind, credited with its bullets' kills; from the template
    float aimHeightOffset = 1.2f;            // units above the zombie's position the muzzle aims at; default 1.2
    float modelForwardOffsetY = -93;         // degrees of yaw added so the gun model's front faces the target; default -93
    float idleRotationSpeed = 30;            // degrees per second of the sweep without target; default 30
    float scanInterval = 0.25f;              // s between searches while there is no target; default 0.25
    Ref<Transform> currentTarget;            // the target's transform, if any
    Ref<RegisteredZombie> currentZombie;     // the target's zombie, if any
    Ref<ParticleSystem> damageEffect;        // optional, played on every hit
    Ref<GameObject> destroyedTurretPrefab;   // optional wreck template left where it stood
    AudioClipPtr destroySound;               // optional, played once at destruction through audioSource
    Ref<AudioSource> audioSource;            // own audio source, taken at start
    // uniqueID (from PlacedObjectId): the save entry; empty for a turret placed by hand.
    bool isDestroyed = false;                // set once, at destruction

    // Class-wide: turrets awake in any scene. While there are none, zombies skip the search.
    struct AwakeCountTag;
    static constexpr ClassWide<int, AwakeCountTag> awakeCount{0};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // One hit of `damage` points; ignored once destroyed.
    void TakeDamage(int32_t damage);

private:
    void ClearTarget();
    void FindClosestZombie();
    void IdleRotate();
    bool RotateTowardsTarget();
    void Fire();
    void DestroyTurret();
    bool TargetAlive() const;

    int32_t maxHealth = 0;    // health when the turret started
    float nextScanTime = 0;   // game time of the next search allowed
    float lastFireTime = 0;   // game time of the last shot
};
