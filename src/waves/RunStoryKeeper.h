#pragma once
// Writes the run's story as it happens, watching from outside: every commit of the store
// carries the story as it stands, the night being played with its kills so far, so the commit
// that keeps a survived night keeps its story too. A night survived (the cycle's night
// transition ending while the run lasts) adds the night's kills; a try of a night cut short (a
// revive reloads the scene) leaves its kills for the night's next try; the run's end
// (PlayerHealth::runOver) adds the fatal night's kills, keeps the story as the last finished
// run and shows it on the game-over screen. Money earned is the balance plus what was spent
// less the run's starting balance, sampled before the run's reset clears them. What happens
// behind the death screen (turrets still firing) is not the run's any more.
#include "economy/RunStory.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

class AmbientColorChanger;
class MoneyManager;
class PlayerHealth;
class Text;
class ZombieSpawner;

class RunStoryKeeper : public Behaviour {
public:
    Ref<PlayerHealth> playerHealth;
    Ref<ZombieSpawner> spawner;
    Ref<AmbientColorChanger> cycle;
    Ref<MoneyManager> moneyManager;
    Ref<Text> storyText;  // on the game-over screen; may be absent

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The story so far; the night being played is in nightInProgress, its kills up to the
    // last frame's in nightKills.
    const RunStory& story() const { return story_; }
    bool finished() const { return finished_; }

private:
    void SampleMoney();
    void Watch();
    void EndNight();
    void EndRun();
    KillSources::Tally TryKills() const;
    RunStory Current() const;
    void WriteInProgress();  // the save hook: the story as it stands, into the commit under way

    RunStory story_;   // the nights ended; nightKills holds only the night's earlier tries
    bool finished_ = false;
    bool loaded_ = false;
    bool nightRunning_ = false;
    bool tryCounted_ = false;         // the spawner's tally is this try's (its wave has been built)
    bool dead_ = false;               // the player has fallen: the try's kills are frozen
    KillSources::Tally frozenKills_{};
    bool started_ = false;
    int64_t lastMoney_ = 0;
    int64_t lastSpent_ = 0;
    int saveHook_ = 0;
    std::string lastWritten_;  // the story text last put into the store
};
