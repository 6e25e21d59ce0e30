#include "zombies/Zombie1Script.h"

#include "common/SceneNames.h"
#include "common/ZombieRegistry.h"
#include "defences/AutoTurret.h"
#include "defences/Barikat.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "economy/ScoreManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/util/FieldLimits.h"
#include "platform/util/Mathf.h"
#include "platform/util/Random.h"
#include "player/PlayerHealth.h"
#include "waves/ZombieSpawner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 99999;
constexpr int kHandWrittenLevels = 100;
constexpr float kMaxScaledSpeed = 15.0f;

// A whole number from lo to hi, both included, also when hi is the largest int.
int32_t RangeInclusive(int32_t lo, int32_t hi) {
    if (hi < std::numeric_limits<int32_t>::max()) return Random::Range(lo, hi + 1);
    if (lo > std::numeric_limits<int32_t>::min()) return Random::Range(lo - 1, hi) + 1;
    return Random::Range(lo, hi);
}

// value x multiplier in single precision, rounded halves to even. Far levels push the
// product past the 32-bit range; it then stays at the limit instead of wrapping round.
int32_t Scaled(int32_t value, float multiplier) {
    const float product = static_cast<float>(value) * multiplier;
    return Mathf::RoundToIntSaturated(static_cast<double>(product));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start and contacts

void Zombie1Script::OnEnable() {
    if (planPhase < 0) planPhase = static_cast<int>(ZombieRegistry::zombies.size());
    RegisteredZombie::OnEnable();
}

void Zombie1Script::Start() {
    CheckLimits();
    agent = GetComponent<NavMeshAgent>();
    animator = GetComponent<Animator>();
    audioSource = GetComponent<AudioSource>();
    ApplyLevelScaling();

    renderers.clear();
    for (SkinnedMeshRenderer* r : GetComponentsInChildren<SkinnedMeshRenderer>()) renderers.emplace_back(r);
    shnRangeID = Shader::PropertyToID("_ShnRange");
    shnIntensityID = Shader::PropertyToID("_ShnIntense");

    totalZombiesKilled = EncryptedPlayerPrefs::GetInt(ZOMBIES_KILLED_KEY, 0);

    if (!target) Debug::LogWarning("Zombie1Script on " + gameObject()->name + " has no target; it will stand still.");
}

void Zombie1Script::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(SceneNames::PlayerTag)) return;
    currentBarikat = nullptr;
    playerInRange = true;
}

void Zombie1Script::OnTriggerExit(Collider& other) {
    if (other.CompareTag(SceneNames::PlayerTag)) playerInRange = false;
}

// ---------------------------------------------------------------------------------------------
// The frame decision

void Zombie1Script::Update() {
    if (isDead) return;
    if (playerDead) {
        Flee();
        return;
    }
    if (!target) return;

    const float d = Vector3::Distance(transform()->position(), target->position());
    ChooseAvoidance(d);
    if (!playerInRange && ConsiderDefences(d)) return;

    if (d > attackDistance) {
        MoveTowardsTarget(target->position());
    } else {
        FaceTarget(*target);
        AttackTarget();
    }
}

void Zombie1Script::Flee() {
    if (agent && agent->isOnNavMesh() && target) {
        const Vector3 here = transform()->position();
        const Vector3 offset = here - target->position();
        // Running off, a zombie soon needs no more steering than any other far from the player.
        ChooseAvoidance(offset.magnitude());
        const Vector3 away = offset.normalized();
        // A zombie that stood hitting the player is still held where it stopped; once its hits
        // have given up it runs as well. One busy with a barricade or turret finishes that first.
        if (!isAttacking) agent->isStopped = false;
        agent->speed = kFleeSpeed;
        agent->SetDestination(here + away * kFleeDistance);
    }
    SetAnimation(true, false);
    SetAnimatorFlag(SceneNames::IsDeath, false);
    SetAnimatorFlag(SceneNames::IsIdle, false);
}

