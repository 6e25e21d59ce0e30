// The supplies market: a purchase is paid, counted as spent, raises the right stock, shows its
// feedback for 2 s, and lands in the store in one commit.
#include "PlacementScene.h"

#include "economy/CoinTracker.h"
#include "economy/EncryptedPlayerPrefs.h"

#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Keys = EncryptedPlayerPrefs;

// The -1 keeps a key that was never stored apart from a stored 0. It asks the store and not the
// scene's objects, so after Reopen it shows what a restarted game would find.
int Stored(std::string_view key) { return EncryptedPlayerPrefs::GetInt(key, -1); }

}  // namespace

// Tries the purchase one coin short and then with the exact price, to fix the limit at "at least
// 25". The refusal must leave money, stock, spent total and button untouched; the purchase must
// change them all.
TEST(MarketHello, WoodenBarricadeNeedsItsWholePrice) {
    PlacementScene scene;
    scene.world.Step();
    scene.moneyManager->money = 24;
    scene.market->BuyWoodenBarikat();
    EXPECT_EQ(scene.feedback->text, "Not enough money!");
    EXPECT_EQ(scene.moneyManager->money, 24);
    EXPECT_EQ(scene.barricades->barikatlar[0].barikatCount, 0);
    EXPECT_EQ(CoinTracker::GetSpent(), 0);
    EXPECT_FALSE(scene.barricadeUi.open->interactable);
    // ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(scene.marketSound->voices().empty());
    EXPECT_EQ(scene.marketSound->voices().back().clipName, "buy_no");

    // The price is met exactly: 25 is enough and leaves a balance of 0.
    scene.moneyManager->money = 25;
    scene.market->BuyWoodenBarikat();
    EXPECT_EQ(scene.feedback->text, "wooden barrier purchased!");
    EXPECT_EQ(scene.moneyManager->money, 0);
    EXPECT_EQ(scene.barricades->barikatlar[0].barikatCount, 1);
    // The placement button follows the stock: it was off at 0 and comes on with the first piece.
    EXPECT_TRUE(scene.barricadeUi.open->interactable);
    EXPECT_TRUE(scene.barricadeUi.badge->activeSelf());
    EXPECT_EQ(scene.barricadeUi.total->text, "1");
    EXPECT_EQ(scene.market->woodenOwnedText->text, "Owned: 1");
    EXPECT_EQ(scene.marketSound->voices().back().clipName, "buy_ok");
    // Nothing in this test calls Save, so the three values below are in the store only if the
    // purchase committed them itself.
    scene.store.Reopen();  // killed right after
    EXPECT_EQ(Stored(Keys::MONEY_KEY), 0);
    EXPECT_EQ(Stored(Keys::COIN_SPENT_KEY), 25);
    EXPECT_EQ(Stored(Keys::WOODEN_KEY), 1);
}

// The stocks are stored before the first Step because that is when the scene reads them; the texts
// and the spawner's counts must then agree with the store.
TEST(Market, PricesShowWithThousandsAndOwnedTextsCountTheStock) {
    PlacementScene scene;
    EncryptedPlayerPrefs::SetInt(Keys::TURRET_SMG_KEY, 3);
    EncryptedPlayerPrefs::SetInt(Keys::MINE_KEY, 2);
    scene.world.Step();
    EXPECT_EQ(scene.market->woodenPriceText->text, "25");
    EXPECT_EQ(scene.market->sniperTurretPriceText->text, "2,500");
    EXPECT_EQ(scene.market->smgTurretOwnedText->text, "Owned: 3");
    EXPECT_EQ(scene.market->mineOwnedText->text, "Owned: 2");
    // Index 1 is the Smg turret, so the stored 3 reached the spawner as well as the market's text.
    EXPECT_EQ(scene.turrets->barikatlar[1].barikatCount, 3);
}

