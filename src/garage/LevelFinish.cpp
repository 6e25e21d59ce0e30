/*
 * Stores the level's completion when the car arrives, then requests the garage scene.
 */
#include "garage/LevelFinish.h"

#include "garage/GarageKeys.h"
#include "garage/GarageUi.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/store/PlayerPrefs.h"

void LevelFinish::OnTriggerEnter(Collider& other) {
    // Loading is asynchronous, so the car can enter again before the scene changes; finished_ lets
    // only the first entry through.
    if (finished_ || !other.CompareTag(carTag)) return;
    finished_ = true;
    // Level 21 stores no flag but still returns to the garage.
    if (level >= 1 && level <= 20) PlayerPrefs::SetInt(GarageKeys::Numbered(doneKey, level), 1);
    PlayerPrefs::Save();
    Debug::Log("Level " + std::to_string(level) + " finished.");
    world().LoadSceneAsync(GarageUi::GarageScene);
}
