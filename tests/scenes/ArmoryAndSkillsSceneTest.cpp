/*
 * Loads the real game scene and checks the weapon shop and the skill panel as they are wired
 * there. The expected numbers come from the same weapon table the scene is built from, so new
 * prices or magazine sizes need no change here. The tests run a step after loading, because start
 * code has to run before the weapon's values are in force. The shop test then follows one purchase
 * through money, spending record, display and controller, and loads the scene again to see that
 * the choice was kept.
 */
#include "SceneFixture.h"

#include "economy/CoinTracker.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "economy/ScoreManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/util/NumberFormat.h"
#include "player/Bullet.h"
#include "player/PlayerHealth.h"
#include "player/ThirdPersonCharacterController.h"
#include "player/UrunPrice.h"
#include "scenes/ArmoryBuilder.h"
#include "common/SceneNames.h"
#include "skills/ExampleSkillSetup.h"

namespace {

ThirdPersonCharacterController* Controller(World& w) { return w.FindObjectOfType<ThirdPersonCharacterController>(); }

// Null when nothing of that name is found or when the object has no Button. Find passes over
// hidden objects, so the panel that holds a button must be open first.
Button* ButtonNamed(World& w, const std::string& name) {
    GameObject* o = w.Find(name);
    return o ? o->GetComponent<Button>() : nullptr;
}

}  // namespace

TEST_F(SceneTest, TheDefaultWeaponsNumbersAreInForceAfterTheControllersStart) {
    World& w = Load();
    w.Step();
    const WeaponDesign& pistol = ArmoryBuilder::Weapons()[ArmoryBuilder::kDefaultWeapon];
    ThirdPersonCharacterController* c = Controller(w);
    EXPECT_EQ(c->maxAmmo, pistol.maxAmmo);
    EXPECT_FLOAT_EQ(c->firingRate, pistol.firingRate);
    EXPECT_FLOAT_EQ(c->reloadTime, pistol.reloadTime);
    // Damage sits on the bullet script, not on the controller, so equipping has to write to both.
    EXPECT_EQ(c->bulletScript->MinHasar, pistol.minDamage);
    EXPECT_EQ(c->bulletScript->MaxHasar, pistol.maxDamage);
    // One model shown of six, each tagged as the shop expects.
    EXPECT_EQ(w.FindGameObjectsWithTag("Pistol").size(), 1u);
    EXPECT_EQ(w.FindObjectsOfType<UrunPrice>().size(), ArmoryBuilder::kWeaponCount);
}

TEST_F(SceneTest, TheSkillPanelIsTheScoresPointReceiverAndTheSpawnersPointHolder) {
    World& w = Load();
    w.Step();
    ExampleSkillSetup* setup = w.FindObjectOfType<ExampleSkillSetup>(true);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->gameObject()->name, SceneNames::SkillPanel);
    // The score manager and the spawner must hold this very panel. A second instance would collect
    // points that the player never sees.
    EXPECT_EQ(w.FindObjectOfType<ScoreManager>()->skillSetup.get(), setup);
    EXPECT_EQ(w.FindObjectOfType<ZombieSpawner>()->skillSetup.get(), setup);
    // A score of 100 is worth one skill point, and the point arrives through the reference checked
    // above.
    w.FindObjectOfType<ScoreManager>()->AddScore(100);
    EXPECT_EQ(setup->skillPoints, 1);
}

TEST_F(SceneTest, TheArmorysButtonsBuyAndEquipWithTheRealMoney) {
    World& w = Load();
    w.Step();
    const WeaponDesign& smg = ArmoryBuilder::Weapons()[1];
    MoneyManager* money = w.FindObjectOfType<MoneyManager>();
    // The price plus 50 makes the purchase possible and leaves a remainder that is easy to check.
    // Writing the field does not refresh the label, so the text is updated by hand.
    money->money = smg.price + 50;
    money->UpdateMoneyText();

    ASSERT_TRUE(ButtonNamed(w, std::string(SceneNames::ArmoryButton))->Click());
    // Taken before the purchase, while the lock is still visible; afterwards it is inactive and
    // Find would no longer return it.
    GameObject* lock = w.Find(SceneNames::WeaponLock(smg.name));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(w.Find(SceneNames::WeaponPrice(smg.name))->GetComponent<Text>()->text, FormatN0(int64_t{smg.price}));
    ASSERT_TRUE(ButtonNamed(w, SceneNames::WeaponButton(smg.name))->Click());
    EXPECT_EQ(money->money, 50);
    EXPECT_EQ(CoinTracker::GetSpent(), smg.price);
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_NE(w.Find(SceneNames::WeaponTick(smg.name)), nullptr);
    // Only one weapon is marked as equipped, so the tick of the table's first entry must be gone
    // once this one has its own.
    EXPECT_EQ(w.Find(SceneNames::WeaponTick(ArmoryBuilder::Weapons()[0].name)), nullptr);
    EXPECT_EQ(Controller(w)->maxAmmo, smg.maxAmmo);
    // The stored name is what a later load uses to equip the weapon again.
    EXPECT_EQ(EncryptedPlayerPrefs::GetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY), smg.name);
    // The shown model is the SMG's, and the shots come from its muzzle.
    std::vector<GameObject*> shown = w.FindGameObjectsWithTag("Pistol");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->name, "Gun_" + std::string(smg.name));
    // The first bullet spawn has to move to the new model, or shots would leave from the hidden
    // gun.
    EXPECT_EQ(Controller(w)->bulletSpawns[0]->parent(), shown[0]->transform());

    // The scene is loaded again: the SMG is back from the second frame.
    world->LoadScene(sceneIndex);
    world->Step();
    world->Step();
    EXPECT_EQ(Controller(*world)->maxAmmo, smg.maxAmmo);
    EXPECT_FLOAT_EQ(Controller(*world)->firingRate, smg.firingRate);
}
