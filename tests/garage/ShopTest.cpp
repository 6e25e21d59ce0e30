/*
 * Presses the buttons of the garage shops the way a player would and checks what that leaves in
 * the stored preferences, on the shown objects and in the pending item. A press previews an item
 * that is not owned and leaves it pending, or fits an owned one at once; a confirm then takes the
 * coins, records ownership and fits the item, or refuses. The shop tests make a GarageTestScene
 * first, write the preferences, build the components with their references and step the world, in
 * that order, because the components apply the stored state when they start.
 */
#include "GarageTestScene.h"

#include "garage/DravoColor.h"
#include "garage/GarageCoins.h"
#include "garage/LightColors.h"
#include "garage/Spoilers.h"
#include "garage/Stickers.h"
#include "garage/WheelsSec.h"

#include "garage/SaveField.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextMesh.h"

#include <functional>
#include <limits>

namespace {

// A sticker family with its whole row of objects, menus and sounds, as the garage has it.
template <class Family>
struct StickerRig {
    // The references are filled in inside Build and the world steps once afterwards, so the family
    // starts with all of them set. Preferences which that start should see have to be written
    // before the rig is made.
    explicit StickerRig(GarageTestScene& s) {
        s.world.Build([&] {
            family = s.Object("StickerShop")->AddComponent<Family>();
            // Stickers begin hidden and lock overlays begin shown, the opposite of what a preview
            // and a sale leave behind, so a change seen by a test was made by the family itself.
            family->items = s.Objects<13>("Sticker", false);
            family->WheelLocked = s.Objects<13>("WheelLocked", true);
            family->WheelMenu = s.Object("WheelMenu");
            family->DoYouWantWheel = s.Object("DoYouWantWheel", false);
            family->notEnough = s.Object("notEnough", false);
            family->coinText = s.Label("coinText");
            family->click = s.Sound("click");
            family->Tick = s.Sound("Tick");
            family->CashSound = s.Sound("CashSound");
            family->notSound = s.Sound("notSound");
        });
        s.world.Step();
    }
    // The component belongs to the world of the scene that was passed in, so the rig must not be
    // used after that GarageTestScene is gone.
    Family* family = nullptr;
};

// Takes one rig through both outcomes of a confirm: item 1 uses up the 3,000 coins exactly, and
// item 7 is then refused at the same balance because it costs more. Items count from 1 and the
// arrays from 0, so item 7 is items[6] and WheelLocked[6].
TEST(GarageShop, BuysFrontStickerOneWithExactlyItsPriceAndRefusesSeven) {
    GarageTestScene s;
    PlayerPrefs::SetInt("coin", 3000);
    StickerRig<Stickers> rig(s);
    Stickers& shop = *rig.family;

    shop.Wheel(1);
    // bu2 is the number of the item waiting for an answer; 0 means that nothing is pending.
    EXPECT_EQ(shop.bu2, 1);
    EXPECT_TRUE(GarageTestScene::Shown(shop.DoYouWantWheel));
    EXPECT_FALSE(GarageTestScene::Shown(shop.WheelMenu));
    EXPECT_TRUE(GarageTestScene::Shown(shop.items[0]));
    EXPECT_EQ(GarageTestScene::Int("Stickers"), 0) << "a preview is not a purchase";

    shop.WheelBuyYES();
    EXPECT_EQ(GarageTestScene::Int("coin"), 0);
    EXPECT_EQ(GarageTestScene::Int("StickerN1"), 1);
    EXPECT_EQ(GarageTestScene::Int("Stickers"), 1);
    EXPECT_FALSE(GarageTestScene::Shown(shop.WheelLocked[0]));
    EXPECT_TRUE(GarageTestScene::Shown(shop.WheelMenu));
    EXPECT_FALSE(GarageTestScene::Shown(shop.DoYouWantWheel));
    EXPECT_EQ(shop.coinText->text, "0");
    EXPECT_EQ(shop.coinScore, 0);
    EXPECT_TRUE(shop.CashSound->isPlaying());
    EXPECT_EQ(shop.bu2, 0) << "what is bought is no longer pending";

    // The coins are written straight to the preferences while the label still reads 0. The label
    // showing 3,000 at the end proves that a refusal also refreshes it from the stored balance.
    PlayerPrefs::SetInt("coin", 3000);
    shop.Wheel(7);
    shop.WheelBuyYES();
    EXPECT_EQ(GarageTestScene::Int("coin"), 3000);
    EXPECT_EQ(GarageTestScene::Int("StickerN7"), 0);
    EXPECT_EQ(GarageTestScene::Int("Stickers"), 1);
    EXPECT_TRUE(GarageTestScene::Shown(shop.notEnough));
    EXPECT_TRUE(shop.notSound->isPlaying());
    EXPECT_FALSE(GarageTestScene::Shown(shop.DoYouWantWheel));
    EXPECT_TRUE(GarageTestScene::Shown(shop.WheelMenu));
    EXPECT_TRUE(GarageTestScene::Shown(shop.WheelLocked[6]));
    EXPECT_TRUE(GarageTestScene::Shown(shop.items[6])) << "a refused sticker stays previewed until the next load";
    EXPECT_EQ(shop.bu2, 7) << "the refused item stays pending";
    EXPECT_EQ(shop.coinText->text, "3,000");
}

// The starting coins are saved explicitly, so after Reopen a balance of 2,000 can only come from
// the purchase's own commit of 5,000 - 3,000. Without that commit the 5,000 would be back and both
// sticker keys would read 0.
TEST(GarageShop, PurchaseIsCommittedToTheStoreAtOnce) {
    GarageTestScene s;
    PlayerPrefs::SetInt("coin", 5000);
    PlayerPrefs::Save();
    StickerRig<StickersRight> rig(s);
    rig.family->Wheel(2);
    rig.family->WheelBuyYES();
    s.store.Reopen();  // a crash right after the purchase
    EXPECT_EQ(GarageTestScene::Int("coin"), 2000);
    EXPECT_EQ(GarageTestScene::Int("StickerRightN2"), 1);
    EXPECT_EQ(GarageTestScene::Int("StickersRight"), 2);
}

// Coins, owned flag and fitted item land together: a kill between two commits once took 3,000
// coins and gave nothing, and a refused commit must leave the purchase unmade.
TEST(GarageShop, PurchaseIsOneCommitAndARefusedOneKeepsCoinsAndOwnership) {
    GarageTestScene s;
    PlayerPrefs::SetInt("coin", 10000);
    PlayerPrefs::Save();
    StickerRig<StickersRight> rig(s);
    StickersRight& shop = *rig.family;
    shop.Wheel(2);
    // Counted after the press, so the difference below covers the confirm alone.
    const int before = s.store.commits;
    shop.WheelBuyYES();
    EXPECT_EQ(s.store.commits - before, 1);

    // From here the store refuses to commit. Item 3 costs 3,000 and 7,000 coins are left, so a
    // refusal now can only come from the failed save and not from the price.
    s.store.failSave = true;
    shop.Wheel(3);
    shop.WheelBuyYES();
    EXPECT_EQ(GarageTestScene::Int("coin"), 7000);
    // HasKey asks for more than reading 0 would: undoing the purchase by writing 0 would still
    // leave a key behind, while here the key must not exist at all.
    EXPECT_FALSE(PlayerPrefs::HasKey("StickerRightN3"));
    EXPECT_EQ(GarageTestScene::Int("StickersRight"), 2);
    EXPECT_TRUE(GarageTestScene::Shown(shop.WheelLocked[2]));
    EXPECT_FALSE(GarageTestScene::Shown(shop.DoYouWantWheel));
    EXPECT_FALSE(GarageTestScene::Shown(shop.notEnough)) << "the coins did suffice";
    EXPECT_TRUE(shop.notSound->isPlaying());
    EXPECT_EQ(shop.coinText->text, "7,000");
    EXPECT_EQ(shop.bu2, 3) << "still pending: the player may try again";
    EXPECT_TRUE(s.log.ContainsSubstring("could not be saved, so it was not sold"));

    s.store.failSave = false;
    // There is no new press: the confirm sells the item left pending by the failed try. Reopen
    // then shows that 7,000 - 3,000 = 4,000 was really committed.
    shop.WheelBuyYES();
    s.store.Reopen();
    EXPECT_EQ(GarageTestScene::Int("coin"), 4000);
    EXPECT_EQ(GarageTestScene::Int("StickerRightN3"), 1);
    EXPECT_EQ(GarageTestScene::Int("StickersRight"), 3);
}

// An unset scene reference is skipped with one warning per component and field, not silently
// and not at every press.
TEST(GarageShop, EachMissingReferenceIsWarnedOncePerComponent) {
    GarageTestScene s;
    // 100 coins are too few for sticker 2, so each confirm takes the refusal path and reaches
    // notEnough and coinText as well.
    PlayerPrefs::SetInt("coin", 100);
    Stickers* front = nullptr;
    Stickers* other = nullptr;
    s.world.Build([&] {
        front = s.Object("FrontStickers")->AddComponent<Stickers>();
        other = s.Object("OtherStickers")->AddComponent<Stickers>();
    });
    s.world.Step();  // the start hides every sticker: each missing one is told here, once
    // Three rounds use the same unset references again and again; the counts of 1 below would grow
    // if a repeat were logged.
    for (int i = 0; i < 3; ++i) {
        front->Wheel(2);
        front->WheelBuyYES();
    }
    // The same field on a second component must give a warning of its own, so what has been told
    // cannot be remembered by field name alone.
    other->Wheel(2);
    const std::string skipped = " is not set in this scene; what it would show or play is skipped.";
    EXPECT_EQ(s.log.Count("FrontStickers: click" + skipped), 1);
    EXPECT_EQ(s.log.Count("FrontStickers: DoYouWantWheel" + skipped), 1);
    EXPECT_EQ(s.log.Count("FrontStickers: WheelMenu" + skipped), 1);
    // Sticker 2 is missed at the start and again at each press, yet the total stays at one.
    EXPECT_EQ(s.log.Count("FrontStickers: sticker 2" + skipped), 1);
    EXPECT_EQ(s.log.Count("FrontStickers: notEnough" + skipped), 1);
    EXPECT_EQ(s.log.Count("FrontStickers: coinText" + skipped), 1);
    EXPECT_EQ(s.log.Count("OtherStickers: click" + skipped), 1);
    EXPECT_EQ(GarageTestScene::Int("coin"), 100) << "the refusal still ran";
}

// The first sale leaves 10,000 - 5,000 = 5,000 coins, enough to pay for item 7 once more, so a
// second charge would show up as a balance of 0. It does not happen because the first confirm
// clears the pending item.
TEST(GarageShop, SecondConfirmDoesNotChargeAgain) {
    GarageTestScene s;
    PlayerPrefs::SetInt("coin", 10000);
    StickerRig<StickersLeft> rig(s);
    rig.family->Wheel(7);
    rig.family->WheelBuyYES();
    rig.family->WheelBuyYES();
    EXPECT_EQ(GarageTestScene::Int("coin"), 5000);
    EXPECT_EQ(GarageTestScene::Int("StickerLeftN7"), 1);
    EXPECT_EQ(rig.family->coinText->text, "5,000");
}

// Item 4 is fitted by the press alone, without a confirm. The 100 coins could not have paid for
// it, so ownership is read from StickerN4 and the balance plays no part.
TEST(GarageShop, OwnedItemOnlyChangesTheFittedKey) {
    GarageTestScene s;
    PlayerPrefs::SetInt("coin", 100);
    PlayerPrefs::SetInt("StickerN4", 1);
    StickerRig<Stickers> rig(s);
    rig.family->Wheel(4);
    EXPECT_EQ(GarageTestScene::Int("Stickers"), 4);
    EXPECT_EQ(GarageTestScene::Int("coin"), 100);
    EXPECT_EQ(rig.family->bu2, 0);
    EXPECT_FALSE(GarageTestScene::Shown(rig.family->DoYouWantWheel));
    EXPECT_TRUE(GarageTestScene::Shown(rig.family->items[3]));
    EXPECT_EQ(GarageTestScene::CountShown(rig.family->items), 1);
}

// Cancelling does not go back to the sticker worn before. It stores 0 as the fitted item and hides
// the whole row, so the owned sticker 3 comes off too, although StickerN3 is not touched by the
// cancel.
TEST(GarageShop, CancelWritesNoneAndHidesTheStickers) {
    GarageTestScene s;
    PlayerPrefs::SetInt("Stickers", 3);
    PlayerPrefs::SetInt("StickerN3", 1);
    StickerRig<Stickers> rig(s);
    EXPECT_TRUE(GarageTestScene::Shown(rig.family->items[2]));
    rig.family->Wheel(9);
    rig.family->WheelBuyNO();
    EXPECT_EQ(GarageTestScene::Int("Stickers"), 0);
    EXPECT_EQ(rig.family->bu2, 0);
    EXPECT_EQ(GarageTestScene::CountShown(rig.family->items), 0);
    EXPECT_TRUE(rig.family->Tick->isPlaying());
    EXPECT_TRUE(GarageTestScene::Shown(rig.family->WheelMenu));
    rig.family->WheelBuyYES();  // nothing pending any more
    EXPECT_EQ(GarageTestScene::Int("StickerN9"), 0);
}

// The two families answer "no" differently, and code that treats them alike would break one of
// them. The sticker row is only hidden, so the stored 5 is applied again at the next start, while
// the spoiler's fitted key is set to 0.
TEST(GarageShop, StickerNoKeepsTheStoredChoiceWhileSpoilerNoRemovesIt) {
    GarageTestScene s;
    PlayerPrefs::SetInt("Stickers", 5);
    PlayerPrefs::SetInt("Spoiler", 2);
    StickerRig<Stickers> rig(s);
    Spoilers* spoilers = nullptr;
    s.world.Build([&] {
        spoilers = s.Object("SpoilerShop")->AddComponent<Spoilers>();
        spoilers->items = s.Objects<13>("spoiler", false);
    });
    s.world.Step();
    // SpoilerN2 was never written, so the start goes by the fitted key alone and does not ask
    // whether the item is owned.
    EXPECT_TRUE(GarageTestScene::Shown(spoilers->items[1]));

    rig.family->StickerNO();
    EXPECT_EQ(GarageTestScene::CountShown(rig.family->items), 0);
    EXPECT_EQ(GarageTestScene::Int("Stickers"), 5);
    spoilers->SpoilerNO();
    EXPECT_EQ(GarageTestScene::CountShown(spoilers->items), 0);
    EXPECT_EQ(GarageTestScene::Int("Spoiler"), 0);
}

// Presses item `item` of a fresh family and confirms it.
using Buy = std::function<void(World&, int)>;
// Turns a family's press and confirm methods into one callable that makes a new component in the
// given world, starts it and runs both. The lambda copies the two member pointers, so it stays
// valid after this call returns. No scene references are set on the component, so a sale also has
// to work without labels, overlays and sounds.
template <class F>
Buy BuyWith(void (F::*press)(int), void (F::*confirm)()) {  // F given: a member of a base is not the family
    return [=](World& world, int item) {
        F* family = nullptr;
        world.Build([&] { family = world.CreateGameObject("Shop")->AddComponent<F>(); });
        world.Step();
        (family->*press)(item);
        (family->*confirm)();
    };
}

TEST(GarageShop, EachItemCostsItsPriceAndNotOneCoinLess) {
    struct Case {
        // The preference that must turn from 0 to 1 when the item is sold.
        const char* ownedKey;
        int item;
        int price;
        Buy buy;
    };
    // Several rows sit on both sides of a price step: spoiler 3 costs 3,000 and spoiler 4 costs
    // 5,000, spoiler 10 costs 10,000 and spoiler 11 costs 15,000, wheel 6 costs 5,000 and wheel 7
    // costs 10,000. A step moved by one item would fail here.
    const Case cases[] = {
        {"StickerN6", 6, 3000, BuyWith<Stickers>(&Stickers::Wheel, &Stickers::WheelBuyYES)},
        {"StickerLeftN10", 10, 5000, BuyWith<StickersLeft>(&StickersLeft::Wheel, &StickersLeft::WheelBuyYES)},
        {"StickerRightN11", 11, 7000, BuyWith<StickersRight>(&StickersRight::Wheel, &StickersRight::WheelBuyYES)},
        {"SpoilerN3", 3, 3000, BuyWith<Spoilers>(&Spoilers::Spoiler, &Spoilers::SpoilerBuyYES)},
        {"SpoilerN4", 4, 5000, BuyWith<Spoilers>(&Spoilers::Spoiler, &Spoilers::SpoilerBuyYES)},
        {"SpoilerN10", 10, 10000, BuyWith<Spoilers>(&Spoilers::Spoiler, &Spoilers::SpoilerBuyYES)},
        {"SpoilerN11", 11, 15000, BuyWith<Spoilers>(&Spoilers::Spoiler, &Spoilers::SpoilerBuyYES)},
        {"WheelN3", 3, 3000, BuyWith<WheelsSec>(&WheelsSec::Wheel, &WheelsSec::WheelBuyYES)},
        {"WheelN6", 6, 5000, BuyWith<WheelsSec>(&WheelsSec::Wheel, &WheelsSec::WheelBuyYES)},
        {"WheelN7", 7, 10000, BuyWith<WheelsSec>(&WheelsSec::Wheel, &WheelsSec::WheelBuyYES)},
        {"WheelN12", 12, 15000, BuyWith<WheelsSec>(&WheelsSec::Wheel, &WheelsSec::WheelBuyYES)},
        {"WheelN13", 13, 30000, BuyWith<WheelsSec>(&WheelsSec::Wheel, &WheelsSec::WheelBuyYES)},
        {"LightColorsN5", 5, 10000, BuyWith<LightColors>(&LightColors::Spoiler, &LightColors::SpoilerBuyYES)},
        {"ColorN13", 13, 5000, BuyWith<DravoColor>(&DravoColor::RenkDegis, &DravoColor::BuyYES)},
        {"WindowN1", 1, 2000, BuyWith<DravoColor>(&DravoColor::CamDegis, &DravoColor::WindowBuyYES)},
    };
    for (const Case& c : cases) {
        // Each row gets its own world and store, so coins and owned keys do not carry over from
        // the row before.
        GarageTestScene s;
        // One coin short must change nothing, and the exact price must leave 0. For WheelN13 that
        // is 29,999 kept and then 30,000 spent, so a price set too low fails the first half and
        // one set too high fails the second.
        PlayerPrefs::SetInt("coin", c.price - 1);
        c.buy(s.world, c.item);
        EXPECT_EQ(GarageTestScene::Int(c.ownedKey), 0) << c.ownedKey << " sold for less than " << c.price;
        EXPECT_EQ(GarageTestScene::Int("coin"), c.price - 1) << c.ownedKey;
        PlayerPrefs::SetInt("coin", c.price);
        // This makes a second component in the same world, so the sale cannot lean on the item
        // left pending in the refused one.
        c.buy(s.world, c.item);
        EXPECT_EQ(GarageTestScene::Int(c.ownedKey), 1) << c.ownedKey << " not sold for " << c.price;
        EXPECT_EQ(GarageTestScene::Int("coin"), 0) << c.ownedKey;
    }
}

// Covers the three ways to press: a wheel that is not owned, one that is, and the return to the
// default wheels. The reset belongs to the press and does not wait for a purchase.
TEST(GarageShop, AnyWheelPressZeroesBothCamberValues) {
    GarageTestScene s;
    PlayerPrefs::SetFloat("CamberNew", 7.5f);
    PlayerPrefs::SetFloat("CamberNew2", -4);
    PlayerPrefs::SetInt("WheelN2", 1);
    WheelsSec* wheels = nullptr;
    s.world.Build([&] {
        wheels = s.Object("WheelShop")->AddComponent<WheelsSec>();
        wheels->items = s.Objects<13>("wheels", false);
        wheels->wheelsDef = s.Object("wheelsDef");
        wheels->slider1 = s.Object("slider1")->AddComponent<Slider>();
        wheels->slider2 = s.Object("slider2")->AddComponent<Slider>();
        // The range holds 7.5 and -4 as well as 0, so the sliders can start away from 0 and still
        // be brought back to it.
        wheels->slider1->minValue = wheels->slider2->minValue = -10;
        wheels->slider1->maxValue = wheels->slider2->maxValue = 10;
        wheels->slider1->SetValue(7.5f);
        wheels->slider2->SetValue(-4);
    });
    s.world.Step();
    // No fitted wheel is stored, and that shows the default wheels.
    EXPECT_TRUE(GarageTestScene::Shown(wheels->wheelsDef));

    wheels->Wheel(9);  // not owned: previewed, waiting for confirmation
    // The fallback is 1, so a deleted key would read as 1; getting 0 proves that the value itself
    // was written.
    EXPECT_EQ(PlayerPrefs::GetFloat("CamberNew", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("CamberNew2", 1), 0);
    EXPECT_EQ(wheels->slider1->value(), 0);
    EXPECT_EQ(wheels->slider2->value(), 0);
    EXPECT_FALSE(GarageTestScene::Shown(wheels->wheelsDef));
    EXPECT_TRUE(GarageTestScene::Shown(wheels->items[8]));

    // Moved away from 0 again, since the zero left by the previous press would otherwise satisfy
    // the check below. The same is done for CamberNew2 before WheelNO.
    PlayerPrefs::SetFloat("CamberNew", 3);
    wheels->Wheel(2);  // owned: fitted at once
    EXPECT_EQ(GarageTestScene::Int("Wheels"), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("CamberNew", 1), 0);

    PlayerPrefs::SetFloat("CamberNew2", 3);
    wheels->WheelNO();
    EXPECT_EQ(GarageTestScene::Int("Wheels"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("CamberNew2", 1), 0);
    EXPECT_TRUE(GarageTestScene::Shown(wheels->wheelsDef));
    EXPECT_EQ(GarageTestScene::CountShown(wheels->items), 0);
}

// The balance goes 1,200, 700, 200: two changes are paid at 500 each. The tries without a field,
// with a failing store and with only 200 coins left cost nothing.
TEST(GarageShop, PlateChangeCostsFiveHundredOnceTheTextIsKept) {
    GarageTestScene s;
    PlayerPrefs::SetInt("coin", 1200);
    Spoilers* shop = nullptr;
    SaveField* plate = nullptr;
    s.world.Build([&] {
        plate = s.Object("Plate")->AddComponent<SaveField>();
        plate->inputText = s.Object("PlateInput")->AddComponent<InputField>();
        plate->inputText->characterLimit = 8;
        plate->protext = s.Object("FrontPlate")->AddComponent<TextMesh>();
        plate->protext2 = s.Object("RearPlate")->AddComponent<TextMesh>();
        shop = s.Object("SpoilerShop")->AddComponent<Spoilers>();
        shop->notEnough = s.Object("notEnough", false);
        shop->coinText = s.Label("coinText");
    });
    s.world.Step();

    // No plate field: nothing is sold.
    plate->inputText->text = "34 ABC";
    shop->PlakaDegis();
    EXPECT_EQ(GarageTestScene::Int("coin"), 1200);
    EXPECT_TRUE(s.log.ContainsSubstring("no plate field is set"));

    shop->saveScript = plate;
    // The limit counts characters and not bytes: "34 ŞĞÜ 2" is 8 characters, but 11 bytes in
    // UTF-8, where each of the three Turkish letters takes two. A cut at 8 bytes would lose part
    // of the text.
    plate->inputText->text = "34 ŞĞÜ 2024 long";
    shop->PlakaDegis();
    EXPECT_EQ(GarageTestScene::Int("coin"), 700);
    EXPECT_EQ(PlayerPrefs::GetString("tutorialTextKeyName"), "34 ŞĞÜ 2") << "cut at the field's 8 characters";
    EXPECT_EQ(plate->protext->text, "34 ŞĞÜ 2");
    EXPECT_EQ(plate->protext2->text, "34 ŞĞÜ 2");
    EXPECT_EQ(shop->coinText->text, "700");

    // The store cannot keep the change: no charge, and the plates show the kept text.
    s.store.failSave = true;
    plate->inputText->text = "06 XYZ";
    shop->PlakaDegis();
    EXPECT_EQ(GarageTestScene::Int("coin"), 700);
    EXPECT_EQ(PlayerPrefs::GetString("tutorialTextKeyName"), "34 ŞĞÜ 2");
    EXPECT_EQ(plate->protext->text, "34 ŞĞÜ 2");
    EXPECT_EQ(plate->inputText->text, "06 XYZ") << "what the player typed stays in the field";
    s.store.failSave = false;

    // The text and its price are one commit.
    const int before = s.store.commits;

    // The text is not typed again: "06 XYZ" stayed in the field after the failed save, and this
    // press sells it for 700 - 500 = 200.
    shop->PlakaDegis();
    EXPECT_EQ(GarageTestScene::Int("coin"), 200);
    EXPECT_EQ(s.store.commits - before, 1);
    // 200 coins are below the price of 500, so this press is refused and the balance stays.
    shop->PlakaDegis();
    EXPECT_EQ(GarageTestScene::Int("coin"), 200);
    EXPECT_TRUE(GarageTestScene::Shown(shop->notEnough));
}

// The plates are filled from the store in both scenes, but the input field only in the garage.
// SaveField3 reads a key of its own, so its text must not mix with that of the other plate.
TEST(GarageShop, PlateTextComesBackOnEveryScene) {
    for (const char* scene : {"Garage", "OyunYedek"}) {
        GarageTestScene s(scene);
        PlayerPrefs::SetString("tutorialTextKeyName", "34 NS 18");
        PlayerPrefs::SetString("tutorialTextKeyName3", "third");
        SaveField* plate = nullptr;
        SaveField3* third = nullptr;
        s.world.Build([&] {
            plate = s.Object("Plate")->AddComponent<SaveField>();
            plate->inputText = s.Object("PlateInput")->AddComponent<InputField>();
            plate->protext = s.Object("FrontPlate")->AddComponent<TextMesh>();
            plate->protext2 = s.Object("RearPlate")->AddComponent<TextMesh>();
            third = s.Object("Third")->AddComponent<SaveField3>();
            third->protext = s.Object("ThirdText")->AddComponent<TextMesh>();
        });
        s.world.Step();
        EXPECT_EQ(plate->protext->text, "34 NS 18") << scene;
        EXPECT_EQ(plate->protext2->text, "34 NS 18") << scene;
        EXPECT_EQ(third->protext->text, "third") << scene;
        // The name is wrapped in a std::string because comparing two const char* values would
        // compare addresses and not the text.
        EXPECT_EQ(plate->inputText->text, std::string(scene) == "Garage" ? "34 NS 18" : "") << scene;
    }
}

// Every family with all its lock overlays shown, everything owned.
struct LockRig {
    // The owned keys are written before the components are built, so their start already finds
    // them. As all overlays begin shown, a hidden one was hidden by its component.
    explicit LockRig(GarageTestScene& s) {
        for (const char* prefix : {"StickerN", "StickerLeftN", "StickerRightN", "SpoilerN", "WheelN", "ColorN", "WindowN"})
            for (int i = 1; i <= 13; ++i) PlayerPrefs::SetInt(std::string(prefix) + std::to_string(i), 1);
        // Light colours have five items and not thirteen, hence a loop of their own.
        for (int i = 1; i <= 5; ++i) PlayerPrefs::SetInt("LightColorsN" + std::to_string(i), 1);
        PlayerPrefs::SetInt("StickerN13", 2);  // owned, but not exactly 1
        s.world.Build([&] {
            stickers = s.Object("Stickers")->AddComponent<Stickers>();
            stickers->WheelLocked = s.Objects<13>("StickerLocked", true);
            left = s.Object("StickersLeft")->AddComponent<StickersLeft>();
            left->WheelLocked = s.Objects<13>("LeftLocked", true);
            right = s.Object("StickersRight")->AddComponent<StickersRight>();
            right->WheelLocked = s.Objects<13>("RightLocked", true);
            spoilers = s.Object("Spoilers")->AddComponent<Spoilers>();
            spoilers->SpoilerLocked = s.Objects<13>("SpoilerLocked", true);
            wheels = s.Object("WheelsSec")->AddComponent<WheelsSec>();
            wheels->WheelLocked = s.Objects<13>("WheelLocked", true);
            lights = s.Object("LightColors")->AddComponent<LightColors>();
            lights->SpoilerLocked = s.Objects<5>("LightLocked", true);
            colors = s.Object("DravoColor")->AddComponent<DravoColor>();
            colors->ColorLocked = s.Objects<13>("ColorLocked", true);
            colors->WindowLocked = s.Objects<13>("WindowLocked", true);
        });
        s.world.Step();
    }
    Stickers* stickers = nullptr;
    StickersLeft* left = nullptr;
    StickersRight* right = nullptr;
    Spoilers* spoilers = nullptr;
    WheelsSec* wheels = nullptr;
    LightColors* lights = nullptr;
    DravoColor* colors = nullptr;
};

// Twelve front sticker keys hold 1 and StickerN13 holds 2, so exactly one overlay stays up, the
// one at index 12. The other families own everything with a plain 1 and show no overlay.
TEST(GarageShop, OwnedLocksHideInTheGarageForEveryFamily) {
    GarageTestScene s("Garage");
    LockRig rig(s);
    EXPECT_EQ(GarageTestScene::CountShown(rig.stickers->WheelLocked), 1) << "only exactly 1 counts as owned here";
    EXPECT_TRUE(GarageTestScene::Shown(rig.stickers->WheelLocked[12]));
    EXPECT_EQ(GarageTestScene::CountShown(rig.left->WheelLocked), 0);
    EXPECT_EQ(GarageTestScene::CountShown(rig.right->WheelLocked), 0);
    EXPECT_EQ(GarageTestScene::CountShown(rig.spoilers->SpoilerLocked), 0);
    EXPECT_EQ(GarageTestScene::CountShown(rig.wheels->WheelLocked), 0);
    EXPECT_EQ(GarageTestScene::CountShown(rig.lights->SpoilerLocked), 0);
    EXPECT_EQ(GarageTestScene::CountShown(rig.colors->ColorLocked), 0);
    EXPECT_EQ(GarageTestScene::CountShown(rig.colors->WindowLocked), 0);
}

// Uses the same rig and the same owned keys as the garage test, so only the scene name can explain
// the difference. Stickers, spoilers and lights leave their full rows up here, while wheels, body
// colours and windows hide theirs in both scenes.
TEST(GarageShop, InADrivingSceneOnlyWheelColourAndWindowLocksHide) {
    GarageTestScene s("OyunYedek");
    LockRig rig(s);
    EXPECT_EQ(GarageTestScene::CountShown(rig.stickers->WheelLocked), 13);
    EXPECT_EQ(GarageTestScene::CountShown(rig.left->WheelLocked), 13);
    EXPECT_EQ(GarageTestScene::CountShown(rig.right->WheelLocked), 13);
    EXPECT_EQ(GarageTestScene::CountShown(rig.spoilers->SpoilerLocked), 13);
    EXPECT_EQ(GarageTestScene::CountShown(rig.lights->SpoilerLocked), 5);
    EXPECT_EQ(GarageTestScene::CountShown(rig.wheels->WheelLocked), 0);
    EXPECT_EQ(GarageTestScene::CountShown(rig.colors->ColorLocked), 0);
    EXPECT_EQ(GarageTestScene::CountShown(rig.colors->WindowLocked), 0);
}

// Missing overlays are gathered into one message with their number, unlike the other unset
// references, which are told one by one. Only wheels 1 and 2 are owned, so the count is 2 and not
// 13.
TEST(GarageShop, MissingLockOverlaysInADrivingSceneAreSkippedWithOneWarning) {
    GarageTestScene s("OyunYedek");
    PlayerPrefs::SetInt("WheelN1", 1);
    PlayerPrefs::SetInt("WheelN2", 1);
    s.world.Build([&] { s.Object("WheelsSec")->AddComponent<WheelsSec>(); });
    s.world.Step();
    EXPECT_EQ(s.log.Count("WheelsSec: 2 lock overlays of owned WheelN items are not set in this scene; they were skipped."), 1);
}

TEST(GarageShop, StoredFittedValueOutOfRangeChangesNothing) {
    GarageTestScene s;
    // The values lie on both sides of what each family has. Item n sits at index n - 1, so 14
    // would mean items[13], one past the end of a row of 13, and -1 would lie before its start.
    // Light colours end at 5, so 6 is the first one too many.
    PlayerPrefs::SetInt("Stickers", 14);
    PlayerPrefs::SetInt("Spoiler", -1);
    PlayerPrefs::SetInt("Wheels", 99);
    PlayerPrefs::SetInt("LightColors", 6);
    PlayerPrefs::SetInt("ArabaRenk", 14);
    PlayerPrefs::SetInt("ArabaCam", -3);
    Stickers* stickers = nullptr;
    Spoilers* spoilers = nullptr;
    WheelsSec* wheels = nullptr;
    LightColors* lights = nullptr;
    DravoColor* colors = nullptr;
    const Color sceneLight(0.2f, 0.3f, 0.4f);
    s.world.Build([&] {
        stickers = s.Object("Stickers")->AddComponent<Stickers>();
        // These rows start fully shown, unlike in the other tests, so a start that hid everything
        // before looking at the range would be noticed.
        stickers->items = s.Objects<13>("Sticker", true);
        spoilers = s.Object("Spoilers")->AddComponent<Spoilers>();
        spoilers->items = s.Objects<13>("Spoiler", true);
        wheels = s.Object("WheelsSec")->AddComponent<WheelsSec>();
        wheels->items = s.Objects<13>("Wheels", true);
        // Starts hidden because a stored 0 would show it; a bad value must not be treated as 0.
        wheels->wheelsDef = s.Object("wheelsDef", false);
        lights = s.Object("LightColors")->AddComponent<LightColors>();
        lights->Light1 = s.Object("Light1")->AddComponent<Light>();
        lights->Light1->color = sceneLight;
        colors = s.Object("DravoColor")->AddComponent<DravoColor>();
        colors->araba = Material::Create("araba", sceneLight);
        colors->Cam = Material::Create("Cam", sceneLight);
    });
    s.world.Step();
    EXPECT_EQ(GarageTestScene::CountShown(stickers->items), 13);
    EXPECT_EQ(GarageTestScene::CountShown(spoilers->items), 13);
    EXPECT_EQ(GarageTestScene::CountShown(wheels->items), 13);
    EXPECT_FALSE(GarageTestScene::Shown(wheels->wheelsDef));
    EXPECT_EQ(lights->Light1->color, sceneLight);
    EXPECT_EQ(colors->araba->color, sceneLight);
    EXPECT_EQ(colors->Cam->color, sceneLight);
}

// Stored 0 and stored 1 are not the same: 0 paints the lights white, while 1 writes no colour. The
// scene's own colour must therefore differ from white, or the first two rows could not be told
// apart.
TEST(GarageShop, HeadlightsFitTheStoredColourAndItemOneLeavesTheScenesLights) {
    const Color sceneLight(0.2f, 0.3f, 0.4f);
    struct Case {
        int stored;
        Color expected;
    };
    // Row 3 is yellow written in 8-bit steps: 235 / 255 is about 0.92 and 4 / 255 about 0.016.
    const Case cases[] = {{0, Color::white()}, {1, sceneLight}, {2, Color(1, 0, 0)},
                          {3, Color(1, 235.0f / 255, 4.0f / 255)}, {4, Color(0, 0, 1)}, {5, Color(0, 1, 0)}};
    for (const Case& c : cases) {
        GarageTestScene s;
        PlayerPrefs::SetInt("LightColors", c.stored);
        LightColors* lights = nullptr;
        s.world.Build([&] {
            lights = s.Object("LightColors")->AddComponent<LightColors>();
            lights->Light1 = s.Object("Light1")->AddComponent<Light>();
            lights->Light2 = s.Object("Light2")->AddComponent<Light>();
            lights->LensLight1 = s.Object("Lens1")->AddComponent<LensFlare>();
            lights->LensLight2 = s.Object("Lens2")->AddComponent<LensFlare>();
            // Both lights and both flares start from the same colour, so one that was left out
            // would keep it and fail in every row but the one for item 1.
            lights->Light1->color = lights->Light2->color = sceneLight;
            lights->LensLight1->color = lights->LensLight2->color = sceneLight;
        });
        s.world.Step();
        EXPECT_EQ(lights->Light1->color, c.expected) << c.stored;
        EXPECT_EQ(lights->Light2->color, c.expected) << c.stored;
        EXPECT_EQ(lights->LensLight1->color, c.expected) << c.stored;
        EXPECT_EQ(lights->LensLight2->color, c.expected) << c.stored;
    }
}

TEST(GarageShop, RefusedBodyColourPutsTheStoredColourBackAndWhitePreviewsLighter) {
    GarageTestScene s;
    // One coin short of the 5,000 that a body colour costs, so the first confirm is refused.
    PlayerPrefs::SetInt("coin", 4999);
    PlayerPrefs::SetInt("ArabaRenk", 3);
    PlayerPrefs::SetInt("ArabaCam", 10);
    DravoColor* colors = nullptr;
    s.world.Build([&] {
        colors = s.Object("DravoColor")->AddComponent<DravoColor>();
        colors->araba = Material::Create("araba");
        colors->Cam = Material::Create("Cam");
        colors->ColorsMenu = s.Object("ColorsMenu");
        colors->ColorsMenu2 = s.Object("ColorsMenu2");
        colors->DoYouWant = s.Object("DoYouWant", false);
        colors->notEnough = s.Object("notEnough", false);
    });
    s.world.Step();
    EXPECT_EQ(colors->araba->color, Color(0.1f, 0.3f, 0.6f));
    EXPECT_EQ(colors->Cam->color, Color(1, 1, 1, 0.7f));

    colors->RenkDegis(2);
    EXPECT_EQ(colors->araba->color, Color(0.7f, 0.7f, 0.7f));
    EXPECT_FALSE(GarageTestScene::Shown(colors->ColorsMenu));
    EXPECT_FALSE(GarageTestScene::Shown(colors->ColorsMenu2));
    EXPECT_TRUE(GarageTestScene::Shown(colors->DoYouWant));
    // A refusal here applies the stored colour 3 again, unlike the stickers, where a refused
    // preview stays on show.
    colors->BuyYES();
    EXPECT_EQ(colors->araba->color, Color(0.1f, 0.3f, 0.6f)) << "the refused preview is taken back";
    EXPECT_TRUE(GarageTestScene::Shown(colors->ColorsMenu));
    EXPECT_TRUE(GarageTestScene::Shown(colors->ColorsMenu2));
    EXPECT_EQ(GarageTestScene::Int("coin"), 4999);

    PlayerPrefs::SetInt("coin", 5000);
    EXPECT_EQ(colors->bu, 2) << "the refused item stays pending";
    // Pressed again to bring the preview back, since the refusal had repainted the car in the
    // stored colour.
    colors->RenkDegis(2);
    colors->BuyYES();
    EXPECT_EQ(GarageTestScene::Int("ArabaRenk"), 2);
    EXPECT_EQ(colors->araba->color, Color(0.7f, 0.7f, 0.7f));
    // Item 2 has two greys: 0.7 as a preview and right after the sale, and 0.9 once it is applied
    // from the store.
    colors->ApplyStored();  // what the next scene load shows
    EXPECT_EQ(colors->araba->color, Color(0.9f, 0.9f, 0.9f));

    // Called without an item number, this stores 0 at once and asks for no confirm or coins;
    // RenkDegisRed below does the same for the body colour.
    colors->CamDegis();
    EXPECT_EQ(GarageTestScene::Int("ArabaCam"), 0);
    EXPECT_EQ(colors->Cam->color, Color(0, 0, 0, 0.2f));
    colors->RenkDegisRed();
    EXPECT_EQ(GarageTestScene::Int("ArabaRenk"), 0);
    EXPECT_EQ(colors->araba->color, Color(0.6f, 0, 0));
}

// The start is 10 below the largest int, so adding 5,000 directly would overflow, which is
// undefined for a signed int. Add has to stop at the limit, store that and return it.
TEST(GarageCoinsTest, EarningStopsAtTheLargestBalanceInsteadOfWrapping) {
    GarageTestScene s;
    PlayerPrefs::SetInt("coin", std::numeric_limits<int>::max() - 10);
    EXPECT_EQ(GarageCoins::Add(5000), std::numeric_limits<int>::max());
    EXPECT_EQ(GarageTestScene::Int("coin"), std::numeric_limits<int>::max());
    // The full balance can be spent down to exactly 0, and after that even one coin is refused, so
    // the balance does not go negative.
    EXPECT_TRUE(GarageCoins::TrySpend(std::numeric_limits<int>::max()));
    EXPECT_EQ(GarageTestScene::Int("coin"), 0);
    EXPECT_FALSE(GarageCoins::TrySpend(1));
    EXPECT_EQ(GarageCoins::Text(1234567), "1,234,567");
}

}  // namespace
