#include "waves/RunStoryKeeper.h"

#include <algorithm>

#include "economy/CoinTracker.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "platform/log/Debug.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/PlayerHealth.h"
#include "waves/AmbientColorChanger.h"
#include "waves/ZombieSpawner.h"

void RunStoryKeeper::Start() {
    story_ = RunStory::LoadInProgress();
    lastWritten_ = EncryptedPlayerPrefs::GetString(RunStory::IN_PROGRESS_KEY);
    const int night = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1);
    // A story ahead of the game is an older run's, left when the app went down between the
    // run's reset and its story's.
    if ((story_.nightsSurvived > 0 && night <= 1) || !story_.Settle(night)) story_ = RunStory{};
    loaded_ = true;
}

void RunStoryKeeper::OnEnable() {
    Ref<RunStoryKeeper> self(this);
    saveHook_ = PlayerPrefs::AddSaveHook([self] {
        if (self) self->WriteInProgress();
    });
}

void RunStoryKeeper::OnDisable() { PlayerPrefs::RemoveSaveHook(saveHook_); }

void RunStoryKeeper::SampleMoney() {
    if (!moneyManager || dead_) return;
    const int64_t money = moneyManager->money;
    // Every purchase lowers the balance, so the spent total needs reading only then.
    if (money != lastMoney_ || !started_) lastSpent_ = CoinTracker::GetSpent();
    lastMoney_ = money;
    if (!started_ && story_.startingMoney < 0) story_.startingMoney = money;
    started_ = true;
    story_.moneySpent = lastSpent_;
    story_.moneyEarned = std::max<int64_t>(0, lastMoney_ + lastSpent_ - story_.startingMoney);
}

// What the frame's others did since the last look: the night's start and its wave, a fall.
void RunStoryKeeper::Watch() {
    if (!dead_ && playerHealth && playerHealth->isDead) {
        frozenKills_ = TryKills();
        dead_ = true;
    }
    if (!cycle) return;
    const bool running = cycle->nightTransitionStarted;
    if (running && !nightRunning_) {
        const int night = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1);
        // Another night's leftovers cannot be this one's earlier tries.
        if (story_.nightInProgress != night) story_.nightKills = {};
        story_.nightInProgress = night;
    }
    // The spawner's tally is the last night's until this night's wave is built.
    if (running && spawner && spawner->isSpawning) tryCounted_ = true;
    if (nightRunning_ && !running && !dead_) EndNight();
    nightRunning_ = running;
}

void RunStoryKeeper::Update() {
    if (finished_) return;
    if (playerHealth && playerHealth->runOver()) {
        EndRun();
        return;
    }
    SampleMoney();
    Watch();
}

KillSources::Tally RunStoryKeeper::TryKills() const {
    if (dead_) return frozenKills_;
    return tryCounted_ && spawner ? spawner->killsBy : KillSources::Tally{};
}

RunStory RunStoryKeeper::Current() const {
    RunStory now = story_;
    const KillSources::Tally kills = TryKills();
    for (size_t i = 0; i < kills.size(); ++i) now.nightKills[i] += kills[i];
    return now;
}

void RunStoryKeeper::WriteInProgress() {
    if (!loaded_ || finished_) return;
    // Whatever this frame has done so far, up to the commit's own change (the night's end
    // comes from the last zombie's death, inside the frame).
    SampleMoney();
    Watch();
    const std::string text = Current().ToJsonText();
    if (text == lastWritten_) return;
    EncryptedPlayerPrefs::SetString(RunStory::IN_PROGRESS_KEY, text);
    lastWritten_ = text;
}

void RunStoryKeeper::EndNight() {
    story_.AddNight(story_.nightInProgress, Current().nightKills);
    story_.nightInProgress = 0;
    story_.nightKills = {};
    tryCounted_ = false;
}

void RunStoryKeeper::EndRun() {
    Watch();
    // The night the player fell in was not survived, but its kills belong to the run.
    story_.AddKills(Current().nightKills);
    story_.nightInProgress = 0;
    story_.nightKills = {};
    finished_ = true;
    const FileResult written = story_.WriteLastRun();
    if (!written.ok) Debug::LogError("The run's story could not be kept: " + written.error);
    RunStory::ClearInProgress();
    EncryptedPlayerPrefs::Save();
    if (storyText) storyText->text = story_.SummaryText();
}
