#pragma once
// The score, its on-screen text and the score thresholds that award skill points. The score
// and the index of the next threshold are persisted at every change (scrambled
// "PLAYER_SCORE" and "PLAYER_THRESHOLD_INDEX", flushed).
//
// A gain passes at most one threshold: a gain that crosses several awards one point, and each
// later gain one more while the score still stands at or above the next threshold.
#include <cstdint>
#include <string_view>
#include <vector>

#include "economy/EncryptedPlayerPrefs.h"
#include "economy/SkillPointReceiver.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

class ScoreManager : public Behaviour {
public:
    static constexpr std::string_view SCORE_KEY = EncryptedPlayerPrefs::SCORE_KEY;
    static constexpr std::string_view THRESHOLD_INDEX_KEY = EncryptedPlayerPrefs::THRESHOLD_INDEX_KEY;

    int32_t score = 0;                     // the score; loaded at start, default 0
    Ref<Text> scoreText;                   // shows the score with thousands separators; may be absent
    Ref<SkillPointReceiver> skillSetup;    // gets one skill point per threshold passed
    std::vector<int32_t> scoreThresholds = {  // scores that award a skill point, rising
        100,    10000,  20000,  45000,  60000,  100000,  150000,  200000,  300000,  400000,
        500000, 600000, 700000, 800000, 1100000, 1250000, 1400000, 1550000, 1700000, 1850000};
    int32_t nextThresholdIndex = 0;  // index of the next threshold not yet rewarded, 0..scoreThresholds.size()

    // Loads the score and the threshold index and shows the score.
    void Start() override;
    // Adds amount, persists and shows the score, then awards a skill point if a threshold is
    // passed. The score stops at the 32-bit limits instead of wrapping round.
    void AddScore(int32_t amount);
    // The run ended and its reset has stored a score of 0: the score in memory and on screen
    // follows, so nothing later writes the old run's score back. The threshold index stays.
    void ResetScore();

private:
    void Save();
    void UpdateScoreText();
    void CheckForSkillReward();
};
