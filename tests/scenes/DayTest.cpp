// The day in the real scene, played through its controls: the supplies screen sells, the
// placement panels place, and what was placed comes back after a restart and fights.
#include "SceneFixture.h"

#include "defences/AutoTurret.h"
#include "defences/Barikat.h"
#include "defences/BarikatSpawner.h"
#include "defences/Mine.h"
#include "defences/MineSpawner.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "economy/SaveManager.h"
#include "market/BarikatMarket.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/MineStockHolder.h"
#include "common/SceneNames.h"

#include <string>

namespace {

// A tap on the named control; false when it is not on screen or does not answer.
bool Tap(World& w, std::string_view name) {
    // A null from Find counts as not on screen, here and in Shown, so a closed panel and a
    // misspelt name look the same. Checks that something is hidden are therefore paired with
    // checks that it shows at another moment.
    GameObject* o = w.Find(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->Click();
}

bool Shown(World& w, std::string_view name) { return w.Find(name) != nullptr; }

std::string TextOf(World& w, std::string_view name) {
    GameObject* o = w.Find(name);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    // A missing label must not read as an empty one: the feedback line is expected to be "" once
    // its message has gone, and that has to differ from having no such line.
    return t ? t->text : "<absent>";
}

void GiveMoney(World& w, int amount) {
    MoneyManager* money = w.FindObjectOfType<MoneyManager>();
    // Writing the amount directly does not go through a purchase, so the label is refreshed by
    // hand.
    money->money = amount;
    money->UpdateMoneyText();
}

std::string Control(std::string_view kind, std::string_view control) {
    return SceneNames::PlacementControl(kind, control);
}

}  // namespace

TEST_F(SceneTest, TheSuppliesScreenListsTwelveRowsAndSells) {
    World& w = Load();
    w.Step();
    EXPECT_FALSE(Shown(w, SceneNames::SuppliesPanel));
    ASSERT_TRUE(Tap(w, SceneNames::SuppliesButton));
    ASSERT_TRUE(Shown(w, SceneNames::SuppliesPanel));
    for (std::string_view item : SceneNames::SupplyItems)
        EXPECT_TRUE(Shown(w, SceneNames::BuyButton(item))) << item;
    EXPECT_EQ(TextOf(w, "SupplyPrice_Sniper"), "2,500");
    EXPECT_EQ(TextOf(w, "SupplyOwned_grenade"), "Owned: 0") << "a first run has no stored grenades";

    // 40 is enough for one wooden barrier and no more: it costs 25, and the 15 left over does not
    // buy a pistol turret, so one sum covers both the sale and the refusal.
    GiveMoney(w, 40);
    ASSERT_TRUE(Tap(w, SceneNames::BuyButton("wooden")));
    EXPECT_EQ(TextOf(w, SceneNames::SuppliesFeedback), "wooden barrier purchased!");
    EXPECT_EQ(TextOf(w, SceneNames::MoneyText), "15");
    EXPECT_EQ(TextOf(w, "SupplyOwned_wooden"), "Owned: 1");
    EXPECT_EQ(TextOf(w, "BarikatCountTotal"), "1");
    ASSERT_TRUE(Tap(w, SceneNames::BuyButton("Pistol")));
    EXPECT_EQ(TextOf(w, SceneNames::SuppliesFeedback), "Not enough money!");
    // The message is timed, and a little over two seconds is enough for it to clear.
    w.Advance(2.1f);
    EXPECT_EQ(TextOf(w, SceneNames::SuppliesFeedback), "");
    ASSERT_TRUE(Tap(w, SceneNames::SuppliesClose));
    EXPECT_FALSE(Shown(w, SceneNames::SuppliesPanel));
}

TEST_F(SceneTest, PlacementPanelsPlaceWhatWasBoughtAndGiveTheDayBack) {
    World& w = Load();
    w.Step();
    GiveMoney(w, 1000);
    ASSERT_TRUE(Tap(w, SceneNames::SuppliesButton));
    // One of each is bought on purpose: placing it uses up the stock, which is what disables the
    // barricades button and closes the mine panel further down.
    for (std::string_view item : {"wooden", "Pistol", "mine"}) ASSERT_TRUE(Tap(w, SceneNames::BuyButton(item))) << item;
    Tap(w, SceneNames::SuppliesClose);

    const std::string_view barricade = SceneNames::BarricadeKind;
    ASSERT_TRUE(Tap(w, SceneNames::BarricadesButton));
    EXPECT_TRUE(Shown(w, SceneNames::PlacementPanel(barricade)));
    EXPECT_FALSE(Shown(w, SceneNames::NextNightButton));
    EXPECT_FALSE(Shown(w, SceneNames::MainDayPanel));
    EXPECT_EQ(TextOf(w, "BarikatTypeText"), "wooden");
    w.Step();
    // A single press, which the saved entry must show as a rotY of 90.
    ASSERT_TRUE(Tap(w, Control(barricade, "RotateButton")));
    ASSERT_TRUE(Tap(w, Control(barricade, "PlaceButton")));
    ASSERT_EQ(w.FindObjectsOfType<Barikat>().size(), 1u);
    // The barricade panel stays open after the last piece is placed and has to be closed by hand,
    // unlike the mine panel.
    ASSERT_TRUE(Tap(w, Control(barricade, "CloseButton")));
    EXPECT_TRUE(Shown(w, SceneNames::NextNightButton));
    EXPECT_TRUE(Shown(w, SceneNames::MainDayPanel));
    // The preview is reached through the spawner because it is expected to be inactive, and its
    // own flag tells that apart from being gone.
    EXPECT_FALSE(w.FindObjectOfType<BarikatSpawner>()->mevcutBarikat->activeSelf()) << "the preview goes too";
    EXPECT_FALSE(w.Find(SceneNames::BarricadesButton)->GetComponent<Button>()->IsInteractable()) << "none left";

    // The turret goes beside it: the player turns away first, or the preview would stand in the barricade.
    Transform* player = w.FindWithTag("Oyuncu")->transform();
    player->SetRotation(Quaternion::Euler(0, 180, 0));
    const std::string_view turret = SceneNames::TurretKind;
    ASSERT_TRUE(Tap(w, SceneNames::TurretsButton));
    EXPECT_EQ(TextOf(w, "TurretTypeText"), "PISTOL");
    w.Step();
    ASSERT_TRUE(Tap(w, Control(turret, "PlaceButton")));
    ASSERT_EQ(w.FindObjectsOfType<AutoTurret>().size(), 1u);
    Tap(w, Control(turret, "CloseButton"));

    // A third direction, for the same reason as before: the start direction holds the barricade
    // and 180 degrees the turret.
    player->SetRotation(Quaternion::Euler(0, 90, 0));
    const std::string_view mine = SceneNames::MineKind;
    ASSERT_TRUE(Tap(w, SceneNames::MinesButton));
    EXPECT_TRUE(Shown(w, SceneNames::PlacementPanel(mine)));
    EXPECT_FALSE(Shown(w, SceneNames::NextNightButton));
    w.Step();
    ASSERT_TRUE(Tap(w, Control(mine, "PlaceButton")));
    EXPECT_EQ(w.FindObjectsOfType<Mine>().size(), 1u);
    EXPECT_FALSE(Shown(w, SceneNames::PlacementPanel(mine))) << "the last mine closes the panel";
    EXPECT_TRUE(Shown(w, SceneNames::NextNightButton));
    EXPECT_TRUE(Shown(w, SceneNames::MainDayPanel));

    // Read after all three placements. Entries stand in the order of placing, so the indexes below
    // rely on barricade, turret, mine.
    const auto& listed = SaveManager::instance->data.placedObjects;
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].type, "Barikat_wooden");
    EXPECT_FLOAT_EQ(listed[0].rotY, 90.0f);
    EXPECT_EQ(listed[1].type, "Turret_Pistol");
    EXPECT_EQ(listed[2].type, "Mine");
}

