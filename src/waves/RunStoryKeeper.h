#pragma once
// Writes the run's story as it happens, watching from outside: a night survived (the cycle's
// night transition ending while the run lasts) adds the night's kills and is kept in the
// scrambled store; the run's end (PlayerHealth::runOver) adds the fatal night's kills, keeps
// the story as the last finished run and shows it on the game-over screen. Money earned is
// the balance plus what was spent less the run's starting balance, sampled before the run's
// reset clears them.
#include "economy/RunStory.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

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
    void Update() override;

    const RunStory& story() const { return story_; }
    bool finished() const { return finished_; }

private:
    void SampleMoney();
    void EndNight();
    void EndRun();

    RunStory story_;
    bool finished_ = false;
    bool nightRunning_ = false;
    bool started_ = false;
    int64_t lastMoney_ = 0;
    int64_t lastSpent_ = 0;
};
