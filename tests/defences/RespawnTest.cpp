// Placed defences across a restart: the save file's respawn hands each recreated defence its
// identifier, and what was destroyed or spent does not come back.
#include "DefenceScene.h"

#include "economy/PlacedPrefabsDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The defence templates of the game scene, by their type keys. The mine's component sits on a
// child of its template, inactive until armed.
void AddDatabase(DefenceScene& scene) {
    GameObject* mine = scene.world.CreateTemplate("MinePack");
    mine->tag = "Mine";
    GameObject* body = scene.world.CreateGameObject("MineBody", mine->transform());
    // The child is switched off before the Mine is added, so the component comes into being on an
    // inactive object.
    body->SetActive(false);
    auto* trigger = body->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    body->AddComponent<Mine>();
    scene.world.Build([&] {
        auto* db = scene.world.CreateGameObject("PrefabDatabase")->AddComponent<PlacedPrefabsDatabase>();
        // The keys must match the type strings given to RegisterPlacedObject letter for letter, as
        // they tie a saved entry to its template.
        db->prefabs = {{"Barikat_wooden", scene.BarricadeTemplate(Barikat::BarikatType::Normal)},
                       {"Turret_Pistol", scene.TurretTemplate()},
                       {"Mine", mine}};
    });
}

template <class T>
std::vector<T*> All(const DefenceScene& scene) {
    // The argument brings in inactive objects. Without it the respawned mine, whose component sits
    // on an inactive child, would not be found.
    return scene.world.FindObjectsOfType<T>(true);
}

}  // namespace

TEST(Respawn, DefencesComeBackWithTheirIdentifiers) {
    // Declared before the scenes, so the folder is destroyed after them.
    TempFolder folder;
    std::string barricadeId, turretId, mineId;
    {
        // The block ends the first scene before the restart, so what comes back can come only from
        // the file. This scene registers entries without building any defences.
        DefenceScene first(folder.path());
        barricadeId = first.save->RegisterPlacedObject("Barikat_wooden", {10, kGround, 5}, 30);
        turretId = first.save->RegisterPlacedObject("Turret_Pistol", {-8, kGround, 12}, 45);
        mineId = first.save->RegisterPlacedObject("Mine", {3, kGround, -7}, 0);
    }
    DefenceScene restarted(folder.path());
    AddDatabase(restarted);
    // The defences are recreated while this time runs, so the database has to be in the scene
    // beforehand.
    restarted.world.Advance(0.1f);

    std::vector<Barikat*> barricades = All<Barikat>(restarted);
    std::vector<AutoTurret*> turrets = All<AutoTurret>(restarted);
    std::vector<Mine*> mines = All<Mine>(restarted);
    ASSERT_EQ(barricades.size(), 1u);
    ASSERT_EQ(turrets.size(), 1u);
    ASSERT_EQ(mines.size(), 1u);
    EXPECT_EQ(barricades[0]->uniqueID, barricadeId);
    EXPECT_EQ(turrets[0]->uniqueID, turretId);
    EXPECT_EQ(mines[0]->uniqueID, mineId) << "found on the inactive child";
    EXPECT_EQ(barricades[0]->transform()->position(), Vector3(10, kGround, 5));
    EXPECT_EQ(barricades[0]->transform()->rotation(), Quaternion::Euler(0, 30, 0));
    // The file gave a yaw of 45 and no pitch; the respawn adds the turret's 270. The barricade
    // above gets its 30 degrees alone.
    EXPECT_EQ(turrets[0]->transform()->rotation(), Quaternion::Euler(270, 45, 0)) << "turrets come back at pitch 270";
    EXPECT_EQ(barricades[0]->health, 50);
}

TEST(Respawn, RespawnedBarricadeAndTurretLeaveTheFileWhenDestroyed) {
    TempFolder folder;
    std::string barricadeId, turretId;
    {
        DefenceScene first(folder.path());
        barricadeId = first.save->RegisterPlacedObject("Barikat_wooden", {10, kGround, 5}, 0);
        turretId = first.save->RegisterPlacedObject("Turret_Pistol", {-8, kGround, 12}, 0);
    }
    DefenceScene restarted(folder.path());
    AddDatabase(restarted);
    restarted.world.Advance(0.1f);
    ASSERT_EQ(All<Barikat>(restarted).size(), 1u);
    ASSERT_EQ(All<AutoTurret>(restarted).size(), 1u);

    // The damage of 100 is more than the barricade's 50 health. The entry is gone as soon as the
    // call returns, with no step between, and the turret's entry stays until the turret falls too.
    All<Barikat>(restarted)[0]->TakeDamage(100);
    EXPECT_FALSE(restarted.Lists(barricadeId));
    EXPECT_TRUE(restarted.Lists(turretId));
    All<AutoTurret>(restarted)[0]->TakeDamage(1000);
    EXPECT_FALSE(restarted.Lists(turretId));
    restarted.world.Step();

    // The second scene is still alive here, so the removals must already be on disk and cannot
    // wait for its shutdown.
    DefenceScene again(folder.path());
    AddDatabase(again);
    again.world.Advance(0.1f);
    EXPECT_TRUE(All<Barikat>(again).empty());
    EXPECT_TRUE(All<AutoTurret>(again).empty());
}

TEST(Respawn, SpentMineDoesNotComeBack) {
    TempFolder folder;
    {
        DefenceScene first(folder.path());
        const std::string id = first.save->RegisterPlacedObject("Mine", {20, kGround, 20}, 0);
        Mine* placed = first.PlaceMine({20, kGround, 20});
        // Registering makes an entry but no object. Giving the mine that identifier before the
        // first step ties the two together, so its explosion can remove the entry.
        placed->uniqueID = id;
        Ref<Mine> mine(placed);
        Zombie1Script* zombie = first.Dummy({30, kGround, 20});
        first.world.Step();
        zombie->transform()->SetPosition({20, kGround, 20});
        ASSERT_TRUE(first.StepUntil([&] { return !mine; }, 3));
    }
    DefenceScene restarted(folder.path());
    AddDatabase(restarted);
    restarted.world.Advance(0.1f);
    EXPECT_TRUE(All<Mine>(restarted).empty());
    // The file itself remains after its last entry has gone; it is its list that is empty.
    ASSERT_TRUE(restarted.SavedOnDisk());
    EXPECT_TRUE(restarted.SavedOnDisk()->placedObjects.empty());
}