TEST(Market, SecondQuickPurchaseReplacesTheFeedbackAndItStaysTwoSeconds) {
    PlacementScene scene;
    scene.world.Step();
    scene.moneyManager->money = 10000;
    scene.market->BuySmgTurret();
    EXPECT_EQ(scene.feedback->text, "Smg turret purchased!");
    scene.world.Advance(1.5f);
    scene.market->BuyMine();
    EXPECT_EQ(scene.feedback->text, "Mine purchased!");
    scene.world.Advance(1.5f);  // 3 s after the first
    EXPECT_EQ(scene.feedback->text, "Mine purchased!");
    scene.world.Advance(0.6f);
    EXPECT_EQ(scene.feedback->text, "");
    // Both purchases are charged even though the first message was replaced: 10000 - 750 - 25 =
    // 9225.
    EXPECT_EQ(scene.moneyManager->money, 10000 - 750 - 25);
    EXPECT_EQ(scene.mines->barikatCount, 1);
    EXPECT_EQ(scene.mineUi.total->text, "1");
    EXPECT_TRUE(scene.mineUi.open->interactable);
}

// The market reads the stored grenades with 0 as the default, not the controller's own count.
TEST(Market, GrenadeGoesToThePlayerAndAFreshMarketReadsNoStoredGrenadesAsZero) {
    PlacementScene scene;
    // Set before the first Step on purpose: loading replaces the 3 with the stored default of 0,
    // in the controller and in both texts.
    scene.controller->grenadeCount = 3;  // the scene's count; nothing stored yet
    scene.world.Step();
    EXPECT_EQ(scene.controller->grenadeCount, 0);
    EXPECT_EQ(scene.market->grenadeOwnedText->text, "Owned: 0");
    EXPECT_EQ(scene.controller->grenadeCountText->text, "0");
    // A grenade costs 15, so 5 must be left, which is the balance read back from the store at the
    // end.
    scene.moneyManager->money = 20;
    scene.market->BuyGrenade();
    EXPECT_EQ(scene.feedback->text, "Grenade purchased!");
    EXPECT_EQ(scene.controller->grenadeCount, 1);
    EXPECT_EQ(scene.controller->grenadeCountText->text, "1");
    EXPECT_EQ(scene.market->grenadeOwnedText->text, "Owned: 1");
    scene.store.Reopen();
    EXPECT_EQ(Stored(Keys::GRENADE_KEY), 1);
    EXPECT_EQ(Stored(Keys::MONEY_KEY), 5);
}

// A stock at the largest count takes no more and costs nothing, instead of wrapping negative.
TEST(Market, AFullStockIsNotSoldAndNeverTurnsNegative) {
    // Created before the scene, so it also catches what is logged while the scene is built.
    LogCapture log;
    PlacementScene scene;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The four stocks are filled through the store before the first Step, so the game loads the
    // largest count as it would from a real save. One more on top of it would overflow int32_t.
    EncryptedPlayerPrefs::SetInt(Keys::WOODEN_KEY, kMax);
    EncryptedPlayerPrefs::SetInt(Keys::TURRET_SNIPER_KEY, kMax);
    EncryptedPlayerPrefs::SetInt(Keys::GRENADE_KEY, kMax);
    EncryptedPlayerPrefs::SetInt(Keys::MINE_KEY, kMax);
    EncryptedPlayerPrefs::Save();
    scene.world.Step();
    scene.moneyManager->money = 100000;
    BarikatMarket& m = *scene.market;
    m.BuyWoodenBarikat();
    m.BuySniperTurret();
    m.BuyGrenade();
    m.BuyMine();
    // The refusal has to come before the payment: neither the balance nor the spent total may
    // move. There is money enough for all four, so price cannot be the reason.
    EXPECT_EQ(scene.moneyManager->money, 100000);
    EXPECT_EQ(CoinTracker::GetSpent(), 0);
    EXPECT_EQ(scene.barricades->EntryOf(BarikatSpawner::wooden)->barikatCount, kMax);
    EXPECT_EQ(scene.turrets->EntryOf(TurretSpawner::Sniper)->barikatCount, kMax);
    EXPECT_EQ(scene.controller->grenadeCount, kMax);
    EXPECT_EQ(scene.mines->barikatCount, kMax);
    EXPECT_TRUE(log.ContainsSubstring("The grenade stock is at its largest count already; nothing sold."));
    // The limit is per stock: an armored barricade is still sold for 50 while the wooden ones are
    // full.
    m.BuyArmoredBarikat();  // other stocks still sell
    EXPECT_EQ(scene.moneyManager->money, 100000 - 50);
}

