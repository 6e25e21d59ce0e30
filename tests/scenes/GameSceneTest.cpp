/*
 * Loads the game's scene through the fixture and checks the world it builds: ground and navigation
 * mesh, player and camera, zombie kinds, save table, day loop and screen references. What a run
 * reads from disk or settings, such as `save.json` or the cache folder, is put in place before
 * `Load()`. Tests that look at values set by a component's own start code call `Step()` or
 * `Advance()` after it. Templates and scene objects are checked differently: templates are reached
 * through the spawner, the save table or `FindTemplate`, while the searches by type and tag show
 * what stands in the scene.
 */
#include "SceneFixture.h"
#include "common/SceneNames.h"

#include "defences/AutoTurret.h"
#include "defences/Barikat.h"
#include "defences/Mine.h"
#include "economy/PlacedPrefabsDatabase.h"
#include "economy/SaveManager.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/store/Files.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "player/FollowCamera.h"
#include "player/PlayerHealth.h"
#include "player/PrefabTriggerScript.h"
#include "player/SettingsManager.h"
#include "player/ThirdPersonCharacterController.h"
#include "scenes/ArmoryBuilder.h"
#include "scenes/LevelBuilder.h"
#include "scenes/SceneLayers.h"
#include "scenes/ZombieTemplates.h"
#include "waves/AmbientColorChanger.h"
#include "zombies/Zombie1Script.h"

#include <sys/stat.h>

#include <cmath>
#include <set>

namespace {

// Looks the spawner up afresh on each call, so the reload test gets the spawner of the newly
// loaded scene and not a pointer kept from the one before.
ZombieSpawner* Spawner(World& w) { return w.FindObjectOfType<ZombieSpawner>(); }

// Reads the script from the template itself, not from a spawned copy. The pointer is null when the
// object carries no such component, so the test that walks all kinds asserts on it before reading
// any value.
Zombie1Script* ZombieOf(const Ref<GameObject>& t) { return t->GetComponent<Zombie1Script>(); }

}  // namespace

TEST_F(SceneTest, BuildsTheLevelWithTheGroundTopAtTheGameHeight) {
    World& w = Load();
    EXPECT_EQ(w.activeScene().name, "Game");
    // The same index is handed to `LoadScene` in the reload test, so it has to stand for this
    // scene.
    EXPECT_EQ(sceneIndex, 0);
    // A ray straight down from above the middle lands on the ground's top.
    RaycastHit hit;
    // The ray covers heights 600 down to 500. The mask limits it to the ground layer, so an
    // obstacle or the player in the middle can't be hit first. It is an assertion because `hit`
    // means nothing without a hit.
    ASSERT_TRUE(Physics::Raycast(w, {0, 600, 0}, Vector3::down(), hit, 100, SceneLayers::Mask(SceneLayers::Ground)));
    EXPECT_NEAR(hit.point.y, LevelBuilder::kGroundHeight, 1e-3);
    EXPECT_TRUE(w.system<Navigation>().hasNavMesh());
    // A few dozen obstacles, each a hole in the navigation mesh.
    const std::vector<GameObject*> obstacles = w.FindGameObjectsWithTag("Engel");
    // A lower bound, not an exact count: the layout may gain obstacles without touching this test,
    // but an empty or thinned level fails.
    EXPECT_GE(obstacles.size(), 24u);
    for (GameObject* o : obstacles) {
        const NavMeshSource* source = o->GetComponent<NavMeshSource>();
        ASSERT_NE(source, nullptr) << o->name;
        EXPECT_FALSE(source->walkable) << o->name;
    }
}

