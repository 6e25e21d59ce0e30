/*
 * Keeps a running score in memory and in scrambled preferences. A gain is stored and shown first,
 * and only then compared with the next threshold, so the award works on the new total.
 */
#include "economy/ScoreManager.h"

#include "platform/util/Mathf.h"
#include "platform/util/NumberFormat.h"

void ScoreManager::Start() {
    score = EncryptedPlayerPrefs::GetInt(SCORE_KEY, 0);
    nextThresholdIndex = EncryptedPlayerPrefs::GetInt(THRESHOLD_INDEX_KEY, 0);
    UpdateScoreText();
}

void ScoreManager::AddScore(int32_t amount) {
    // The sum is formed in double, which holds the sum of two 32-bit values exactly, and saturates
    // on the way back.
    score = Mathf::RoundToIntSaturated(static_cast<double>(score) + amount);
    Save();
    UpdateScoreText();
    CheckForSkillReward();
}

void ScoreManager::ResetScore() {
    score = 0;
    UpdateScoreText();
}

void ScoreManager::Save() {
    EncryptedPlayerPrefs::SetInt(SCORE_KEY, score);
    EncryptedPlayerPrefs::SetInt(THRESHOLD_INDEX_KEY, nextThresholdIndex);
    EncryptedPlayerPrefs::Save();
}

void ScoreManager::UpdateScoreText() {
    if (scoreText) scoreText->text = FormatN0(static_cast<int64_t>(score));
}

void ScoreManager::CheckForSkillReward() {
    if (EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SKILLS_COMPLETED_KEY, 0) == 1) return;
    // A stored index outside the table (edited by hand) awards nothing rather than reading past it.
    if (nextThresholdIndex < 0 || static_cast<size_t>(nextThresholdIndex) >= scoreThresholds.size()) return;
    if (score < scoreThresholds[static_cast<size_t>(nextThresholdIndex)]) return;
    // The raised index is stored before the point is given, so a later start does not award this
    // threshold again.
    ++nextThresholdIndex;
    Save();
    if (skillSetup) skillSetup->AddSkillPoint(1);
}
