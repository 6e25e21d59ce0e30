#pragma once
// A run's story: the nights it survived, its kills by what dealt them, the money it earned and
// spent and its best night (the night with the most kills; the earlier one on a tie). The run
// in progress lives in the scrambled store ("RUN_STORY", text), so quitting and resuming keeps
// it; a finished run is kept in the data folder ("last-run.json") for `nightsiege data`.
//
// A night being played is kept apart (`nightInProgress`, `nightKills`) until it is survived: a
// try of it cut short (a revive reloads the scene, the app goes down) leaves its kills there,
// and the night's next try adds to them. Settle() folds it in once the store says it is over.
//
//   RunStory story = RunStory::LoadInProgress();
//   story.Settle(currentNight);
//   story.AddNight(night, spawner->killsBy);
//   story.SaveInProgress();          // committed with the night's own progress
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/KillSource.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "platform/store/Files.h"

class RunStory {
public:
    static constexpr std::string_view IN_PROGRESS_KEY = EncryptedPlayerPrefs::RUN_STORY_KEY;
    static constexpr std::string_view LAST_RUN_FILE = "last-run.json";

    int nightsSurvived = 0;
    KillSources::Tally killsBy{};
    int64_t moneyEarned = 0;
    int64_t moneySpent = 0;
    int bestNight = 0;       // the night with the most kills; 0 before a night with a kill
    int bestNightKills = 0;
    int64_t startingMoney = -1;  // the balance the run began with; -1 until known
    int nightInProgress = 0;            // the night being played (its earlier tries' kills below); 0: none
    KillSources::Tally nightKills{};    // the kills of nightInProgress so far, not yet in killsBy

    // One survived night: its number and its kills by source.
    void AddNight(int night, const KillSources::Tally& kills);
    // Kills outside a survived night (the night the run ended in).
    void AddKills(const KillSources::Tally& kills);
    int TotalKills() const;
    // Folds the night in progress in as survived when the game's night has passed it; keeps it
    // (its kills carried into the night's next try) while the game is still on it. False when
    // the story is ahead of the game: an older run's, left when the run was reset.
    bool Settle(int currentNight);

    // The run in progress, an empty story when none is stored or the stored one is damaged.
    static RunStory LoadInProgress();
    // Writes the run in progress into the store without flushing it: the caller's flush
    // commits it with the night's progress.
    void SaveInProgress() const;
    static void ClearInProgress();

    // Keeps this story as the last finished run in the data folder.
    FileResult WriteLastRun() const;
    // The last finished run; nullopt with why set when there is none or it cannot be read.
    static std::optional<RunStory> ReadLastRun(std::string* why);
    static std::filesystem::path LastRunPath();

    // The story as the summary and `nightsiege data` show it, one figure a line.
    std::string Text() const;
    // The same, short enough for the game-over screen: the kills by source on one line.
    std::string SummaryText() const;
    std::string ToJsonText() const;
    // nullopt with why set when text is not a story this game wrote.
    static std::optional<RunStory> FromJsonText(std::string_view text, std::string* why);
};