// The level is the same in every run: the first game bakes it into the cache folder of the
// settings and the next one loads that mesh, the same one.
TEST_F(SceneTest, TheLevelsMeshIsKeptInTheSettingsCacheFolderForTheNextRun) {
    // Starts from a copy of the current settings so that the cache folder is the one value
    // changed. It has to be set before the first `Load()`, or that run would bake without this
    // folder.
    Settings cached = Settings::Current();
    cached.cacheFolder = (folder / "cache").string();
    Settings::SetCurrent(cached);
    int polygons = 0;
    std::vector<ino_t> files;  // the kept file's inode after each run: a bake would replace it
    for (int run = 0; run < 2; ++run) {
        World& w = Load();
        Navigation& nav = w.system<Navigation>();
        EXPECT_EQ(nav.bakeCacheFolder, folder / "cache");
        ASSERT_TRUE(nav.hasNavMesh());
        // The first run supplies the reference count, so the comparison below gains its meaning in
        // the second run, when the mesh should come from the cache.
        if (run == 0) polygons = nav.polygonCount();
        EXPECT_EQ(nav.polygonCount(), polygons);
        std::vector<std::filesystem::path> kept;
        // The iterator throws if the folder doesn't exist, which fails the test as well: the first
        // load must have created it. The prefix keeps other files in the folder out of the count.
        for (const auto& entry : std::filesystem::directory_iterator(folder / "cache"))
            if (entry.path().filename().string().starts_with("navmesh-")) kept.push_back(entry.path());
        // A second bake stored under another name would leave two files here. The assertion also
        // guards the use of `kept[0]` below.
        ASSERT_EQ(kept.size(), 1u);
        struct stat info {};
        // A new bake of the same level could hold the same bytes, so comparing contents would
        // prove nothing. A new file put in place of the old one shows up as a different inode
        // number.
        ASSERT_EQ(::stat(kept[0].c_str(), &info), 0);
        files.push_back(info.st_ino);
    }
    EXPECT_EQ(files[0], files[1]) << "the second run baked again instead of loading the kept mesh";
}

TEST_F(SceneTest, SpawnPointsStandOnTheMeshRoundTheEdge) {
    World& w = Load();
    ZombieSpawner* spawner = Spawner(w);
    ASSERT_NE(spawner, nullptr);
    // Checked before the loop, since an empty list would let the loop pass without testing a
    // single point.
    ASSERT_EQ(spawner->spawnPoints.size(), static_cast<size_t>(LevelBuilder::kSpawnPointCount));
    for (const Ref<Transform>& p : spawner->spawnPoints) {
        const Vector3 at = p->position();
        // Distance from the middle measured on the ground plane, without height: a point at x 40,
        // z 30 lies 50 out and passes, while x 30, z 30 lies about 42.4 out and fails.
        EXPECT_GT(std::hypot(at.x, at.z), 45.0f);
        // The small search radius matters: a larger one could find mesh well away from the point
        // and hide a spawn point that stands inside an obstacle's hole.
        std::optional<Vector3> onMesh = w.system<Navigation>().SamplePosition(at, 0.5f);
        ASSERT_TRUE(onMesh.has_value());
        EXPECT_NEAR(onMesh->y, LevelBuilder::kGroundHeight, 0.3f);
    }
}