// The defence branch; true when it took care of this frame.
bool Zombie1Script::ConsiderDefences(float playerDistance) {
    const Vector3 here = transform()->position();
    if (currentBarikat && currentBarikat->health > 0) {
        if (playerDistance <= attackDistance) {
            // The player in reach always wins over a barricade.
            currentBarikat = nullptr;
            AttackTarget();
        } else if (Vector3::Distance(here, currentBarikat->transform()->position()) <= attackDistance) {
            FaceTarget(*currentBarikat->transform());
            AttackBarikat();
        } else {
            MoveTowardsTarget(currentBarikat->transform()->position());
        }
        return true;
    }
    if (currentTurret && currentTurret->health > 0) {
        if (Vector3::Distance(here, currentTurret->transform()->position()) <= attackDistance) {
            FaceTarget(*currentTurret->transform());
            AttackTurret();
        } else {
            MoveTowardsTarget(currentTurret->transform()->position());
        }
        return true;
    }
    if (Barikat* barikat = FindClosestBarikat(); barikat && barikat->health > 0) {
        currentBarikat = barikat;
        return true;
    }
    if (AutoTurret* turret = FindClosestTurret(); turret && turret->health > 0) {
        currentTurret = turret;
        return true;
    }
    return false;
}

void Zombie1Script::MoveTowardsTarget(const Vector3& pos) {
    if (agent) {
        agent->isStopped = false;
        if (time().time >= nextNavUpdate) {
            agent->SetDestination(pos);
            nextNavUpdate = time().time + (nextNavUpdate == 0 ? FirstWait(kNavUpdateInterval) : kNavUpdateInterval);
        }
    }
    SetAnimation(true, false);
}

// The wait after a zombie's first destination update is drawn out by a share of the interval
// that differs from zombie to zombie, so a wave released in one frame does not plan all its
// paths in one frame ever after. The share comes from the zombie's place in the order zombies
// came into play, a fact of the game: an object number would shift with every object made
// anywhere (a hidden UI panel), and with it the fight.
float Zombie1Script::FirstWait(float interval) const {
    constexpr int kPhases = 16;
    return interval * (1.0f + static_cast<float>(std::max(planPhase, 0) % kPhases) / kPhases);
}

// Steering round the crowd is what the player sees close by; far off a zombie needs only
// keep from walking into the others, which costs the crowd a fraction of the work.
void Zombie1Script::ChooseAvoidance(float playerDistance) {
    if (!agent) return;
    agent->obstacleAvoidanceType = playerDistance <= kFineAvoidanceReach
                                       ? ObstacleAvoidanceType::MedQualityObstacleAvoidance
                                   : playerDistance <= kCoarseAvoidanceReach
                                       ? ObstacleAvoidanceType::LowQualityObstacleAvoidance
                                       : ObstacleAvoidanceType::NoObstacleAvoidance;
}

void Zombie1Script::FaceTarget(const Transform& targetTransform) {
    Vector3 direction = (targetTransform.position() - transform()->position()).normalized();
    direction.y = 0;
    const Quaternion look = Quaternion::LookRotation(direction);
    transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), look, time().deltaTime * 5.0f));
}

bool Zombie1Script::PlayerInReach() const {
    return target && Vector3::Distance(transform()->position(), target->position()) <= attackDistance;
}

void Zombie1Script::HaltAgent() {
    if (!agent) return;
    agent->isStopped = true;
    agent->ResetPath();
    agent->SetVelocity(Vector3::zero());
}

void Zombie1Script::ResumeAgent() {
    if (agent) agent->isStopped = false;
}

void Zombie1Script::SetAnimation(bool running, bool attacking) {
    SetAnimatorFlag(SceneNames::IsRunning, running);
    SetAnimatorFlag(SceneNames::IsAttacking, attacking);
}

void Zombie1Script::SetAnimatorFlag(std::string_view flag, bool value) {
    if (animator) animator->SetBool(flag, value);
}

// ---------------------------------------------------------------------------------------------
// Attacking the player

void Zombie1Script::AttackTarget() {
    if (playerDead || isDead || isAttacking) return;
    HaltAgent();
    SetAnimation(false, true);
    SetAnimatorFlag(SceneNames::IsDeath, false);
    isAttacking = true;
    Invoke(&Zombie1Script::DealDamageWithDelay, 0.0f);
    if (audioSource && !audioSource->isPlaying()) Invoke(&Zombie1Script::PlayRandomAttackSound, 0.15f);
}

