#pragma once
// Turns the persisted level ("Night") into the night's wave: one hundred hand-written rules
// for levels 1 to 100, a random wave of one hundred above, a first-in first-out queue of
// zombie templates released one per spawnDelay at a random spawn point. It counts the zombies
// alive; when the wave is over it hands the night's end to the day and night cycle, clears
// the battlefield 5 s later and opens the skill panel 0.6 s later if a point is unspent.
//
// A zombie's death reports through ZombieSpawner::ZombieDied(world(), killedBy), which also
// counts the night's kills by what dealt them.
#include "common/KillSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/context/ClassWide.h"

#include <array>
#include <deque>
#include <vector>

class AmbientColorChanger;
class GameObject;
class SkillPointHolder;
class Transform;
class World;

class ZombieSpawner : public Behaviour {
public:
    // The rules address templates by position 0..16.
    static constexpr int kRuleTemplateCount = 17;
    static constexpr int kManualLevels = 100;    // levels 1..100 have a rule
    static constexpr int kRandomWaveSize = 100;  // zombies of a wave above level 100
    static constexpr float kCleanUpDelay = 5.0f;      // seconds from the wave's end to the clean-up
    static constexpr float kSkillPanelDelay = 0.6f;   // seconds from the wave's end to the skill panel

    struct PrefabCount {
        Ref<GameObject> prefab;  // the zombie template
        int count = 0;           // how many of it, above 0
    };
    struct LevelSpawnRule {
        int level = 0;                     // 1..100
        int maxZombies = 0;                // wave size as written; equals the sum of the counts
        std::vector<PrefabCount> prefabs;  // ascending template position, counts above 0 only
    };

    std::vector<Ref<Transform>> spawnPoints;    // where zombies appear; at least one
    std::vector<Ref<GameObject>> zombiePrefabs; // zombie templates by rule position; seventeen expected
    float spawnDelay = 1.0f;                    // seconds between releases and before the first; default 1, > 0
    int maxZombies = 15;                        // wave size the current rule states (informational); default 15
    int totalSpawned = 0;                       // zombies released this night
    KillSources::Tally killsBy{};               // this night's deaths by what dealt the killing hit; from the wave's build
    struct ActiveZombiesTag;
    static constexpr ClassWide<int, ActiveZombiesTag> activeZombies{0};  // class-wide: released and not yet dead
    Ref<AmbientColorChanger> AmbientScript;     // the day and night cycle told when the wave ends
    bool isSpawning = false;                    // true while the release timer runs
    std::vector<Ref<GameObject>> spawnedZombies;// every zombie released since the last clean-up
    Ref<GameObject> skillsGameObject;           // the skill panel, inactive during play
    Ref<SkillPointHolder> skillSetup;           // holder of the unspent skill points; may be absent

    // Starts the night's wave: the first zombie comes spawnDelay seconds later.
    void ZombiSpawnla();
    // Checks the tunables against their limits, once.
    void Start() override;
    // Fills the queue for the persisted level.
    void LevelSpawnControl();
    // Stops the release timer.
    void StopSpawning();
    // Stops the release timer and drops the zombies still queued: the night's wave is what has
    // come out so far (and what is added to `spawnedZombies` and `activeZombies` by hand).
    void ReleaseNoMore();
    // Ends the wave: the night ends, the clean-up and the skill panel are scheduled.
    void AllZombiesDead();
    // A zombie's death, killed by `source`: one fewer alive. The wave ends once every queued
    // zombie has been released and none is alive.
    static void ZombieDied(World& world, KillSource source = KillSource::Other);

    // The rule table (built on first use).
    const std::vector<LevelSpawnRule>& ManualRules();
    // Zombies still waiting to be released this night.
    int queuedZombies() const { return static_cast<int>(spawnQueue.size()); }
    // The wave the persisted level brings, as template positions in release order: what
    // LevelSpawnControl will queue. Above level 100 the random wave is drawn at the first ask
    // for that level and kept until a night releases it, so the wave a day shows is the wave
    // its night brings. Empty for a level without a rule.
    const std::vector<int>& ComingWave();
    // This night's wave as it was queued: how many of each template position.
    const std::vector<int>& WaveByKind() const { return waveByKind; }

private:
    void InitializeManualRules();
    bool Queueable(int prefabIndex) const;
    void AddRule(int level, int max, const std::array<int, kRuleTemplateCount>& counts);
    void AddToSpawnQueue(int prefabIndex, int count);
    int TemplatePosition(const Ref<GameObject>& prefab) const;
    void SpawnZombie();
    Transform* PickSpawnPoint();
    void EndWaveIfOver();
    void DestroyAllZombies();
    void DestroyZombies();
    void ActivateSkillsGameObject();

    std::deque<Ref<GameObject>> spawnQueue;  // templates still to release this night, in order
    std::vector<LevelSpawnRule> manualRules;
    bool rulesInitialized = false;
    bool waveInProgress = false;  // from a wave's build until its end; a night ends once
    std::vector<int> comingWave;  // ComingWave's answer for comingLevel
    int comingLevel = 0;          // the level comingWave was made for; 0: none made
    std::vector<int> waveByKind;  // this night's queued wave, counted by template position
};