TEST_F(SceneTest, ThePlayerCarriesItsTaggedPartsAndTheCameraFollowsIt) {
    World& w = Load();
    // One step lets the start code run; the ammunition, the aiming flags and the camera position
    // below are checked in the state it leaves.
    w.Step();
    // Exactly one, because `FindWithTag` gives back a single object and a second tagged one would
    // make it unclear which the game gets.
    ASSERT_EQ(w.FindGameObjectsWithTag("Oyuncu").size(), 1u);
    GameObject* player = w.FindWithTag("Oyuncu");
    ThirdPersonCharacterController* c = player->GetComponent<ThirdPersonCharacterController>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(player->GetComponent<PlayerHealth>(), nullptr);
    EXPECT_EQ(c->bulletSpawns.size(), 1u);
    EXPECT_TRUE(c->atesParticle);
    EXPECT_TRUE(c->gunSound);
    EXPECT_NE(w.FindWithTag("GripLeft"), nullptr);
    // The default weapon's magazine, applied after the controller's own start.
    EXPECT_EQ(c->currentAmmo, ArmoryBuilder::Weapons()[ArmoryBuilder::kDefaultWeapon].maxAmmo);
    // The settings started after the controller: the stored automatic fire decides.
    EXPECT_FALSE(c->userPrefAutoMode);
    // Despite its name, true here goes with aiming by hand; the night test expects false once
    // aiming is automatic.
    EXPECT_TRUE(c->autoMode);  // by day the player aims by hand
    GameObject* cam = w.FindWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    // At the offset the framing chose for the screen's shape, looking down on the player.
    const FollowCamera* follow = cam->GetComponent<FollowCamera>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(cam->transform()->position(), player->transform()->position() + follow->offset);
    // The offset depends on the screen's shape, so no exact numbers are tested, just that the
    // camera is more than 10 above the player and on its negative z side.
    EXPECT_GT(follow->offset.y, 10);
    EXPECT_LT(follow->offset.z, 0);
}

// The order matters because the settings must start after the controller for the stored automatic
// fire to have the last word, as the player test expects.
TEST_F(SceneTest, TheSettingsObjectIsCreatedAfterThePlayer) {
    World& w = Load();
    // Positions in the world's object list stand for the order of creation. If the settings object
    // is absent, its index stays 0 and the strict comparison at the end fails.
    size_t playerAt = 0, settingsAt = 0;
    for (size_t i = 0; i < w.objects().size(); ++i) {
        if (w.objects()[i]->GetComponent<ThirdPersonCharacterController>()) playerAt = i;
        if (w.objects()[i]->GetComponent<SettingsManager>()) settingsAt = i;
    }
    EXPECT_LT(playerAt, settingsAt);
}

TEST_F(SceneTest, SeventeenZombieKindsEscalate) {
    World& w = Load();
    const std::vector<Ref<GameObject>>& kinds = Spawner(w)->zombiePrefabs;
    ASSERT_EQ(kinds.size(), 17u);
    for (size_t i = 0; i < kinds.size(); ++i) {
        ASSERT_TRUE(kinds[i]);
        EXPECT_TRUE(kinds[i]->isTemplate());
        const Zombie1Script* z = ZombieOf(kinds[i]);
        ASSERT_NE(z, nullptr);
        // One row for each of the eight pickup kinds; the drop table test checks on the last
        // zombie kind that the rows are all different.
        EXPECT_EQ(z->dropItems.size(), 8u);
        EXPECT_FALSE(z->attackSounds.empty());
        // The first kind has no predecessor to be compared with.
        if (i == 0) continue;
        const Zombie1Script* before = ZombieOf(kinds[i - 1]);
        // Every later kind is worth more; over any three kinds it also gets tougher and hits harder.
        EXPECT_GT(z->minScore, before->minScore) << i;
        EXPECT_GT(z->maxMoney, before->maxMoney) << i;
        // Unlike score and money, the drop chance may stay level from one kind to the next; it
        // just must not fall.
        EXPECT_GE(z->overallDropChance, before->overallDropChance) << i;
        // Health and damage are compared three kinds apart, 3 with 0, 4 with 1 and so on up to 16
        // with 13, so a kind may be weaker than its direct neighbour without breaking the rule.
        if (i >= 3) {
            const Zombie1Script* back3 = ZombieOf(kinds[i - 3]);
            EXPECT_GT(z->health, back3->health) << i;
            EXPECT_GT(z->maxDamage, back3->maxDamage) << i;
        }
    }
}