void Zombie1Script::DealDamageWithDelay() {
    if (playerDead || isDead) {
        CancelInvoke(&Zombie1Script::DealDamage);
        isAttacking = false;
        return;
    }
    if (playerInvincible) {
        // The attack stays on; the first hit waits for the invincibility to pass.
        Invoke(&Zombie1Script::DealDamageWithDelay, kHitRetryDelay);
        return;
    }
    if (!PlayerInReach()) {
        isAttacking = false;
        return;
    }
    HitPlayer();
    InvokeRepeating(&Zombie1Script::DealDamage, 1.0f, 1.0f);
}

void Zombie1Script::DealDamage() {
    if (playerDead || isDead) {
        CancelInvoke(&Zombie1Script::DealDamage);
        isAttacking = false;
        return;
    }
    if (playerInvincible) return;  // this tick is skipped; the rhythm goes on
    if (!isAttacking) {
        CancelInvoke(&Zombie1Script::DealDamage);
        return;
    }
    if (agent && agent->velocity().magnitude() > kMovingSpeed) {
        StopAttack();
        return;
    }
    if (PlayerInReach())
        HitPlayer();
    else
        StopAttack();
}

void Zombie1Script::HitPlayer() {
    const int32_t damage = RangeInclusive(minDamage, maxDamage);
    if (PlayerHealth* player = target->GetComponent<PlayerHealth>()) player->TakeDamage(static_cast<float>(damage));
    if (DamageRed) DamageRed->Play();
}

void Zombie1Script::StopAttack() {
    CancelInvoke(&Zombie1Script::DealDamage);
    isAttacking = false;
    ResumeAgent();
    SetAnimatorFlag(SceneNames::IsAttacking, false);
}

void Zombie1Script::PlayRandomAttackSound() {
    if (!audioSource || attackSounds.empty()) return;
    audioSource->clip = attackSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(attackSounds.size())))];
    audioSource->Play();
}

// ---------------------------------------------------------------------------------------------
// Attacking defences

void Zombie1Script::AttackBarikat() {
    HaltAgent();
    SetAnimation(false, true);
    if (isAttacking) return;
    isAttacking = true;
    StartCoroutine(AttackBarikatRoutine());
}

Routine Zombie1Script::AttackBarikatRoutine() {
    while (currentBarikat && currentBarikat->health > 0 &&
           Vector3::Distance(transform()->position(), currentBarikat->transform()->position()) <= attackDistance) {
        HaltAgent();
        if (PlayerInReach()) {
            currentBarikat = nullptr;
            isAttacking = false;
            ResumeAgent();
            AttackTarget();
            co_return;
        }
        currentBarikat->TakeDamage(RangeInclusive(minDamage, maxDamage));
        if (isDead) co_return;  // a bombed barricade can take its attacker with it
        if (audioSource && !audioSource->isPlaying()) PlayRandomAttackSound();
        co_await Seconds{1.0};
    }
    isAttacking = false;
    currentBarikat = nullptr;
    ResumeAgent();
}

void Zombie1Script::AttackTurret() {
    if (agent) agent->isStopped = true;
    SetAnimation(false, true);
    if (isAttacking) return;
    isAttacking = true;
    StartCoroutine(AttackTurretRoutine(currentTurret));
}

Routine Zombie1Script::AttackTurretRoutine(Ref<AutoTurret> turret) {
    if (agent) agent->isStopped = true;
    SetAnimation(false, true);
    while (turret && turret->health > 0 &&
           Vector3::Distance(transform()->position(), turret->transform()->position()) <= attackDistance) {
        turret->TakeDamage(RangeInclusive(minDamage, maxDamage));
        if (isDead) co_return;
        if (audioSource && !audioSource->isPlaying()) PlayRandomAttackSound();
        co_await Seconds{1.0};
    }
    ResumeAgent();
    currentTurret = nullptr;
    isAttacking = false;
    SetAnimatorFlag(SceneNames::IsAttacking, false);
}

Barikat* Zombie1Script::FindClosestBarikat() { return FindClosestTagged<Barikat>(nextCheckTime, SceneNames::BarikatTag); }

AutoTurret* Zombie1Script::FindClosestTurret() { return FindClosestTagged<AutoTurret>(nextTurretCheckTime, SceneNames::TurretTag); }

