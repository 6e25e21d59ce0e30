/*
 * Start does one of two jobs by scene: in the garage it hides the locks of levels earned,
 * elsewhere it activates the level that LevelPlay stored. The keys come from the constructor, so
 * each list keeps its own progress.
 */
#include "garage/CheckpointLevels.h"

#include "garage/GarageKeys.h"
#include "garage/GarageUi.h"
#include "platform/log/Debug.h"
#include "platform/store/PlayerPrefs.h"

void CheckpointLevels::Start() {
    if (GarageUi::InGarage(world()))
        HideUnlockedLocks();
    else
        SwitchOnChosenLevel();
}

Ref<GameObject> CheckpointLevels::LockOf(int k) const {
    // Level 1 has no lock, so level 2 is at Level[0] and level 21 at Level[19].
    if (k < 2 || k > kLevels) return {};
    return Level[static_cast<size_t>(k - 2)];
}

void CheckpointLevels::HideUnlockedLocks() {
    // Completing level n unlocks n + 1, so the loop ends at 20.
    for (int n = 1; n < kLevels; ++n) {
        int done = PlayerPrefs::GetInt(GarageKeys::Numbered(doneKey_, n), 0);
        // The first four levels count as done only at exactly 1; the later ones at 1 or more.
        bool unlocked = n <= 4 ? done == 1 : done >= 1;
        if (unlocked) GarageUi::Show(*this, GarageUi::Numbered("Level", n + 1), LockOf(n + 1), false);
    }
}

void CheckpointLevels::SwitchOnChosenLevel() {
    int k = PlayerPrefs::GetInt(playKey_, 0);
    // 0, the default when no choice is stored, switches nothing on.
    if (k < 1 || k > kLevels) return;
    const Ref<GameObject>& level = LevelGame[static_cast<size_t>(k - 1)];
    if (!level) {
        Debug::LogWarning(name() + ": level " + std::to_string(k) + " has no content object in this scene.");
        return;
    }
    level->SetActive(true);
}

void CheckpointLevels::LevelPlay(int k) {
    if (k < 1 || k > kLevels) {
        Debug::LogWarning(name() + ": there is no level " + std::to_string(k) + "; the button is bound to a missing level.");
        return;
    }
    GarageUi::Show(*this, "loading", loading, true);
    GarageUi::Play(*this, "click", click);
    // Stored before the load starts, because Start in the play scene reads it.
    PlayerPrefs::SetInt(playKey_, k);
    PlayerPrefs::Save();
    world().LoadSceneAsync(GarageUi::PlayScene);
}