TEST_F(SceneTest, DropTablesCoverTheEightPickupKinds) {
    World& w = Load();
    const Zombie1Script* z = ZombieOf(Spawner(w)->zombiePrefabs.back());
    // A set, so that two rows with the same pickup type count once: eight rows with one type
    // repeated give 7 and fail the check after the loop.
    std::set<int> kinds;
    for (const DropItem& row : z->dropItems) {
        ASSERT_TRUE(row.prefab);
        EXPECT_GT(row.dropChance, 0);
        const PrefabTriggerScript* pickup = row.prefab->GetComponent<PrefabTriggerScript>();
        ASSERT_NE(pickup, nullptr);
        kinds.insert(static_cast<int>(pickup->prefabType));
    }
    EXPECT_EQ(kinds.size(), 8u);
    // Later kinds drop the rarer pickups more often than money.
    const std::array<float, 8> weak = ZombieTemplates::DropWeights(0), strong = ZombieTemplates::DropWeights(16);
    // The arguments 0 and 16 are the first and last of the seventeen kinds, the widest span to
    // compare. Slot 0 must shrink and slot 2 must grow between them.
    EXPECT_LT(strong[0], weak[0]);
    EXPECT_GT(strong[2], weak[2]);
}

TEST_F(SceneTest, TemplatesAreMadeOnceAndReboundToEachLoadedScene) {
    World& w = Load();
    // Held across the reload so that the object's identity can be compared afterwards: an equal
    // but rebuilt template would have another address and fail.
    const Ref<GameObject> first = Spawner(w)->zombiePrefabs.front();
    const GameObject* bullet = w.FindTemplate("Bullet");
    ASSERT_NE(bullet, nullptr);
    // Counted before the reload as the baseline; a manager that survived and was also created
    // again would raise the later count.
    const size_t objectsBefore = w.objects().size();
    const Transform* playerBefore = w.FindWithTag("Oyuncu")->transform();
    EXPECT_EQ(ZombieOf(first)->target.get(), playerBefore);

    // Loads the scene again into the same world, unlike a second `Load()`, so templates and
    // surviving managers stay and meet the new scene's objects.
    w.LoadScene(sceneIndex);
    w.Step();
    ZombieSpawner* again = Spawner(w);
    EXPECT_EQ(again->zombiePrefabs.front().get(), first.get());
    EXPECT_EQ(w.FindTemplate("Bullet"), bullet);
    const Transform* playerAfter = w.FindWithTag("Oyuncu")->transform();
    // The template outlives the scene, but the player it aims at doesn't. Without rebinding,
    // zombies copied from it would chase a target from the scene that was left.
    EXPECT_EQ(ZombieOf(first)->target.get(), playerAfter);
    EXPECT_TRUE(ZombieOf(first)->scoreManager);
    EXPECT_TRUE(ZombieOf(first)->moneyManager);
    EXPECT_TRUE(ZombieOf(first)->DamageRed);
    // The survivors of the first load (the single-instance managers) are not doubled.
    EXPECT_EQ(w.objects().size(), objectsBefore);
    EXPECT_EQ(w.FindObjectsOfType<SaveManager>().size(), 1u);
}

TEST_F(SceneTest, TheSaveTableKnowsEveryPlaceableDefence) {
    World& w = Load();
    w.Step();
    const SaveManager::PrefabMap& table = PlacedPrefabsDatabase::prefabDict;
    // The four barricades, six turrets and the mine. These strings are also the names written into
    // the save file, so renaming a key cuts existing saves off from their templates.
    for (const char* key : {"Barikat_wooden", "Barikat_armored", "Barikat_bombed", "Barikat_electric", "Turret_Pistol",
                            "Turret_Smg", "Turret_Shotgun", "Turret_Rifle", "Turret_LMG", "Turret_Sniper", "Mine"}) {
        auto found = table.find(key);
        // Has to stop the test on a missing key, because the next line reads through the iterator
        // and `end()` must not be dereferenced.
        ASSERT_NE(found, table.end()) << key;
        EXPECT_TRUE(found->second->isTemplate()) << key;
    }
}