// The balance, the money spent and the stock land in one commit: a kill at any moment leaves
// either the old three or the new three, never the money gone and the stock not raised.
TEST(Market, PurchaseIsOneCommitAndAFailedCommitKeepsTheOldStoredValues) {
    PlacementScene scene;
    scene.world.Step();
    scene.moneyManager->money = 1000;
    // Stores the 1000 and gets this commit out of the way before the counting starts on the next
    // line.
    scene.moneyManager->SaveMoney();
    const int before = scene.store.commits;
    scene.market->BuyPistolTurret();
    // Balance, spent total and stock are three values but a single commit. Both counts are taken
    // from the same start, so after two more purchases the difference is 3.
    EXPECT_EQ(scene.store.commits - before, 1);
    scene.market->BuyElectricBarikat();
    scene.market->BuyGrenade();
    EXPECT_EQ(scene.store.commits - before, 3);

    // The purchase goes through in memory but its commit fails; Reopen then drops what was not
    // committed.
    scene.store.failSave = true;  // the disk refuses the next purchase's commit, then the app dies
    scene.market->BuyBombedBarikat();
    scene.store.Reopen();
    // The stored state is that of the three earlier purchases: 385 left and 615 spent, together
    // the 1000 at the start. The bombed barricade's 75 appears in neither number.
    EXPECT_EQ(Stored(Keys::MONEY_KEY), 1000 - 500 - 100 - 15);
    EXPECT_EQ(Stored(Keys::COIN_SPENT_KEY), 615);
    // 0 and not -1: the key was stored by an earlier commit, and the failed one did not touch it.
    EXPECT_EQ(Stored(Keys::BOMBED_KEY), 0);
    EXPECT_EQ(Stored(Keys::TURRET_PISTOL_KEY), 1);
    EXPECT_EQ(Stored(Keys::ELECTRIC_KEY), 1);
}

// Buys one of everything. A purchase that raised the wrong stock would leave one count at 2 and
// another at 0, so checking every count for exactly 1 catches a mix-up.
TEST(Market, EveryBuyOperationRaisesItsOwnStock) {
    PlacementScene scene;
    scene.world.Step();
    scene.moneyManager->money = 100000;
    std::vector<std::pair<std::string, int>> bought;
    // The item arrives as a string_view; the pair keeps its own string, so the name is still valid
    // after the call.
    scene.market->onBought.AddListener([&](std::string_view item, int32_t price) { bought.emplace_back(item, price); });
    BarikatMarket& m = *scene.market;
    m.BuyWoodenBarikat(); m.BuyArmoredBarikat(); m.BuyBombedBarikat(); m.BuyElectricBarikat();
    m.BuyPistolTurret(); m.BuySmgTurret(); m.BuyShotgunTurret(); m.BuyRifleTurret(); m.BuyLMGTurret();
    m.BuySniperTurret(); m.BuyMine(); m.BuyGrenade();
    for (const auto& e : scene.barricades->barikatlar) EXPECT_EQ(e.barikatCount, 1);
    for (const auto& e : scene.turrets->barikatlar) EXPECT_EQ(e.barikatCount, 1);
    EXPECT_EQ(scene.mines->barikatCount, 1);
    // In the order of the calls above, since the vectors are compared element by element.
    const std::vector<std::pair<std::string, int>> expected = {
        {"wooden", 25},   {"armored", 50}, {"bombed", 75},   {"electric", 100}, {"Pistol", 500}, {"Smg", 750},
        {"Shotgun", 1000}, {"Rifle", 1500}, {"LMG", 2000}, {"Sniper", 2500},  {"mine", 25},    {"grenade", 15}};
    EXPECT_EQ(bought, expected);
    // Barricades 250, turrets 8250, mine and grenade 40: 8540 in all, taken from the balance and
    // counted as spent.
    EXPECT_EQ(scene.moneyManager->money, 100000 - 8540);
    EXPECT_EQ(CoinTracker::GetSpent(), 8540);
}
