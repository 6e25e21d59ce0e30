#pragma once
// The one behaviour every zombie kind runs. Each frame it decides what the zombie does: hunt
// the player over the navigation mesh, turn on a barricade or turret it passes close by and
// hit it until it breaks, or stand and hit the player; once the player is dead every zombie
// runs away. It is also the zombie's receiving side: level scaling at start, the hit shine,
// the small knockback away from the player, and death with its rewards, kill count, drop and
// report to the wave spawner.
//
// Everything that hurts a zombie calls TakeDamage:
//   zombie->TakeDamage(200, KillSource::Mine);
//
// Scene data a zombie template provides: the player's transform as `target`, a
// NavMeshAgent, an Animator with the bools "IsRunning", "IsAttacking", "IsDeath", "IsIdle",
// an AudioSource, at least one attack sound, a CapsuleCollider (disabled at death), a
// trigger volume that notices the player's collider (tagged "Oyuncu"), and the managers.
#include "common/RegisteredZombie.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/sched/Routine.h"
#include "platform/util/Vector3.h"
#include "zombies/DropItem.h"

#include <cstdint>
#include <string_view>
#include <vector>

class Animation;
class Animator;
class AudioSource;
class AutoTurret;
class Barikat;
class MoneyManager;
class NavMeshAgent;
class ScoreManager;
class SkinnedMeshRenderer;
class Transform;

class Zombie1Script : public RegisteredZombie {
public:
    static constexpr float kFleeSpeed = 2.6f;          // m/s of a fleeing zombie
    static constexpr float kFleeDistance = 50.0f;      // m beyond itself a fleeing zombie heads for
    static constexpr float kNavUpdateInterval = 0.2f;  // s between two destination updates
    static constexpr float kSearchInterval = 0.25f;    // s between two searches for one kind of defence
    static constexpr float kSearchReach = 1.5f;        // defence search radius, in attackDistance
    static constexpr float kFineAvoidanceReach = 12.0f;   // m from the player within which zombies steer round each other finely
    static constexpr float kCoarseAvoidanceReach = 30.0f; // m beyond which they only keep from overlapping
    static constexpr float kHitRetryDelay = 0.5f;      // s a waiting first hit waits again while the player is invincible
    static constexpr float kMovingSpeed = 0.05f;       // m/s above which a zombie counts as walking off its attack
    static constexpr float kDeathHeight = 575.2f;      // world height the body sinks to
    static constexpr float kSinkTime = 2.5f;           // s the body takes to sink
    static constexpr float kBodyLifetime = 4.0f;       // s from death to removal