// The game finds these by tag; a scene that renamed one would leave its searcher empty-handed.
TEST_F(SceneTest, EveryTagTheGameSearchesForIsCarriedByTheScene) {
    World& w = Load();
    w.Step();
    for (std::string_view tag :
         {SceneNames::PlayerTag, SceneNames::GunTag, SceneNames::BulletSpawnTag, SceneNames::MuzzleFlashTag,
          SceneNames::LeftGripTag, SceneNames::MoneyManagerTag, SceneNames::CameraTag, SceneNames::ObstacleTag,
          SceneNames::DropMoneyTag, SceneNames::DropSpeedTag, SceneNames::DropGrenadeTag, SceneNames::DropHealthTag,
          SceneNames::DropMineTag, SceneNames::DropInvincibleTag})
        EXPECT_NE(w.FindWithTag(tag), nullptr) << tag;

    // Defences are checked on their templates, since a first start has none in the scene to find
    // by tag. The key's prefix picks the expected tag: `Barikat_wooden` gives the barricade tag,
    // `Turret_Smg` the turret tag, and `Mine`, with neither prefix, falls through to the last.
    for (const auto& [key, prefab] : PlacedPrefabsDatabase::prefabDict) {
        const std::string_view expected = key.starts_with("Barikat_") ? SceneNames::BarikatTag
                                          : key.starts_with("Turret_") ? SceneNames::TurretTag
                                                                       : SceneNames::MineTag;
        EXPECT_EQ(prefab->tag, expected) << key;
    }
    for (const Ref<GameObject>& kind : Spawner(w)->zombiePrefabs) EXPECT_EQ(kind->tag, SceneNames::ZombieTag);
}

// Every defence in the field was bought and placed: a first start has none, and no preview
// stands in the open.
TEST_F(SceneTest, AFirstStartHasNoDefencesInTheField) {
    World& w = Load();
    w.Step();
    // The templates for all three types exist at this point, so an empty result also shows that
    // searches by type pass over templates.
    EXPECT_TRUE(w.FindObjectsOfType<Barikat>().empty());
    EXPECT_TRUE(w.FindObjectsOfType<AutoTurret>().empty());
    EXPECT_TRUE(w.FindObjectsOfType<Mine>().empty());
    for (const char* tag : {"Barikat", "Turret", "Mine"}) EXPECT_TRUE(w.FindGameObjectsWithTag(tag).empty()) << tag;
    EXPECT_TRUE(SaveManager::instance->data.placedObjects.empty());
}

TEST_F(SceneTest, TheDayLoopAndTheSpawnerAreWired) {
    World& w = Load();
    w.Step();
    AmbientColorChanger* cycle = w.FindObjectOfType<AmbientColorChanger>();
    ASSERT_NE(cycle, nullptr);
    // The two hold references to each other, so both directions are checked; one side alone could
    // be set while the other is left empty.
    EXPECT_EQ(cycle->SpawnScript.get(), Spawner(w));
    EXPECT_EQ(Spawner(w)->AmbientScript.get(), cycle);
    EXPECT_TRUE(cycle->NextNightButton);
    // The game opens by day: the button that starts the night shows, and the night notice is still
    // hidden.
    EXPECT_TRUE(cycle->NextNightButton->activeSelf());
    EXPECT_FALSE(cycle->NightBilgi->activeSelf());
    // The pickups find their six sounds and the money manager by tag.
    for (const char* tag : {"dropMoney", "dropSpeed", "dropGranade", "dropHealth", "dropMine", "dropInvincible", "MoneyManager"})
        EXPECT_NE(w.FindWithTag(tag), nullptr) << tag;
}

