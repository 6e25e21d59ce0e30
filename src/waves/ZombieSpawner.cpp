#include "waves/ZombieSpawner.h"

#include "common/RegisteredZombie.h"
#include "common/SceneNames.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/util/Random.h"
#include "waves/AmbientColorChanger.h"
#include "waves/SkillPointHolder.h"

#include <algorithm>
#include <string>

namespace {

struct RuleRow {
    int level;
    int max;
    std::array<int, ZombieSpawner::kRuleTemplateCount> counts;  // by template position 0..16
};

// One row per level: level, wave size, then the count of each template position 0..16.
constexpr RuleRow kManualRuleTable[ZombieSpawner::kManualLevels] = {
    {  1,  5, { 5,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    {  2, 10, { 5,  5,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    {  3, 15, { 5,  8,  2,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    {  4, 17, { 5,  5,  5,  2,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    {  5, 20, { 3,  7,  5,  3,  2,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    {  6, 23, { 2,  5,  3, 10,  3,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    {  7, 26, {10,  3,  3,  3,  3,  4,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    {  8, 30, {15,  5,  5,  5,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    {  9, 33, {10,  5,  5,  5,  5,  3,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 10, 35, { 5, 10, 10,  5,  4,  1,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 11, 35, {10,  5,  0,  0, 20,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 12, 37, { 0,  5, 10,  5,  5,  8,  4,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 13, 40, { 0,  5,  5,  5,  5,  5, 10,  5,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 14, 42, { 0,  0, 10, 10, 10,  5,  5,  2,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 15, 45, { 0, 45,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 16, 45, { 0, 10,  5,  5,  5,  5,  5,  5,  5,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 17, 47, { 0,  5, 10,  5, 10, 10,  7,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 18, 50, { 0,  2,  2,  6, 10, 10, 10, 10,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 19, 50, { 0,  3,  3,  3,  1, 10, 10, 10,  5,  5,  0,  0,  0,  0,  0,  0,  0}},
    { 20, 50, { 0, 25, 10, 10,  0,  0,  0,  0,  0,  5,  0,  0,  0,  0,  0,  0,  0}},
    { 21, 48, { 0,  0, 10, 10, 10, 10,  8,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 22, 50, { 0,  0,  0,  5,  5, 20,  5,  5,  5,  5,  0,  0,  0,  0,  0,  0,  0}},
    { 23, 52, { 0,  0,  0,  0, 10, 10, 10,  5,  5, 10,  2,  0,  0,  0,  0,  0,  0}},
    { 24, 54, { 0,  0,  0,  0, 20, 20, 14,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 25, 56, { 0,  0,  0,  0,  0, 10, 10, 10,  5, 10, 10,  1,  0,  0,  0,  0,  0}},
    { 26, 58, {58,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 27, 58, { 0,  0, 58,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 28, 58, { 0,  0,  0,  0, 58,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 29, 58, { 0,  0,  0,  0,  0, 58,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 30, 58, { 0,  0,  0,  0,  0,  0, 58,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 31, 60, { 0,  0,  0,  0, 10, 10, 10, 10, 10, 10,  0,  0,  0,  0,  0,  0,  0}},
    { 32, 60, { 0,  0,  0,  0,  5,  5,  5,  5, 20, 20,  0,  0,  0,  0,  0,  0,  0}},
    { 33, 60, { 0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 15,  5,  0,  0,  0,  0,  0}},
    { 34, 60, { 0,  0,  0,  0,  0,  0,  5,  5, 10, 20, 20,  0,  0,  0,  0,  0,  0}},
    { 35, 60, { 0,  0,  0,  0,  0,  0,  0, 30, 30,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 36, 65, { 5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  0,  0,  0,  0}},
    { 37, 65, { 0,  0,  0, 10, 10, 10, 10, 10, 10,  4,  1,  0,  0,  0,  0,  0,  0}},
    { 38, 65, { 0,  0,  0,  0,  0,  5,  5,  5,  5, 10, 10, 10, 10,  5,  0,  0,  0}},
    { 39, 65, { 0,  0,  0,  0,  0,  0, 20,  0, 20,  0, 20,  1,  1,  1,  1,  1,  0}},
    { 40, 65, { 0,  0,  0,  0,  0,  0,  0, 10, 20, 10, 10, 15,  0,  0,  0,  0,  0}},
    { 41, 70, { 0,  0,  0,  0,  0, 70,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 42, 70, { 0,  0,  0,  0,  0,  0, 70,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 43, 70, { 0,  0,  0,  0,  0,  0,  0, 70,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 44, 70, { 0,  0,  0,  0,  0,  0,  0,  0, 25, 25, 20,  0,  0,  0,  0,  0,  0}},
    { 45, 70, { 0,  0,  0,  0,  0,  0,  0,  0,  0, 15, 15, 15, 15, 10,  0,  0,  0}},
    { 46, 70, { 0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10,  0,  0,  0}},
    { 47, 70, { 0,  0,  0,  0,  0,  0,  0,  0, 15, 10, 10, 10, 10, 15,  0,  0,  0}},
    { 48, 70, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 10,  0,  0}},
    { 49, 70, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 30, 20, 20,  0,  0,  0}},
    { 50, 70, { 5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  0,  0,  0}},
    { 51, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 40, 20, 15,  0,  0,  0}},
    { 52, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 25, 50,  0,  0,  0,  0}},
    { 53, 75, { 0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10,  5,  0,  0}},
    { 54, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 10, 10, 10, 10, 10,  0,  5}},
    { 55, 75, {30, 30, 15,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 56, 75, { 0,  0,  0,  5,  5,  5,  5,  5,  5,  5,  5, 15, 15,  5,  0,  0,  0}},
    { 57, 75, { 0,  0,  0,  0,  0,  0,  0,  0, 20, 10, 10, 10, 10, 15,  0,  0,  0}},
    { 58, 75, { 5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  3,  1,  1}},
    { 59, 75, { 0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10,  5,  0,  0,  0}},
    { 60, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 10, 10, 10, 20,  4,  1}},
    { 61, 75, { 0,  0,  0,  0,  0, 75,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 62, 75, { 0,  0,  0,  0,  0,  0, 75,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 63, 75, { 0,  0,  0,  0,  0,  0,  0, 75,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 64, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 10, 10, 20, 10,  5,  0}},
    { 65, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 30, 20, 10, 10,  5,  0}},
    { 66, 75, { 0,  0,  0,  0,  0, 10,  5,  5,  5,  5,  5,  5,  5,  5, 20,  5,  0}},
    { 67, 75, { 0,  0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10,  5,  0}},
    { 68, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 10, 10, 10, 10,  5, 10,  0}},
    { 69, 75, {10, 10,  0,  0,  0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10,  5}},
    { 70, 75, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 15,  0,  0}},
    { 71, 80, {10, 10, 10, 10, 10, 10, 10, 10,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 72, 80, { 0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10,  0,  0}},
    { 73, 80, { 0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 20,  0,  0,  0,  0}},
    { 74, 80, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 30, 30, 20,  0,  0,  0}},
    { 75, 80, { 0,  0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10,  0}},
    { 76, 80, { 5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  4,  1}},
    { 77, 80, { 0,  0,  0,  0, 20,  0,  0, 20,  0,  0, 20,  0,  0,  0, 20,  0,  0}},
    { 78, 80, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 10, 10, 20, 20, 20,  0}},
    { 79, 80, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 10, 10}},
    { 80, 80, { 0, 10,  0,  0, 10,  0,  0, 20,  0,  0, 10,  0,  0, 10,  0, 20,  0}},
    { 81, 85, {85,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 82, 85, { 0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 20,  5,  0,  0,  0,  0}},
    { 83, 85, {10, 10, 10, 10, 10, 10, 10, 10,  5,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 84, 85, { 0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10,  5,  0,  0}},
    { 85, 85, { 0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10,  5,  0}},
    { 86, 85, { 0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 10, 10, 10, 10, 10, 10,  5}},
    { 87, 85, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 10, 10, 10, 15}},
    { 88, 85, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 30, 20, 10, 10, 15}},
    { 89, 85, { 5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5}},
    { 90, 85, { 0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10,  5,  0,  0}},
    { 91, 90, { 0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 20, 10,  0,  0,  0}},
    { 92, 90, { 0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10, 10,  0,  0,  0,  0}},
    { 93, 90, { 0, 90,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 94, 90, { 0,  0,  0,  0,  0, 90,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    { 95, 90, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 20, 10}},
    { 96, 90, { 0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10, 10,  0}},
    { 97, 90, { 0,  0,  0,  0,  0,  0,  0,  0, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    { 98, 90, { 0,  0,  0,  0,  0,  0,  0,  0, 20,  5,  5,  5,  5,  5,  5, 20, 20}},
    { 99, 90, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 20, 20, 20, 10, 10, 10}},
    {100, 90, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 30, 30, 30}},
};

}  // namespace

void ZombieSpawner::ZombiSpawnla() {
    DestroyAllZombies();
    RegisteredZombie::playerDead = false;  // the zombies stop fleeing and hunt again
    if (isSpawning) return;                // no second wave while one is being released

    isSpawning = true;
    LevelSpawnControl();
    waveInProgress = true;
    if (spawnQueue.empty()) {
        // Nothing can come (no rule for the level, or no templates): a night nobody can win
        // would never end, so it ends now.
        isSpawning = false;
        AllZombiesDead();
        return;
    }
    InvokeRepeating(&ZombieSpawner::SpawnZombie, spawnDelay, spawnDelay);
}

void ZombieSpawner::LevelSpawnControl() {
    InitializeManualRules();
    spawnQueue.clear();
    const int level = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1);
    totalSpawned = 0;
    activeZombies = 0;

    auto found = std::find_if(manualRules.begin(), manualRules.end(),
                              [level](const LevelSpawnRule& r) { return r.level == level; });
    if (found != manualRules.end() && level <= kManualLevels) {
        maxZombies = found->maxZombies;
        for (const PrefabCount& entry : found->prefabs) {
            const int position = TemplatePosition(entry.prefab);
            if (position >= 0) AddToSpawnQueue(position, entry.count);
        }
        Debug::Log("[MANUAL LEVEL " + std::to_string(level) + "] Max:" + std::to_string(maxZombies));
    } else if (found == manualRules.end() && level < kManualLevels) {
        Debug::LogWarning("[WARNING] LEVEL " + std::to_string(level) +
                          " için manuel kural bulunamadı. Hiç zombi spawnlanmayacak.");
    } else {
        maxZombies = kRandomWaveSize;
        const int kinds = static_cast<int>(zombiePrefabs.size());
        for (int i = 0; i < kRandomWaveSize; ++i) AddToSpawnQueue(Random::Range(0, kinds), 1);
        Debug::Log("100+ LEVEL → RANDOM MODE | MaxZombies = 100");
    }
}

const std::vector<ZombieSpawner::LevelSpawnRule>& ZombieSpawner::ManualRules() {
    InitializeManualRules();
    return manualRules;
}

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
    manualRules.push_back(std::move(rule));
}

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

void ZombieSpawner::SpawnZombie() {
    if (spawnQueue.empty()) {
        StopSpawning();
        return;
    }
    Transform* point = PickSpawnPoint();
    Ref<GameObject> prefab = spawnQueue.front();
    spawnQueue.pop_front();

    GameObject* zombie = Instantiate(prefab.get(), point->position(), point->rotation());
    zombie->SetActive(true);
    spawnedZombies.emplace_back(zombie);
    ++activeZombies;
    ++totalSpawned;
    if (spawnQueue.empty()) StopSpawning();  // right after the last release, not a tick later
}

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

void ZombieSpawner::StopSpawning() {
    isSpawning = false;
    CancelInvoke(&ZombieSpawner::SpawnZombie);
}

void ZombieSpawner::ZombieDied(World& world) {
    activeZombies -= 1;
    if (activeZombies > 0) return;
    if (ZombieSpawner* spawner = world.FindObjectOfType<ZombieSpawner>()) spawner->EndWaveIfOver();
}

void ZombieSpawner::EndWaveIfOver() {
    // Zombies still queued belong to the same night: the wave is over only when they have
    // all come out and died as well.
    if (waveInProgress && activeZombies <= 0 && spawnQueue.empty()) AllZombiesDead();
}

void ZombieSpawner::AllZombiesDead() {
    waveInProgress = false;
    if (AmbientScript) AmbientScript->GeceBitti();
    totalSpawned = 0;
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

void ZombieSpawner::DestroyAllZombies() {
    for (const Ref<GameObject>& zombie : spawnedZombies)
        if (zombie) Destroy(zombie.get());
    spawnedZombies.clear();
    activeZombies = 0;
}
