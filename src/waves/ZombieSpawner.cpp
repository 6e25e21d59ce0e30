/*
 * Builds a night's wave as a list of template positions, turns it into a queue and releases that
 * queue on a repeating timer. ZombiSpawnla starts the chain: LevelSpawnControl fills spawnQueue
 * from ComingWave, then SpawnZombie takes one template off the front per tick. Deaths come back
 * through ZombieDied, and the wave ends in AllZombiesDead once the queue is empty and nobody is
 * alive. The rules take their templates from zombiePrefabs on first use, so that list has to be
 * filled before anything asks for a wave.
 */
#include "waves/ZombieSpawner.h"

#include "common/RegisteredZombie.h"
#include "common/SceneNames.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/util/FieldLimits.h"
#include "platform/util/Random.h"
#include "waves/AmbientColorChanger.h"
#include "waves/SkillPointHolder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace {

struct RuleRow {
    int level;
    int max;
    std::array<int, ZombieSpawner::kRuleTemplateCount> counts;  // by template position 0..16
};

// A row names one count for every template position: a row one short (or one long) fails to
// compile instead of quietly shifting or zero-filling the templates it addresses.
template <size_t N>
constexpr RuleRow Row(int level, int max, const int (&counts)[N]) {
    static_assert(N == ZombieSpawner::kRuleTemplateCount, "a rule row has one count per zombie template");
    RuleRow row{level, max, {}};
    for (size_t i = 0; i < N; ++i) row.counts[i] = counts[i];
    return row;
}