TEST_F(SceneTest, TheNextNightButtonStartsANightWithAutomaticAiming) {
    World& w = Load();
    w.Step();
    ThirdPersonCharacterController* c = w.FindObjectOfType<ThirdPersonCharacterController>();
    Button* next = w.Find("NextNightButton")->GetComponent<Button>();
    // The click must be accepted, or the rest of the test would examine the day and report
    // misleading failures.
    ASSERT_TRUE(next->Click());
    w.Advance(1);
    EXPECT_EQ(w.Find("NextNightButton"), nullptr);  // it went with the tap
    EXPECT_EQ(w.Find("ArmoryButton"), nullptr);     // the day buttons hide by night
    EXPECT_TRUE(c->isNight);
    EXPECT_FALSE(c->autoMode);
    // The controls for aiming, firing and reloading by hand are gone, as `Find` no longer gives
    // them back. The movement joystick must remain, because walking stays with the player at
    // night.
    EXPECT_EQ(w.Find("FireButton"), nullptr);
    EXPECT_EQ(w.Find("LookJoystick"), nullptr);
    EXPECT_EQ(w.Find("ReloadButton"), nullptr);
    EXPECT_NE(w.Find("MovementJoystick"), nullptr);
    // Together with the second above, 8.5 seconds have passed since the tap, by which time
    // spawning must be under way.
    w.Advance(7.5f);
    EXPECT_TRUE(Spawner(w)->isSpawning);
    // Queued and spawned are added because a zombie that enters the field moves from one count to
    // the other: 4 queued and 1 out, or 2 and 3, both make 5. The check therefore doesn't depend
    // on the exact moment.
    EXPECT_EQ(Spawner(w)->queuedZombies() + Spawner(w)->totalSpawned, 5);
}

TEST_F(SceneTest, SavedDefencesComeBackFromTheirTemplates) {
    SaveManager::SaveData saved;
    // One turret, one barricade and one mine, so each of the three component types is restored
    // once. The names must be keys of the save table, and the ids must differ for the count at the
    // end.
    saved.placedObjects.push_back({"00000000-0000-4000-8000-00000000000a", "Turret_Smg", 10, 576, 10, 90});
    saved.placedObjects.push_back({"00000000-0000-4000-8000-00000000000b", "Barikat_electric", -10, 576, 10, 0});
    saved.placedObjects.push_back({"00000000-0000-4000-8000-00000000000c", "Mine", 0, 576, -10, 0});
    // Must be written before `Load()`. It goes through the game's own encoder, so the file has the
    // form that the game reads back.
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", SaveManager::EncodeFile(saved)).ok);
    World& w = Load();
    w.Advance(0.1f);
    std::set<std::string> ids;
    for (AutoTurret* t : w.FindObjectsOfType<AutoTurret>()) {
        // A turret without an id didn't come from the save and is left out of the checks.
        if (t->uniqueID.empty()) continue;
        ids.insert(t->uniqueID);
        EXPECT_EQ(t->gameObject()->name, "Turret_Smg(Clone)");
        // The respawn pitches turrets by 270 degrees; the model then stands upright.
        const Vector3 up = t->transform()->TransformDirection({0, 0, 1});
        // A pitch of 270 degrees about x turns the local direction (0, 0, 1) into (0, 1, 0), since
        // the new y is minus the sine of 270, which is 1. A further turn about the vertical axis
        // leaves it unchanged, so the check holds whichever way the turret faces.
        EXPECT_NEAR(up.y, 1, 1e-4);
    }
    for (Barikat* b : w.FindObjectsOfType<Barikat>())
        if (!b->uniqueID.empty()) ids.insert(b->uniqueID);
    for (Mine* m : w.FindObjectsOfType<Mine>())
        if (!m->uniqueID.empty()) ids.insert(m->uniqueID);
    // Each saved id must have come back on a defence; one lost entry leaves 2.
    EXPECT_EQ(ids.size(), 3u);
}

