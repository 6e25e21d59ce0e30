// The day and night cycle with the real player and pickups in the scene: the magazine top-up,
// the aiming layout of night and day, firing and the automatic target at the end of a night,
// and the pickups removed at night start and brought to the player when the day begins.
#include "WaveTestScene.h"

#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/TextMesh.h"
#include "player/PlayerHealth.h"
#include "player/PrefabTriggerScript.h"
#include "player/ThirdPersonCharacterController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kGround = 576.0f;  // top of the ground; the spawn points stand on it too
constexpr int kGroundLayer = 8;
constexpr float kWaveRelease = 7.3f;  // s from the night's request to the spawner's start

// The night loop's scene with the player on the ground at the origin, its reload button, look
// joystick and fire button, and a grenade pickup template.
class PlayerNightScene {
public:
    // Filled at every build; declared before `scene`, whose constructor builds.
    ThirdPersonCharacterController* player = nullptr;
    Button* reloadButton = nullptr;
    GameObject* lookUI = nullptr;
    GameObject* fireUI = nullptr;

    WaveTestScene scene{ZombieSpawner::kRuleTemplateCount, false, [this](WaveTestScene& s) { BuildPlayer(s); }};
    GameObject* pickupTemplate = nullptr;

    PlayerNightScene() {
        pickupTemplate = MakePickupTemplate();
        scene.world.Step();  // every Start has run
        scene.spawner->spawnDelay = 0.05f;
    }

    World& world() { return scene.world; }

    PrefabTriggerScript* DropPickup(const Vector3& position, bool active = true) {
        GameObject* copy = world().Instantiate(pickupTemplate, position, Quaternion::identity());
        copy->SetActive(active);
        return copy->GetComponent<PrefabTriggerScript>();
    }
    size_t PickupsInScene() const { return scene.world.FindObjectsOfType<PrefabTriggerScript>(true).size(); }
    float DistanceToPlayer(const PrefabTriggerScript* pickup) const {
        return Vector3::Distance(pickup->transform()->position(), player->transform()->position());
    }

    // Requests the night and runs it until the whole wave is out.
    void StartNightAndReleaseTheWave() {
        scene.cycle->ChangeAmbientColor();
        world().Advance(kWaveRelease + 0.2f);
        scene.ReleaseAll();
    }

private:
    void BuildPlayer(WaveTestScene& s) {
        World& w = s.world;
        GameObject* ground = w.CreateGameObject("Ground");
        ground->SetLayer(kGroundLayer);
        ground->transform()->SetPosition({0, kGround - 0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {400, 1, 400};

        GameObject* body = w.CreateGameObject("Player");
        body->tag = "Oyuncu";
        body->transform()->SetPosition({0, kGround, 0});
        body->AddComponent<CharacterController>()->center = {0, 1, 0};
        player = body->AddComponent<ThirdPersonCharacterController>();
        body->AddComponent<PlayerHealth>()->characterController = player;

        reloadButton = w.CreateGameObject("ReloadButton")->AddComponent<Button>();
        lookUI = w.CreateGameObject("LookStick");
        fireUI = w.CreateGameObject("FireButton");
        player->reloadButton = reloadButton;
        player->manualLookJoystickUI = lookUI;
        player->manualFireButtonUI = fireUI;
        player->groundMask = 1 << kGroundLayer;

        s.cycle->player = player;
    }

    GameObject* MakePickupTemplate() {
        GameObject* t = world().CreateTemplate("GrenadePickup");
        t->tag = "Remove";
        SphereCollider* trigger = t->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.5f;
        t->AddComponent<PrefabTriggerScript>()->prefabType = PrefabTriggerScript::PrefabType::Type3;
        GameObject* label = world().CreateGameObject("Label", t->transform());
        t->GetComponent<PrefabTriggerScript>()->yaziText = label->AddComponent<TextMesh>();
        return t;
    }
};

TEST(DayNightPlayer, NightStartTopsUpAPartlyEmptyMagazineBeforeTheWave) {
    PlayerNightScene s;
    ThirdPersonCharacterController& player = *s.player;
    player.currentAmmo = 4;
    s.scene.cycle->ChangeAmbientColor();
    EXPECT_TRUE(player.isReloading) << "the reload starts with the night";
    EXPECT_EQ(player.currentAmmo, 4);

    s.world().Advance(player.reloadTime + 0.1f);
    EXPECT_FALSE(player.isReloading);
    EXPECT_EQ(player.currentAmmo, player.maxAmmo);
    EXPECT_FALSE(s.scene.spawner->isSpawning) << "the magazine is full before the wave is released";
}

TEST(DayNightPlayer, NightStartWithAFullMagazineStartsNoReload) {
    PlayerNightScene s;
    LogCapture log;
    s.scene.cycle->ChangeAmbientColor();
    EXPECT_FALSE(s.player->isReloading);
    s.world().Advance(0.5f);
    EXPECT_FALSE(log.Contains("🔄 Reloading..."));
    EXPECT_EQ(s.player->currentAmmo, s.player->maxAmmo);
}

// The preference for manual aiming keeps the day layout through the night; without it the
// night hands aiming and firing to the automatic mode and hides the manual controls.
struct LayoutCase {
    bool manualAimingPreferred;
    bool nightAutoMode;       // autoMode at night (true: manual aiming)
    bool nightControlsShown;  // reload button, look joystick and fire button at night
};

class DayNightPlayerLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DayNightPlayerLayout, NightAndDaySwitchTheAimingModeAndControls) {
    const LayoutCase c = GetParam();
    PlayerNightScene s;
    ThirdPersonCharacterController& player = *s.player;
    player.userPrefAutoMode = c.manualAimingPreferred;  // as the settings apply it
    ASSERT_TRUE(player.autoMode);