// One row per level: level, wave size, then the count of each template position 0..16.
constexpr auto kManualRuleTable = std::to_array<RuleRow>({
    Row(  1,  5, { 5,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row(  2, 10, { 5,  5,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row(  3, 15, { 5,  8,  2,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row(  4, 17, { 5,  5,  5,  2,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row(  5, 20, { 3,  7,  5,  3,  2,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row(  6, 23, { 2,  5,  3, 10,  3,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row(  7, 26, {10,  3,  3,  3,  3,  4,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row(  8, 30, {15,  5,  5,  5,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row(  9, 33, {10,  5,  5,  5,  5,  3,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 10, 35, { 5, 10, 10,  5,  4,  1,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 11, 35, {10,  5,  0,  0, 20,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 12, 37, { 0,  5, 10,  5,  5,  8,  4,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 13, 40, { 0,  5,  5,  5,  5,  5, 10,  5,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 14, 42, { 0,  0, 10, 10, 10,  5,  5,  2,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 15, 45, { 0, 45,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 16, 45, { 0, 10,  5,  5,  5,  5,  5,  5,  5,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 17, 47, { 0,  5, 10,  5, 10, 10,  7,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 18, 50, { 0,  2,  2,  6, 10, 10, 10, 10,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 19, 50, { 0,  3,  3,  3,  1, 10, 10, 10,  5,  5,  0,  0,  0,  0,  0,  0,  0}),
    Row( 20, 50, { 0, 25, 10, 10,  0,  0,  0,  0,  0,  5,  0,  0,  0,  0,  0,  0,  0}),
    Row( 21, 48, { 0,  0, 10, 10, 10, 10,  8,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 22, 50, { 0,  0,  0,  5,  5, 20,  5,  5,  5,  5,  0,  0,  0,  0,  0,  0,  0}),
    Row( 23, 52, { 0,  0,  0,  0, 10, 10, 10,  5,  5, 10,  2,  0,  0,  0,  0,  0,  0}),
    Row( 24, 54, { 0,  0,  0,  0, 20, 20, 14,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 25, 56, { 0,  0,  0,  0,  0, 10, 10, 10,  5, 10, 10,  1,  0,  0,  0,  0,  0}),
    Row( 26, 58, {58,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 27, 58, { 0,  0, 58,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 28, 58, { 0,  0,  0,  0, 58,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 29, 58, { 0,  0,  0,  0,  0, 58,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 30, 58, { 0,  0,  0,  0,  0,  0, 58,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 31, 60, { 0,  0,  0,  0, 10, 10, 10, 10, 10, 10,  0,  0,  0,  0,  0,  0,  0}),
    Row( 32, 60, { 0,  0,  0,  0,  5,  5,  5,  5, 20, 20,  0,  0,  0,  0,  0,  0,  0}),
    Row( 33, 60, { 0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 15,  5,  0,  0,  0,  0,  0}),
    Row( 34, 60, { 0,  0,  0,  0,  0,  0,  5,  5, 10, 20, 20,  0,  0,  0,  0,  0,  0}),
    Row( 35, 60, { 0,  0,  0,  0,  0,  0,  0, 30, 30,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 36, 65, { 5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  0,  0,  0,  0}),
    Row( 37, 65, { 0,  0,  0, 10, 10, 10, 10, 10, 10,  4,  1,  0,  0,  0,  0,  0,  0}),
    Row( 38, 65, { 0,  0,  0,  0,  0,  5,  5,  5,  5, 10, 10, 10, 10,  5,  0,  0,  0}),
    Row( 39, 65, { 0,  0,  0,  0,  0,  0, 20,  0, 20,  0, 20,  1,  1,  1,  1,  1,  0}),
    Row( 40, 65, { 0,  0,  0,  0,  0,  0,  0, 10, 20, 10, 10, 15,  0,  0,  0,  0,  0}),
    Row( 41, 70, { 0,  0,  0,  0,  0, 70,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 42, 70, { 0,  0,  0,  0,  0,  0, 70,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 43, 70, { 0,  0,  0,  0,  0,  0,  0, 70,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 44, 70, { 0,  0,  0,  0,  0,  0,  0,  0, 25, 25, 20,  0,  0,  0,  0,  0,  0}),
    Row( 45, 70, { 0,  0,  0,  0,  0,  0,  0,  0,  0, 15, 15, 15, 15, 10,  0,  0,  0}),
    Row( 46, 70, { 0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10,  0,  0,  0}),
    Row( 47, 70, { 0,  0,  0,  0,  0,  0,  0,  0, 15, 10, 10, 10, 10, 15,  0,  0,  0}),
    Row( 48, 70, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 10,  0,  0}),
    Row( 49, 70, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 30, 20, 20,  0,  0,  0}),
    Row( 50, 70, { 5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  0,  0,  0}),
    Row( 51, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 40, 20, 15,  0,  0,  0}),
    Row( 52, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 25, 50,  0,  0,  0,  0}),
    Row( 53, 75, { 0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10,  5,  0,  0}),
    Row( 54, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 10, 10, 10, 10, 10,  0,  5}),
    Row( 55, 75, {30, 30, 15,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 56, 75, { 0,  0,  0,  5,  5,  5,  5,  5,  5,  5,  5, 15, 15,  5,  0,  0,  0}),
    Row( 57, 75, { 0,  0,  0,  0,  0,  0,  0,  0, 20, 10, 10, 10, 10, 15,  0,  0,  0}),
    Row( 58, 75, { 5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  3,  1,  1}),
    Row( 59, 75, { 0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10,  5,  0,  0,  0}),
    Row( 60, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 10, 10, 10, 20,  4,  1}),
    Row( 61, 75, { 0,  0,  0,  0,  0, 75,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 62, 75, { 0,  0,  0,  0,  0,  0, 75,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 63, 75, { 0,  0,  0,  0,  0,  0,  0, 75,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 64, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 10, 10, 20, 10,  5,  0}),
    Row( 65, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 30, 20, 10, 10,  5,  0}),
    Row( 66, 75, { 0,  0,  0,  0,  0, 10,  5,  5,  5,  5,  5,  5,  5,  5, 20,  5,  0}),
    Row( 67, 75, { 0,  0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10,  5,  0}),
    Row( 68, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 10, 10, 10, 10,  5, 10,  0}),
    Row( 69, 75, {10, 10,  0,  0,  0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10,  5}),
    Row( 70, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 15,  0,  0}),
    Row( 71, 80, {10, 10, 10, 10, 10, 10, 10, 10,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 72, 80, { 0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10,  0,  0}),
    Row( 73, 80, { 0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 20,  0,  0,  0,  0}),
    Row( 74, 80, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 30, 30, 20,  0,  0,  0}),
    Row( 75, 80, { 0,  0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10,  0}),
    Row( 76, 80, { 5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  4,  1}),
    Row( 77, 80, { 0,  0,  0,  0, 20,  0,  0, 20,  0,  0, 20,  0,  0,  0, 20,  0,  0}),
    Row( 78, 80, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 10, 10, 20, 20, 20,  0}),
    Row( 79, 80, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 10, 10}),
    Row( 80, 80, { 0, 10,  0,  0, 10,  0,  0, 20,  0,  0, 10,  0,  0, 10,  0, 20,  0}),
    Row( 81, 85, {85,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 82, 85, { 0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 20,  5,  0,  0,  0,  0}),
    Row( 83, 85, {10, 10, 10, 10, 10, 10, 10, 10,  5,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 84, 85, { 0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10,  5,  0,  0}),
    Row( 85, 85, { 0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10,  5,  0}),
    Row( 86, 85, { 0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 10, 10, 10, 10, 10, 10,  5}),
    Row( 87, 85, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 10, 10, 10, 15}),
    Row( 88, 85, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 30, 20, 10, 10, 15}),
    Row( 89, 85, { 5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5}),
    Row( 90, 85, { 0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10,  5,  0,  0}),
    Row( 91, 90, { 0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 20, 10,  0,  0,  0}),
    Row( 92, 90, { 0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10, 10,  0,  0,  0,  0}),
    Row( 93, 90, { 0, 90,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 94, 90, { 0,  0,  0,  0,  0, 90,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}),
    Row( 95, 90, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 20, 10}),
    Row( 96, 90, { 0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10, 10,  0}),
    Row( 97, 90, { 0,  0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10, 10}),
    Row( 98, 90, { 0,  0,  0,  0,  0,  0,  0,  0, 20,  5,  5,  5,  5,  5,  5, 20, 20}),
    Row( 99, 90, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 10, 10, 10}),
    Row(100, 90, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 30, 30, 30}),
});

// Proves at compile time what the lookups rely on: the rule for a level sits at index level - 1.
// Row index 2 must carry level 3, and its counts 5 + 8 + 2 must give its maximum of 15. A mistyped
// count or swapped row stops the build.
constexpr bool OneRowPerLevelInOrderSummingToItsMaximum() {
    for (size_t i = 0; i < kManualRuleTable.size(); ++i) {
        const RuleRow& row = kManualRuleTable[i];
        int sum = 0;
        for (int count : row.counts) sum += count;
        if (row.level != static_cast<int>(i) + 1 || sum != row.max) return false;
    }
    return true;
}
static_assert(kManualRuleTable.size() == ZombieSpawner::kManualLevels, "one rule per manual level");
static_assert(OneRowPerLevelInOrderSummingToItsMaximum(), "rules run 1..100 and each maximum is its counts' sum");

}  // namespace

void ZombieSpawner::Start() {
    spawnDelay = FieldLimits::AtLeast("ZombieSpawner", "spawnDelay", spawnDelay, FieldLimits::kPositiveTime);
}

// Clears the field, builds the queue and starts the release timer. The clean-up and the playerDead
// reset come before the isSpawning test, so they also take effect on a call that starts no new
// wave.
void ZombieSpawner::ZombiSpawnla() {
    DestroyAllZombies();
    RegisteredZombie::playerDead = false;  // the zombies stop fleeing and hunt again
    if (isSpawning) return;                // no second wave while one is being released

    isSpawning = true;
    LevelSpawnControl();
    // Has to be up before either way out below: for an empty wave AllZombiesDead takes it down
    // again at once, and a real wave needs it for EndWaveIfOver to act on the last death.
    waveInProgress = true;
    if (spawnQueue.empty()) {
        // Nothing can come (no rule for the level, or no templates): a night nobody can win
        // would never end, so it ends now.
        isSpawning = false;
        AllZombiesDead();
        return;
    }
    // The first release comes one spawnDelay from now, not at once. With a delay of 1 s, the five
    // zombies of level 1 appear at 1, 2, 3, 4 and 5 s, and the timer stops with the fifth.
    InvokeRepeating(&ZombieSpawner::SpawnZombie, spawnDelay, spawnDelay);
}

// Resets the night's counters, queues what ComingWave returns and tallies the result. The level is
// read from the stored prefs at this moment, so it has to be saved before the night begins.
void ZombieSpawner::LevelSpawnControl() {
    InitializeManualRules();
    spawnQueue.clear();
    // Sized before the early return below, so for a level without a rule WaveByKind shows zeros
    // rather than the previous night's wave.
    waveByKind.assign(zombiePrefabs.size(), 0);
    const int level = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1);
    totalSpawned = 0;
    activeZombies = 0;
    killsBy = {};

    const bool manual = level >= 1 && level <= kManualLevels;
    // Level 100 still counts as manual, so this catches only levels of 0 and below. The queue
    // stays empty, which ZombiSpawnla takes as a night that ends at once, and maxZombies keeps its
    // earlier value.
    if (!manual && level < kManualLevels) {
        Debug::LogWarning("[WARNING] LEVEL " + std::to_string(level) +
                          " için manuel kural bulunamadı. Hiç zombi spawnlanmayacak.");
        return;
    }
    for (int position : ComingWave()) AddToSpawnQueue(position, 1);
    // Must come after the loop, because ComingWave sets comingLevel itself. Without the reset, a
    // second night at level 101 would repeat the first one's draws.
    comingLevel = 0;  // released: the next ask for a random level draws a new wave
    waveByKind.assign(zombiePrefabs.size(), 0);
    // Counts from the queue, not from comingWave, so zombies left out for an unset template are
    // not included. Everything queued came out of zombiePrefabs, so TemplatePosition finds it and
    // the cast never sees -1.
    for (const Ref<GameObject>& prefab : spawnQueue) ++waveByKind[static_cast<size_t>(TemplatePosition(prefab))];
    if (manual) {
        // The size as written, even when the scene has fewer templates: level 50 states 70, but
        // with only 13 templates 65 zombies are queued.
        maxZombies = manualRules[static_cast<size_t>(level - 1)].maxZombies;
        Debug::Log("[MANUAL LEVEL " + std::to_string(level) + "] Max:" + std::to_string(maxZombies));
    } else {
        maxZombies = kRandomWaveSize;
        Debug::Log("100+ LEVEL → RANDOM MODE | MaxZombies = 100");
    }
}

// Leaves the queue alone, so it can be asked before the night starts. The returned reference
// points at a member that the next rebuild overwrites.
const std::vector<int>& ZombieSpawner::ComingWave() {
    InitializeManualRules();
    const int level = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1);
    // Only a random wave is kept, since drawing again would change what was already shown. A
    // manual level is rebuilt from its rule on each call.
    if (comingLevel == level && level > kManualLevels) return comingWave;
    comingWave.clear();
    comingLevel = level;
    if (level >= 1 && level <= kManualLevels) {
        // The rule's counts, in ascending template position.
        for (const PrefabCount& entry : manualRules[static_cast<size_t>(level - 1)].prefabs) {
            const int position = TemplatePosition(entry.prefab);
            // Appends as many copies of the position as the rule counts: level 3 becomes five 0s,
            // eight 1s and two 2s, 15 entries in all. AddRule keeps only counts above 0, so the
            // cast cannot turn a negative number into a huge one.
            if (Queueable(position)) comingWave.insert(comingWave.end(), static_cast<size_t>(entry.count), position);
        }
    } else if (level > kManualLevels) {
        const int kinds = static_cast<int>(zombiePrefabs.size());
        for (int i = 0; i < kRandomWaveSize; ++i) {
            // The upper bound is exclusive, so 17 templates give positions 0 to 16, drawn with
            // repeats. With no templates, Queueable turns down whatever number comes back and the
            // wave stays empty.
            const int position = Random::Range(0, kinds);
            if (Queueable(position)) comingWave.push_back(position);
        }
    }
    return comingWave;
}

// Positions beyond the template list are dropped without a word, as the rule table's own
// counts are; a position whose template the scene left unset stays, so the queue names it.
bool ZombieSpawner::Queueable(int prefabIndex) const {
    return prefabIndex >= 0 && prefabIndex < static_cast<int>(zombiePrefabs.size());
}

const std::vector<ZombieSpawner::LevelSpawnRule>& ZombieSpawner::ManualRules() {
    InitializeManualRules();
    return manualRules;
}

// The rules are built once and hold the templates found in zombiePrefabs at that moment. Later
// changes to the list do not enter them, while random waves read the list's current size at each
// draw.
void ZombieSpawner::InitializeManualRules() {
    if (rulesInitialized) return;
    rulesInitialized = true;
    manualRules.clear();
    for (const RuleRow& row : kManualRuleTable) AddRule(row.level, row.max, row.counts);
}

void ZombieSpawner::AddRule(int level, int max, const std::array<int, kRuleTemplateCount>& counts) {
    LevelSpawnRule rule;
    rule.level = level;
    rule.maxZombies = max;
    // Counts for positions the scene has no template for are dropped; the maximum stays as written.
    const size_t positions = std::min(counts.size(), zombiePrefabs.size());
    for (size_t p = 0; p < positions; ++p)
        if (counts[p] > 0) rule.prefabs.push_back({zombiePrefabs[p], counts[p]});
    // A rule is added even when no template is left in it, so index level - 1 stays right for the
    // levels that follow.
    manualRules.push_back(std::move(rule));
}

// Maps a template back to its position by linear search. The first match wins, so a template
// listed twice is reported under its lower position. ComingWave passes the result through
// Queueable, which turns down the -1 of an unknown template.
int ZombieSpawner::TemplatePosition(const Ref<GameObject>& prefab) const {
    for (size_t i = 0; i < zombiePrefabs.size(); ++i)
        if (zombiePrefabs[i] == prefab) return static_cast<int>(i);
    return -1;
}

void ZombieSpawner::AddToSpawnQueue(int prefabIndex, int count) {
    if (prefabIndex < 0 || prefabIndex >= static_cast<int>(zombiePrefabs.size()) || count <= 0) return;
    const Ref<GameObject>& prefab = zombiePrefabs[static_cast<size_t>(prefabIndex)];
    if (!prefab) {
        Debug::LogError("ZombieSpawner: zombiePrefabs[" + std::to_string(prefabIndex) +
                        "] is not set in the scene; its zombies are left out of the wave.");
        return;
    }
    for (int i = 0; i < count; ++i) spawnQueue.push_back(prefab);
}

// One tick of the release timer. Each release must raise activeZombies by one, because ZombieDied
// takes one off for each death and the wave's end depends on the two balancing.
void ZombieSpawner::SpawnZombie() {
    if (spawnQueue.empty()) {
        StopSpawning();
        return;
    }
    Transform* point = PickSpawnPoint();
    // Copied rather than referenced, since pop_front destroys the queue's own element while the
    // template is still needed below.
    Ref<GameObject> prefab = spawnQueue.front();
    spawnQueue.pop_front();

    GameObject* zombie = Instantiate(prefab.get(), point->position(), point->rotation());
    zombie->SetActive(true);
    spawnedZombies.emplace_back(zombie);
    ++activeZombies;
    ++totalSpawned;
    // Lowers isSpawning now instead of one spawnDelay later. With the queue empty, the next death
    // that leaves nobody alive ends the wave.
    if (spawnQueue.empty()) StopSpawning();  // right after the last release, not a tick later
}

// SpawnZombie uses the result without a null test, so an empty list or an unset entry falls back
// to the spawner's own transform. A gap in the list shows up only when it is drawn.
Transform* ZombieSpawner::PickSpawnPoint() {
    Transform* point = nullptr;
    if (!spawnPoints.empty()) {
        const int index = Random::Range(0, static_cast<int>(spawnPoints.size()));
        point = spawnPoints[static_cast<size_t>(index)].get();
    }
    if (point == nullptr) {
        Debug::LogError("ZombieSpawner: a spawn point is missing; set spawnPoints in the scene. "
                        "Releasing at the spawner.");
        point = transform();
    }
    return point;
}

// Leaves spawnQueue as it is. While templates are still waiting there, EndWaveIfOver cannot end
// the wave; ReleaseNoMore empties the queue as well.
void ZombieSpawner::StopSpawning() {
    isSpawning = false;
    CancelInvoke(&ZombieSpawner::SpawnZombie);
}

void ZombieSpawner::ReleaseNoMore() {
    StopSpawning();
    spawnQueue.clear();
}

// Static, so a zombie needs no reference to the spawner, and the class-wide count drops even when
// the world holds none. The kill tally and the wave's end need the instance found here.
void ZombieSpawner::ZombieDied(World& world, KillSource source) {
    activeZombies -= 1;
    ZombieSpawner* spawner = world.FindObjectOfType<ZombieSpawner>();
    if (spawner) spawner->killsBy[KillSources::Index(source)] += 1;
    if (activeZombies > 0) return;
    if (spawner) spawner->EndWaveIfOver();
}

// If the first two of five zombies die before the third is released, activeZombies is 0 but three
// templates are queued, so the night goes on. waveInProgress blocks a second end when a death is
// reported after the wave is over.
void ZombieSpawner::EndWaveIfOver() {
    // Zombies still queued belong to the same night: the wave is over only when they have
    // all come out and died as well.
    if (waveInProgress && activeZombies <= 0 && spawnQueue.empty()) AllZombiesDead();
}

// Ends the wave whatever the counts say; the test for that is in EndWaveIfOver. ZombiSpawnla
// relies on this to close a night with an empty queue.
void ZombieSpawner::AllZombiesDead() {
    waveInProgress = false;
    if (AmbientScript) AmbientScript->GeceBitti();
    totalSpawned = 0;
    // Two timers run from the same moment: the panel at 0.6 s opens before the clean-up at 5 s.
    // Whether it opens is decided now, so a point gained in between does not open it.
    Invoke(&ZombieSpawner::DestroyZombies, kCleanUpDelay);
    if (skillSetup && skillSetup->UnspentSkillPoints() > 0)
        Invoke(&ZombieSpawner::ActivateSkillsGameObject, kSkillPanelDelay);
    else
        Debug::Log("Skill point yok veya SkillSetup referansı atanmadı.");
}

void ZombieSpawner::ActivateSkillsGameObject() {
    if (skillsGameObject) skillsGameObject->SetActive(true);
    Debug::Log("Skill paneli aktif edildi.");
}

void ZombieSpawner::DestroyZombies() {
    DestroyAllZombies();
    for (GameObject* leftover : FindGameObjectsWithTag(SceneNames::RemoveTag)) Destroy(leftover);
}

// Removes zombies without going through ZombieDied, so nothing is tallied and no wave ends here.
// The count is therefore set to 0 directly instead of falling one by one.
void ZombieSpawner::DestroyAllZombies() {
    for (const Ref<GameObject>& zombie : spawnedZombies)
        if (zombie) Destroy(zombie.get());
    spawnedZombies.clear();
    activeZombies = 0;
}