TEST_F(SceneTest, TheMinePickupFillsTheMinePlacement) {
    World& w = Load();
    w.Step();
    MineStockHolder* holder = w.FindWithTag("Oyuncu")->GetComponent<MineStockHolder>();
    ASSERT_NE(holder, nullptr);
    // Both lookups must end at the same component. If the player carried a separate holder, mines
    // added to it would not be the ones the placement panel uses.
    EXPECT_EQ(holder, w.FindObjectOfType<MineSpawner>());
}

// Placed by day, the defences are in the save file; a restart brings them back, and the
// turret shoots at the next night's wave.
TEST_F(SceneTest, PlacedDefencesComeBackAfterARestartAndFight) {
    // Kept outside the block as a copy, because the first world and its save manager are gone by
    // the time the id is compared.
    std::string turretId;
    {
        // This reference lives only inside the block; world.reset() below ends the world it points
        // to.
        World& w = Load();
        w.Step();
        GiveMoney(w, 2000);
        ASSERT_TRUE(Tap(w, SceneNames::SuppliesButton));
        ASSERT_TRUE(Tap(w, SceneNames::BuyButton("Rifle")));
        ASSERT_TRUE(Tap(w, SceneNames::SuppliesClose));
        ASSERT_TRUE(Tap(w, SceneNames::TurretsButton));
        // Three presses lead to the rifle. The label check that follows catches a changed order of
        // kinds here, before a different turret is placed.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap(w, Control(SceneNames::TurretKind, "NextButton")));
        EXPECT_EQ(TextOf(w, "TurretTypeText"), "RIFLE");
        w.Step();
        ASSERT_TRUE(Tap(w, Control(SceneNames::TurretKind, "PlaceButton")));
        ASSERT_EQ(SaveManager::instance->data.placedObjects.size(), 1u);
        turretId = SaveManager::instance->data.placedObjects[0].id;
    }
    store.Reopen();  // the app is killed; what was committed stays
    world.reset();
    World& w = Load();
    w.Advance(0.1f);
    std::vector<AutoTurret*> turrets = w.FindObjectsOfType<AutoTurret>();
    ASSERT_EQ(turrets.size(), 1u);
    // The same id shows that the saved turret was restored, not that a new one was made in its
    // place.
    EXPECT_EQ(turrets[0]->uniqueID, turretId);
    EXPECT_EQ(turrets[0]->gameObject()->name, "Turret_Rifle(Clone)");
    // The default of -1 separates a missing key from a stored 0. The one rifle bought was spent on
    // placing, and the restart must not hand it back.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::TURRET_RIFLE_KEY, -1), 0);

    ASSERT_TRUE(Tap(w, SceneNames::NextNightButton));
    // Shots are counted from this point, so any flash played earlier does not pass for firing at
    // the wave.
    const int shotsBefore = turrets[0]->muzzleFlash->playCount();
    // Advances a second at a time and stops at the first shot, with a limit of 60 seconds so that
    // a silent turret fails the test instead of hanging it.
    for (int i = 0; i < 60 && turrets[0]->muzzleFlash->playCount() == shotsBefore; ++i) w.Advance(1.0f);
    EXPECT_GT(turrets[0]->muzzleFlash->playCount(), shotsBefore) << "the turret never fired at the wave";
}