    s.scene.cycle->ChangeAmbientColor();
    EXPECT_TRUE(player.isNight);
    EXPECT_EQ(player.autoMode, c.nightAutoMode);
    EXPECT_EQ(s.reloadButton->gameObject()->activeSelf(), c.nightControlsShown);
    s.world().Step();  // the player lays out its manual controls in its frame update
    EXPECT_EQ(s.lookUI->activeSelf(), c.nightControlsShown);
    EXPECT_EQ(s.fireUI->activeSelf(), c.nightControlsShown);

    s.world().Advance(kWaveRelease + 0.2f);
    EXPECT_TRUE(player.isNight) << "still night while the wave fights";
    s.scene.cycle->GeceBitti();
    EXPECT_FALSE(player.isNight);
    EXPECT_TRUE(player.autoMode) << "by day the player always aims by hand";
    EXPECT_TRUE(s.reloadButton->gameObject()->activeSelf());
    s.world().Step();
    EXPECT_TRUE(s.lookUI->activeSelf());
    EXPECT_TRUE(s.fireUI->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Preferences, DayNightPlayerLayout,
                         ::testing::Values(LayoutCase{false, false, false}, LayoutCase{true, true, true}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return std::string(info.param.manualAimingPreferred ? "ManualAimingPreferred"
                                                                                 : "AutomaticAtNight");
                         });

TEST(DayNightPlayer, EndOfTheNightStopsFiringAndDropsTheAutomaticTarget) {
    PlayerNightScene s;
    ThirdPersonCharacterController& player = *s.player;
    s.StartNightAndReleaseTheWave();
    s.world().Advance(1.0f);  // turns to the nearest zombie and opens fire
    ASSERT_NE(player.currentAutoTarget(), nullptr);
    ASSERT_TRUE(player.firing());
    ASSERT_LT(player.currentAmmo, player.maxAmmo);

    s.scene.KillAllReleased();  // the last death ends the night
    ASSERT_EQ(s.scene.Night(), 2);
    EXPECT_FALSE(player.firing());
    EXPECT_FALSE(player.MiniGunDonsun);
    EXPECT_EQ(player.currentAutoTarget(), nullptr);

    const int ammo = player.currentAmmo;
    s.world().Advance(1.0f);
    EXPECT_EQ(player.currentAmmo, ammo) << "no shot is fired by day";
    EXPECT_EQ(player.currentAutoTarget(), nullptr);
}

TEST(DayNightPlayer, NightStartRemovesEveryPickupInactiveOnesIncluded) {
    PlayerNightScene s;
    s.DropPickup({4, kGround, 4});
    s.DropPickup({-6, kGround, 2});
    s.DropPickup({2, kGround, -5}, false);
    s.world().Step();
    ASSERT_EQ(s.PickupsInScene(), 3u);

    s.scene.cycle->ChangeAmbientColor();
    s.world().Step();
    EXPECT_EQ(s.PickupsInScene(), 0u);
    EXPECT_EQ(s.player->grenadeCount, 0) << "removed, not collected";

    // What this night's zombies drop stays for the player.
    s.world().Advance(3.0f);
    s.DropPickup({4, kGround, 4});
    s.world().Advance(kWaveRelease);
    EXPECT_EQ(s.PickupsInScene(), 1u);
}

TEST(DayNightPlayer, EndOfTheNightBringsTheActivePickupsToThePlayer) {
    PlayerNightScene s;
    s.StartNightAndReleaseTheWave();
    PrefabTriggerScript* near = s.DropPickup({6, kGround, 0});
    PrefabTriggerScript* far = s.DropPickup({0, kGround, -12});
    PrefabTriggerScript* hidden = s.DropPickup({0, kGround, 5}, false);
    s.world().Step();
    EXPECT_FALSE(near->beingCollected());

    s.scene.KillAllReleased();  // the day begins
    EXPECT_TRUE(near->beingCollected());
    EXPECT_TRUE(far->beingCollected());
    EXPECT_FALSE(hidden->beingCollected()) << "only active pickups fly";

    const float nearBefore = s.DistanceToPlayer(near);
    const float farBefore = s.DistanceToPlayer(far);
    for (int frame = 0; frame < 6; ++frame) s.world().Step();
    EXPECT_LT(s.DistanceToPlayer(near), nearBefore);
    EXPECT_LT(s.DistanceToPlayer(far), farBefore);

    s.world().Advance(1.5f);  // 12 units at 14 per second
    EXPECT_EQ(s.player->grenadeCount, 2) << "both reached the player and were taken";
    EXPECT_EQ(s.PickupsInScene(), 1u);
    const Vector3 hiddenAt = hidden->transform()->position();
    EXPECT_FLOAT_EQ(hiddenAt.x, 0.0f);
    EXPECT_FLOAT_EQ(hiddenAt.z, 5.0f);
}

}  // namespace
