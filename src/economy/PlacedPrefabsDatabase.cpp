/*
 * Builds a key-to-template map from the scene's list on waking and, after a delay, passes it to
 * the save manager for respawning.
 */
#include "economy/PlacedPrefabsDatabase.h"

#include "platform/log/Debug.h"


void PlacedPrefabsDatabase::Awake() {
    prefabDict.clear();
    for (size_t i = 0; i < prefabs.size(); ++i) {
        const PrefabItem& item = prefabs[i];
        if (item.key.empty() || !item.prefab) {
            Debug::LogError("PlacedPrefabsDatabase: entry " + std::to_string(i) +
                            " of the template list is incomplete (it needs a key and a template); skipped.");
            continue;
        }
        // A key listed twice keeps its later template.
        prefabDict[item.key] = item.prefab;
    }
    Invoke(&PlacedPrefabsDatabase::RespawnDelayed, kRespawnDelay);
}

void PlacedPrefabsDatabase::RespawnDelayed() {
    // Tested once, after the delay; without an instance nothing respawns and no retry is scheduled
    // here.
    if (!SaveManager::instance) {
        Debug::LogError("SaveManager INSTANCE hazır değil!");
        return;
    }
    SaveManager::instance->RespawnAll(prefabDict);
}
