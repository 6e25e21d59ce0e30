#pragma once
// The battlefield of the zombie tests plus a save file in a temporary data folder, with
// zombies that stand where they are put (no navigation, no target), so that what a defence
// does to them can be measured exactly.
#include "economy/SaveManager.h"
#include "platform/log/Debug.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/Settings.h"
#include "store/TempFolder.h"
#include "zombies/ZombieScene.h"

#include <filesystem>
#include <optional>
#include <string>

class DefenceScene : public ZombieScene {
public:
    TempFolder ownFolder;
    std::filesystem::path folder;  // the data folder in use: our own, or one shared with a later "restart"
    SaveManager* save = nullptr;

    // With `sharedFolder` the scene uses that data folder, as a restarted game finds it.
    explicit DefenceScene(const std::filesystem::path& sharedFolder = {})
        : folder(sharedFolder.empty() ? ownFolder.path() : sharedFolder) {
        Settings::SetCurrent(Settings{});
        DataFolder::Set(folder);
        save = world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    }
    ~DefenceScene() { DataFolder::Set({}); }

    // A zombie standing at `pos` with `health`, hit only by what the test does.
    Zombie1Script* Dummy(const Vector3& pos, int health = 1000, bool capsule = true) {
        ZombieOptions o;
        o.agent = false;
        o.hasTarget = false;
        o.capsule = capsule;
        return Spawn(pos, o, [health](Zombie1Script& z) { z.health = health; });
    }

    // The save file as it is on disk now; nullopt when there is none or it does not decode.
    std::optional<SaveManager::SaveData> SavedOnDisk() const {
        const std::optional<std::string> content = Files::ReadFile(folder / SaveManager::kFileName);
        if (!content) return std::nullopt;
        return SaveManager::DecodeFile(*content);
    }
    bool Lists(const std::string& id) const {
        const auto saved = SavedOnDisk();
        if (!saved) return false;
        for (const SaveManager::SavedObject& o : saved->placedObjects)
            if (o.id == id) return true;
        return false;
    }
};