// The supplies screen lists the turrets from the cheapest up: each dearer one must be worth
// its price, with no less health, reach or damage per second than the one before.
TEST_F(SceneTest, DearerTurretsAreStronger) {
    World& w = Load();
    w.Step();
    // The order by price is written out by hand and no price is read here, so a new turret or a
    // changed price means updating this list.
    const char* order[] = {"Turret_Pistol", "Turret_Smg", "Turret_Shotgun", "Turret_Rifle", "Turret_LMG", "Turret_Sniper"};
    const AutoTurret* before = nullptr;
    for (const char* name : order) {
        GameObject* t = w.FindTemplate(name);
        ASSERT_NE(t, nullptr) << name;
        const AutoTurret* turret = t->GetComponent<AutoTurret>();
        if (before) {
            // The average hit divided by fireRate, which makes fireRate the seconds between shots:
            // 10 to 20 damage at 0.5 gives 15 / 0.5 = 30. Dividing by 2.0f keeps the half of an
            // odd sum.
            auto perSecond = [](const AutoTurret* a) { return (a->minDamage + a->maxDamage) / 2.0f / a->fireRate; };
            EXPECT_GE(turret->health, before->health) << name;
            EXPECT_GE(turret->detectionRadius, before->detectionRadius) << name;
            // Health and reach may equal those of the cheaper turret, but damage per second has to
            // rise at every step.
            EXPECT_GT(perSecond(turret), perSecond(before)) << name;
        }
        before = turret;
    }
}