    int32_t health = 100;                       // hit points; scaled by the level at start; <= 0 is dead
    Ref<Transform> target;                      // the player; every distance to the player is measured to it
    float nextCheckTime = 0;                    // game time of the next barricade search allowed
    Ref<NavMeshAgent> agent;                    // own navigation agent, taken at start
    Ref<Animator> animator;                     // own animation controller, taken at start
    bool isDead = false;                        // set once, at death
    bool isAttacking = false;                   // an attack on the player, a barricade or a turret is on
    float overallDropChance = 40;               // percent chance that a death drops anything, 0..100; default 40
    std::vector<DropItem> dropItems;            // the drop table; empty drops nothing
    Ref<Animation> DamageRed;                   // red flash shown to the player; its default clip plays on every hit
    std::vector<AudioClipPtr> attackSounds;     // attack sounds, one drawn per attack; at least one expected
    Ref<AudioSource> audioSource;               // own audio source, taken at start
    std::vector<AudioClipPtr> deathSounds;      // one drawn at death, if any
    float attackDistance = 2;                   // m, reach of every attack (equality is in reach); default 2, > 0
    Ref<ScoreManager> scoreManager;             // credited with the score reward at death
    Ref<MoneyManager> moneyManager;             // credited with the money reward at death
    int32_t minScore = 500;                     // score reward range, both ends included; default 500..1000
    int32_t maxScore = 1000;
    int32_t minMoney = 20;                      // money reward range, both ends included; default 20..50
    int32_t maxMoney = 50;
    int32_t minDamage = 2;                      // damage of one hit, both ends included; scaled at start; default 2..8
    int32_t maxDamage = 8;
    Ref<Barikat> currentBarikat;                // the barricade it is locked onto, if any
    using RegisteredZombie::playerInvincible;   // the player's invincibility runs: hits on the player are held
    Ref<AutoTurret> currentTurret;              // the turret it is locked onto, if any
    float hitShineRange = 1;                    // shine range right after a hit; default 1
    float baseShineRange = 0.15f;               // shine range at rest; default 0.15
    float hitHold = 0.03f;                      // s the full shine holds; default 0.03, >= 0
    float returnTime = 0.12f;                   // s the shine takes back to rest; default 0.12, >= 0
    std::vector<Ref<SkinnedMeshRenderer>> renderers;  // every skinned renderer at or below the object, taken at start
    MaterialPropertyBlock mpb;                  // reused buffer for the shine overrides
    int shnRangeID = 0;                         // id of "_ShnRange", taken at start
    RoutineHandle shineCo;                      // the running shine, if any
    float hitShineIntensity = 0.75f;            // shine intensity right after a hit; default 0.75
    float baseShineIntensity = 0.3f;            // shine intensity at rest; default 0.3
    int shnIntensityID = 0;                     // id of "_ShnIntense", taken at start
    float knockbackDistance = 0.06f;            // m of one push away from the player; default 0.06
    float knockbackTime = 0.08f;                // s one push takes; default 0.08, >= 0
    float knockbackCooldown = 0.1f;             // s between two pushes at least; default 0.1
    float lastKnockbackTime = 0;                // game time of the last push attempt
    static constexpr std::string_view ZOMBIES_KILLED_KEY = "ZOMBIES_KILLED";  // scrambled kill count of the run
    using RegisteredZombie::playerDead;         // class-wide: the player is dead and every zombie flees
    bool playerInRange = false;                 // the player's collider is inside the trigger volume
    float nextNavUpdate = 0;                    // game time of the next destination update allowed
    int planPhase = -1;                         // zombies enabled before this one when it first was; -1 until then
    float nextTurretCheckTime = 0;              // game time of the next turret search allowed
    int defenceLayers = ~0;                     // layer mask the barricade and turret searches look in; default all
    using RegisteredZombie::totalZombiesKilled;  // class-wide kill count of the run, mirrored in ZOMBIES_KILLED
    KillSource killedBy = KillSource::Other;    // what dealt the killing hit; set at death

    int CurrentHealth() const override { return health; }
    bool IsDead() const override { return isDead; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // One hit of `damage` points by `source`; ignored once dead. The killing hit's source is
    // credited with the kill.
    void TakeDamage(int32_t damage, KillSource source) override;
    using RegisteredZombie::TakeDamage;
    // The death sequence; runs once.
    void Die();

private:
    // Death: whether the player's run has ended (nothing may credit it then), and the reward.
    bool RunIsOver() const;
    void CreditKill();

    // Frame decision.
    void Flee();
    bool ConsiderDefences(float playerDistance);
    void MoveTowardsTarget(const Vector3& pos);
    void ChooseAvoidance(float playerDistance);
    float FirstWait(float interval) const;
    void FaceTarget(const Transform& targetTransform);
    bool PlayerInReach() const;
    void HaltAgent();
    void ResumeAgent();
    // Every animator flag the zombie sets goes through these two.
    void SetAnimation(bool running, bool attacking);
    void SetAnimatorFlag(std::string_view flag, bool value);

    // Attacks.
    void AttackTarget();
    void DealDamageWithDelay();
    void DealDamage();
    void HitPlayer();
    void StopAttack();
    void PlayRandomAttackSound();
    void AttackBarikat();
    Routine AttackBarikatRoutine();
    void AttackTurret();
    Routine AttackTurretRoutine(Ref<AutoTurret> turret);
    Barikat* FindClosestBarikat();
    AutoTurret* FindClosestTurret();
    template <class T>
    T* FindClosestTagged(float& nextAllowed, std::string_view tag);

    // Damage, shine, knockback, death.
    void CheckLimits();
    void ApplyLevelScaling();
    void TriggerHitEffect();
    Routine ShineRoutine();
    void WriteShine(float range, float intensity);
    void ResetShine();
    Routine ResetShineAfterDelay();
    void TryKnockback();
    Routine KnockbackRoutine(Vector3 targetPos);
    void TryDropItem();
    Routine MoveYToTarget(float targetY, float duration);
    void PlayRandomDeathSound();
};