// The nearest collider with `tag` within the search reach, at most once per search interval;
// the first one the query lists wins a tie.
template <class T>
T* Zombie1Script::FindClosestTagged(float& nextAllowed, std::string_view tag) {
    if (time().time < nextAllowed) return nullptr;
    nextAllowed = time().time + kSearchInterval;
    if (T::awakeCount == 0) return nullptr;  // none stands anywhere: a wave need not ask the physics

    const Vector3 here = transform()->position();
    Collider* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Collider* c : Physics::OverlapSphere(world(), here, kSearchReach * attackDistance, defenceLayers)) {
        if (!c->CompareTag(tag)) continue;
        const float distance = Vector3::Distance(here, c->transform()->position());
        if (distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best ? best->gameObject()->GetComponent<T>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Level scaling and hits

// Tunables, once, against the limits the header states.
void Zombie1Script::CheckLimits() {
    constexpr std::string_view self = "Zombie1Script";
    attackDistance = FieldLimits::AtLeast(self, "attackDistance", attackDistance, FieldLimits::kPositiveDistance);
    overallDropChance = FieldLimits::Within(self, "overallDropChance", overallDropChance, 0, 100);
    hitHold = FieldLimits::AtLeast(self, "hitHold", hitHold, 0.0f);
    returnTime = FieldLimits::AtLeast(self, "returnTime", returnTime, 0.0f);
    knockbackTime = FieldLimits::AtLeast(self, "knockbackTime", knockbackTime, 0.0f);
}

void Zombie1Script::ApplyLevelScaling() {
    const int level = Mathf::Clamp(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1), kMinLevel, kMaxLevel);
    if (level <= kHandWrittenLevels) {
        const float m = std::pow(1.003f, static_cast<float>(level - 1));
        health = Scaled(health, m);
        minDamage = Scaled(minDamage, m);
        maxDamage = Scaled(maxDamage, m);
        return;
    }
    // The random waves above the hand-written levels start their growth afresh.
    const float p = static_cast<float>(level - kHandWrittenLevels);
    health = Scaled(health, std::pow(1.003f, p));
    const float damageFactor = std::pow(1.005f, p);
    minDamage = Scaled(minDamage, damageFactor);
    maxDamage = Scaled(maxDamage, damageFactor);
    if (agent) agent->speed = Mathf::Clamp(agent->speed * std::pow(1.001f, p), 0.0f, kMaxScaledSpeed);
}

void Zombie1Script::TakeDamage(int32_t damage, KillSource source) {
    if (isDead) return;
    health = Mathf::RoundToIntSaturated(static_cast<double>(health) - damage);  // never wraps
    TriggerHitEffect();
    TryKnockback();
    if (health > 0) return;
    killedBy = source;
    Die();
}

void Zombie1Script::TriggerHitEffect() {
    if (renderers.empty()) return;
    if (shineCo) StopCoroutine(shineCo);
    shineCo = StartCoroutine(ShineRoutine());
}

Routine Zombie1Script::ShineRoutine() {
    WriteShine(hitShineRange, hitShineIntensity);
    co_await Seconds{hitHold};
    float t = 0;
    while (t < returnTime) {
        const float k = Mathf::Clamp01(t / returnTime);
        WriteShine(hitShineRange + k * (baseShineRange - hitShineRange),
                   hitShineIntensity + k * (baseShineIntensity - hitShineIntensity));
        t += time().deltaTime;
        co_await NextFrame{};
    }
    ResetShine();
}

// Per-renderer overrides, so the material the kind shares stays untouched.
void Zombie1Script::WriteShine(float range, float intensity) {
    for (const Ref<SkinnedMeshRenderer>& r : renderers) {
        if (!r) continue;
        r->GetPropertyBlock(mpb);
        mpb.SetFloat(shnRangeID, range);
        mpb.SetFloat(shnIntensityID, intensity);
        r->SetPropertyBlock(mpb);
    }
}

void Zombie1Script::ResetShine() { WriteShine(baseShineRange, baseShineIntensity); }

Routine Zombie1Script::ResetShineAfterDelay() {
    co_await Seconds{hitHold + returnTime};
    ResetShine();
}

void Zombie1Script::TryKnockback() {
    if (time().time - lastKnockbackTime < knockbackCooldown) return;
    lastKnockbackTime = time().time;
    if (!agent || !agent->isOnNavMesh() || !target) return;
    // Always away from the player, whatever the hit came from.
    const Vector3 away = (transform()->position() - target->position()).normalized();
    StartCoroutine(KnockbackRoutine(transform()->position() + away * knockbackDistance));
}

Routine Zombie1Script::KnockbackRoutine(Vector3 targetPos) {
    agent->isStopped = true;
    agent->ResetPath();
    const Vector3 start = transform()->position();
    float t = 0;
    while (t < knockbackTime) {
        transform()->SetPosition(start + (targetPos - start) * Mathf::Clamp01(t / knockbackTime));
        t += time().deltaTime;
        co_await NextFrame{};
    }
    transform()->SetPosition(targetPos);
    ResumeAgent();
}

// ---------------------------------------------------------------------------------------------
// Death

bool Zombie1Script::RunIsOver() const {
    const PlayerHealth* player = target ? target->GetComponent<PlayerHealth>() : nullptr;
    return player && player->runOver();
}

void Zombie1Script::CreditKill() {
    const int32_t score = RangeInclusive(minScore, maxScore);
    if (scoreManager) scoreManager->AddScore(score);
    if (target) {
        if (PlayerHealth* player = target->GetComponent<PlayerHealth>()) player->ShowKillText();
    }
    const int32_t money = RangeInclusive(minMoney, maxMoney);
    if (moneyManager) moneyManager->AddMoney(money);

    // Written through at once, so a killed app keeps the count.
    totalZombiesKilled += 1;
    EncryptedPlayerPrefs::SetInt(ZOMBIES_KILLED_KEY, totalZombiesKilled);
    EncryptedPlayerPrefs::Save();
}

void Zombie1Script::Die() {
    if (isDead) return;
    isDead = true;

    CancelInvoke();
    StopAllCoroutines();
    isAttacking = false;
    currentBarikat = nullptr;
    currentTurret = nullptr;
    shineCo = {};

    if (CapsuleCollider* body = GetComponent<CapsuleCollider>()) body->SetEnabled(false);
    PlayRandomDeathSound();
    SetAnimation(false, false);
    SetAnimatorFlag(SceneNames::IsDeath, true);

    // A kill behind the final death screen belongs to no run: the defences may go on firing,
    // but the kill pays nothing, counts nothing and cannot end the night, so the reset that
    // the death wrote stays as it is until a new run starts.
    const bool forTheRun = !RunIsOver();
    if (forTheRun) CreditKill();

    if (agent) agent->SetEnabled(false);
    TryDropItem();
    if (forTheRun) ZombieSpawner::ZombieDied(world(), killedBy);

    StartCoroutine(MoveYToTarget(kDeathHeight, kSinkTime));
    StartCoroutine(ResetShineAfterDelay());
    Destroy(gameObject(), kBodyLifetime);
}

void Zombie1Script::PlayRandomDeathSound() {
    if (deathSounds.empty() || !audioSource) return;
    audioSource->PlayOneShot(deathSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(deathSounds.size())))]);
}

void Zombie1Script::TryDropItem() {
    if (Random::Range(0.0f, 100.0f) > overallDropChance) return;
    if (dropItems.empty()) return;

    float total = 0;
    for (const DropItem& item : dropItems) total += item.dropChance;
    const float r = Random::Range(0.0f, total);

    float running = 0;
    for (const DropItem& item : dropItems) {
        running += item.dropChance;
        if (running >= r) {
            if (item.prefab) Instantiate(item.prefab.get(), transform()->position(), Quaternion::identity());
            return;
        }
    }
}

Routine Zombie1Script::MoveYToTarget(float targetY, float duration) {
    const float startY = transform()->position().y;
    float t = 0;
    while (t < duration) {
        Vector3 p = transform()->position();
        p.y = Mathf::Lerp(startY, targetY, t / duration);
        transform()->SetPosition(p);
        t += time().deltaTime;
        co_await NextFrame{};
    }
    Vector3 p = transform()->position();
    p.y = targetY;
    transform()->SetPosition(p);
}