TEST_F(SceneTest, EveryScreenReferenceOfThePlayerAndTheNightLoopIsSet) {
    World& w = Load();
    // The references are read after a step, so those filled in by start code count as set too.
    w.Step();
    const ThirdPersonCharacterController* c = w.FindObjectOfType<ThirdPersonCharacterController>();
    const PlayerHealth* h = w.FindObjectOfType<PlayerHealth>();
    const AmbientColorChanger* a = w.FindObjectOfType<AmbientColorChanger>();
    // Each reference is reduced to a flag beside its name when the list is built. A new screen
    // reference on one of these three components has to be added here by hand to be covered.
    const std::vector<std::pair<const char*, bool>> refs = {
        {"movementJoystick", bool(c->movementJoystick)}, {"lookJoystick", bool(c->lookJoystick)},
        {"manualLookJoystickUI", bool(c->manualLookJoystickUI)}, {"manualFireButtonUI", bool(c->manualFireButtonUI)},
        {"animator", bool(c->animator)}, {"controller", bool(c->controller)}, {"bulletPrefab", bool(c->bulletPrefab)},
        {"bulletScript", bool(c->bulletScript)}, {"leftArmIK", bool(c->leftArmIK)}, {"reloadSlider", bool(c->reloadSlider)},
        {"reloadButton", bool(c->reloadButton)}, {"ammoText", bool(c->ammoText)}, {"reloadingUI", bool(c->reloadingUI)},
        {"reloadingUI2", bool(c->reloadingUI2)}, {"grenadePrefab", bool(c->grenadePrefab)},
        {"grenadeSpawnPoint", bool(c->grenadeSpawnPoint)}, {"explosionEffect", bool(c->explosionEffect)},
        {"grenadePull", bool(c->grenadePull)}, {"grenadeButton", bool(c->grenadeButton)},
        {"grenadeCountText", bool(c->grenadeCountText)}, {"speedIcon", bool(c->speedIcon)}, {"defGunn", bool(c->defGunn)},
        {"reloadAudioSource", bool(c->reloadAudioSource)}, {"reloadObject", bool(c->reloadObject)},
        {"infiniteAmmoInverseObject", bool(c->infiniteAmmoInverseObject)}, {"lootMagnetVisual", bool(c->lootMagnetVisual)},
        {"Minigun", bool(c->Minigun)}, {"healthSlider", bool(h->healthSlider)}, {"healthText", bool(h->healthText)},
        {"audioSource", bool(h->audioSource)}, {"characterController", bool(h->characterController)},
        {"outlineScripti", bool(h->outlineScripti)}, {"deadPanel", bool(h->deadPanel)},
        {"deadRevivePanel", bool(h->deadRevivePanel)}, {"deathScoreText", bool(h->deathScoreText)},
        {"highScoreText", bool(h->highScoreText)}, {"survivedDaysText", bool(h->survivedDaysText)},
        {"zombiesKilledText", bool(h->zombiesKilledText)}, {"coinSpentText", bool(h->coinSpentText)},
        {"killTextPrefab", bool(h->killTextPrefab)}, {"deathSes", bool(h->deathSes)}, {"loadingPanel", bool(h->loadingPanel)},
        {"loadingPercentText", bool(h->loadingPercentText)}, {"olumsuzlukIcon", bool(h->olumsuzlukIcon)},
        {"scoreManager", bool(h->scoreManager)},
        {"NightBilgi", bool(a->NightBilgi)}, {"nightText", bool(a->nightText)}, {"nightSayiText", bool(a->nightSayiText)},
        {"player", bool(a->player)}, {"canvasButton5", bool(a->canvasButton5)}, {"loadingText", bool(a->loadingText)},
        {"weaponPanel", bool(a->weaponPanel)},
    };
    // An expectation, not an assertion, so a single run names all the references that are missing.
    for (const auto& [name, set] : refs) EXPECT_TRUE(set) << name;
    EXPECT_FALSE(h->disableObjects.empty());
    // The mask must be equal to the ground layer's alone: a further layer in it would let
    // obstacles or zombies count as ground.
    EXPECT_EQ(c->groundMask, SceneLayers::Mask(SceneLayers::Ground));
}
