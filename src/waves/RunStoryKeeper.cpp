#include "waves/RunStoryKeeper.h"

#include <algorithm>

#include "economy/CoinTracker.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "platform/log/Debug.h"
#include "platform/ui/Text.h"
#include "player/PlayerHealth.h"
#include "waves/AmbientColorChanger.h"
#include "waves/ZombieSpawner.h"

void RunStoryKeeper::Start() {
    story_ = RunStory::LoadInProgress();
    // A story of survived nights beside a first night is an older run's, left when the app
    // went down between the run's reset and its story's.
    if (story_.nightsSurvived > 0 && EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1) <= 1)
        story_ = RunStory{};
}

void RunStoryKeeper::SampleMoney() {
    if (!moneyManager) return;
    const int64_t money = moneyManager->money;
    // Every purchase lowers the balance, so the spent total needs reading only then.
    if (money != lastMoney_ || !started_) lastSpent_ = CoinTracker::GetSpent();
    lastMoney_ = money;
    if (!started_ && story_.startingMoney < 0) story_.startingMoney = money;
    started_ = true;
    story_.moneySpent = lastSpent_;
    story_.moneyEarned = std::max<int64_t>(0, lastMoney_ + lastSpent_ - story_.startingMoney);
}

void RunStoryKeeper::Update() {
    if (finished_) return;
    if (playerHealth && playerHealth->runOver()) {
        EndRun();
        return;
    }
    SampleMoney();
    if (!cycle) return;
    if (nightRunning_ && !cycle->nightTransitionStarted) EndNight();
    nightRunning_ = cycle->nightTransitionStarted;
}

void RunStoryKeeper::EndNight() {
    const int night = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 2) - 1;
    story_.AddNight(night, spawner ? spawner->killsBy : KillSources::Tally{});
    story_.SaveInProgress();
    EncryptedPlayerPrefs::Save();
}

void RunStoryKeeper::EndRun() {
    finished_ = true;
    // The night the player fell in was not survived, but its kills belong to the run.
    if (nightRunning_ && spawner) story_.AddKills(spawner->killsBy);
    const FileResult written = story_.WriteLastRun();
    if (!written.ok) Debug::LogError("The run's story could not be kept: " + written.error);
    RunStory::ClearInProgress();
    EncryptedPlayerPrefs::Save();
    if (storyText) storyText->text = story_.SummaryText();
}
