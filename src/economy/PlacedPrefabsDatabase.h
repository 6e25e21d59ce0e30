#pragma once
// The templates of every placeable defence, by type key, and the start-up respawn: a moment
// after the scene's components are created it asks SaveManager to recreate every saved
// defence. The table is set in the scene.
#include <string>
#include <vector>

#include "economy/SaveManager.h"
#include "platform/core/Behaviour.h"
#include "platform/context/ClassWide.h"

class PlacedPrefabsDatabase : public Behaviour {
public:
    // One row of the table.
    struct PrefabItem {
        std::string key;         // type key, as SaveManager stores it ("Barikat_wooden", "Turret_Smg", "Mine")
        Ref<GameObject> prefab;  // the template created for that key
    };

    static constexpr float kRespawnDelay = 0.0001f;  // seconds after creation; late enough for every Awake of the scene

    std::vector<PrefabItem> prefabs;  // the table; a later row with the same key replaces an earlier one

    // Type key -> template, rebuilt whenever a database is created; one for the whole program.
    struct PrefabDictTag;
    static constexpr ClassWide<SaveManager::PrefabMap, PrefabDictTag> prefabDict{};

    void Awake() override;
    // Recreates the saved defences through SaveManager::instance.
    void RespawnDelayed();
};
