/*
 * Drives the shop items of three made-up weapons inside a full player scene and checks money,
 * stored keys, card, model and the controller's numbers together. WeaponScene hooks into the
 * beforeStart of PlayerScene, so its weapons are built again at each load, including a Restart. A
 * test usually loads, sets the balance, calls BuyWeapon and compares the result with the table of
 * weapons. References to items hold only until the next load, which empties and refills the list.
 */
#include "PlayerScene.h"

#include "economy/CoinTracker.h"
#include "player/UrunPrice.h"
#include "skills/ExampleSkillSetup.h"

#include <gtest/gtest.h>

namespace {

// The player scene with three weapons of its own, each a model on the player (tagged
// "Pistol", its muzzles "BulletSpawn", its flash "PistolEfekt") and a shop item created after
// the player, with its price, lock, shade and equipped mark ("Tick").
class WeaponScene {
public:
    // What Build needs to make one weapon: the numbers go to its shop item, the muzzle count and
    // defGun also shape its model.
    struct Weapon {
        std::string name;
        int32_t price;
        int32_t maxAmmo;
        float reloadTime;
        float firingRate;
        int32_t minDamage, maxDamage;
        int muzzles;
        bool defGun;
    };
    // The scene objects of one weapon, at the same index as its entry in weapons. The objects
    // belong to the world; this just points at them.
    struct Item {
        UrunPrice* shop = nullptr;
        GameObject* model = nullptr;
        GameObject *priceGroup = nullptr, *lock = nullptr, *shade = nullptr, *tick = nullptr;
        Text* priceText = nullptr;
    };

    PlayerScene s;
    // Magazines of 12, 50 and 6 rounds and rates of 0.3, 0.1 and 0.8 s all differ from the
    // controller's own 30 rounds and 0.15 s, so a check shows whose numbers are in force. Only the
    // first is the default weapon.
    std::vector<Weapon> weapons = {
        {"Pea", 0, 12, 1.7f, 0.3f, 20, 26, 1, true},
        {"Smg", 500, 50, 3.0f, 0.1f, 10, 14, 1, false},
        {"Boomer", 2500, 6, 2.0f, 0.8f, 40, 60, 3, false},
    };
    std::vector<Item> items;
    AudioSource *buy = nullptr, *fail = nullptr, *equip = nullptr;
    // Read by Build, so it has to be set before Load; when false, the shop items get a null
    // skillSetup.
    bool withSkillSetup = true;
    ExampleSkillSetup* skills = nullptr;
    // Tests set this hook and not the one in s, which the constructor uses to build the weapons.
    // It runs after them, so it can already reach the items.
    std::function<void()> beforeStart;

    WeaponScene() {
        // The hook keeps this object's address. That holds because PlayerScene cannot be copied,
        // and so neither can this class.
        s.beforeStart = [this] {
            Build();
            if (beforeStart) beforeStart();
        };
    }

    Item& operator[](size_t i) { return items[i]; }
    Item& Named(const std::string& name) {
        // Searches weapons but returns from items, which works because both have the same order.
        // The items exist only after Load.
        for (size_t i = 0; i < weapons.size(); ++i)
            if (weapons[i].name == name) return items[i];
        // A misspelt name stops the test here instead of giving it some other weapon.
        throw std::out_of_range(name);
    }
    void SetMoney(int32_t m) {
        // Writing the field alone would leave the old amount on the HUD, so the text is refreshed
        // by hand.
        s.money->money = m;
        s.money->UpdateMoneyText();
    }
    // The "?" marks that no last weapon was ever stored, which no weapon in the table is called.
    static std::string Last() { return EncryptedPlayerPrefs::GetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY, "?"); }
    static int BoughtKey(const std::string& name) {
        return EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::WeaponBoughtKey(name), 0);
    }

private:
    AudioSource* Sound(const std::string& name) {
        AudioSource* a = s.world.CreateGameObject(name)->AddComponent<AudioSource>();
        // Sounds have to be silent at the start, since tests count how often each one was played.
        a->playOnAwake = false;
        a->clip = AudioClip::Create(name, 0.3f);
        return a;
    }

    GameObject* Model(const Weapon& w) {
        GameObject* m = s.world.CreateGameObject("Gun" + w.name, s.player->transform());
        m->tag = "Pistol";
        m->transform()->SetLocalPosition({0.2f, 1.3f, 0.5f});
        AudioSource* shot = m->AddComponent<AudioSource>();
        shot->playOnAwake = false;
        shot->clip = AudioClip::Create(w.name + "_shot", 0.2f);
        for (int i = 0; i < w.muzzles; ++i) {
            GameObject* muzzle = s.world.CreateGameObject("Muzzle", m->transform());
            muzzle->tag = "BulletSpawn";
            // Muzzles sit side by side, 0.1 units apart: the three of Boomer are at x = 0, 0.1 and
            // 0.2.
            muzzle->transform()->SetLocalPosition({0.1f * static_cast<float>(i), 0, 0.5f});
            // Only the first muzzle carries a flash, so each model has exactly one, two levels
            // below the model.
            if (i > 0) continue;
            GameObject* flash = s.world.CreateGameObject("Flash", muzzle->transform());
            flash->tag = "PistolEfekt";
            flash->AddComponent<ParticleSystem>()->playOnAwake = false;
        }
        // Done after the whole model is built. Just the default weapon starts visible.
        m->SetActive(w.defGun);
        return m;
    }

    void Build() {
        // The scene's own gun makes way for the three models.
        s.pistol->tag = s.muzzle->tag = s.flash->gameObject()->tag = "Untagged";
        // Hiding the pistol hides its flash too, but the muzzle hangs on the player and needs its
        // own call. The tags are cleared as well, so that a search by tag finds the three models
        // and not this gun.
        s.pistol->SetActive(false);
        s.muzzle->SetActive(false);
        items.clear();
        std::vector<GameObject*> models;
        // The models come first because the shop items below point at them.
        for (const Weapon& w : weapons) models.push_back(Model(w));
        buy = Sound("buy");
        fail = Sound("fail");
        equip = Sound("equip");
        skills = nullptr;
        if (withSkillSetup) {
            GameObject* panel = s.world.CreateGameObject("SkillPanel");
            // The skill setup sits on a panel that is already inactive when it is added, like a
            // skill screen nobody has opened.
            panel->SetActive(false);
            skills = panel->AddComponent<ExampleSkillSetup>();
        }
        for (size_t i = 0; i < weapons.size(); ++i) {
            const Weapon& w = weapons[i];
            Item item;
            item.model = models[i];
            GameObject* card = s.world.CreateGameObject("Card" + w.name);
            item.priceGroup = s.world.CreateGameObject("Price", card->transform());
            // The text sits on the price group itself, so hiding the group hides the price.
            item.priceText = item.priceGroup->AddComponent<Text>();
            item.lock = s.world.CreateGameObject("Lock", card->transform());
            item.shade = s.world.CreateGameObject("Shade", card->transform());
            item.tick = s.world.CreateGameObject("Tick", card->transform());
            item.tick->tag = "Tick";
            // The tick starts hidden while lock and shade start visible: each card begins as not
            // owned and not equipped, and the shop item has to change that.
            item.tick->SetActive(false);

            UrunPrice* u = s.world.CreateGameObject("Item" + w.name)->AddComponent<UrunPrice>();
            u->silahName = w.name;
            u->price = w.price;
            u->gun = models[i];
            u->maxAmmo = w.maxAmmo;
            u->reloadTime = w.reloadTime;
            u->firingRate = w.firingRate;
            u->MinHasar = w.minDamage;
            u->MaxHasar = w.maxDamage;
            u->defGun = w.defGun;
            u->priceText = item.priceText;
            u->moneyScript = s.money;
            u->fiyatlar = item.priceGroup;
            u->locked = item.lock;
            u->Purchased = item.shade;
            u->tick = item.tick;
            // All three items share these sounds, so a play count covers the whole shop and not
            // one weapon.
            u->buySound = buy;
            u->failSound = fail;
            u->equipSound = equip;
            u->karakterScript = s.controller;
            u->skillSetup = skills;
            item.shop = u;
            // Added in the order of weapons, which operator[] and Named rely on.
            items.push_back(item);
        }
    }
};

}  // namespace

TEST(WeaponShop, AFreshGameEquipsTheDefaultWeaponWithItsOwnNumbers) {
    WeaponScene w;
    w.s.Load();
    ThirdPersonCharacterController& c = *w.s.controller;
    // The controller's own start values (0.15 s, 15..30, 30 rounds) are replaced.
    EXPECT_EQ(c.maxAmmo, 12);
    EXPECT_EQ(c.currentAmmo, 12);
    EXPECT_EQ(w.s.ammoText->text, "12/12");
    EXPECT_FLOAT_EQ(c.reloadTime, 1.7f);
    EXPECT_FLOAT_EQ(c.defaultReloadTime, 1.7f);
    EXPECT_FLOAT_EQ(c.firingRate, 0.3f);
    EXPECT_EQ(w.s.bulletScript->MinHasar, 20);
    EXPECT_EQ(w.s.bulletScript->MaxHasar, 26);
    EXPECT_TRUE(w[0].tick->activeSelf());
    EXPECT_TRUE(w[0].model->activeSelf());
    EXPECT_FALSE(w[1].model->activeSelf());
    EXPECT_EQ(w[1].priceText->text, "500");
    // Prices from a thousand up are shown with a separator, while the 500 above has none.
    EXPECT_EQ(w[2].priceText->text, "2,500");
    EXPECT_TRUE(w[1].lock->activeSelf());
    EXPECT_EQ(WeaponScene::Last(), "?");  // the default is equipped, not remembered
}

TEST(WeaponShop, SixHundredBuysAFiveHundredWeaponAndASecondBuyOnlyEquips) {
    WeaponScene w;
    w.s.Load();
    w.SetMoney(600);
    WeaponScene::Item& smg = w.Named("Smg");
    smg.shop->BuyWeapon();

    EXPECT_EQ(w.s.money->money, 100);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MONEY_KEY, -1), 100);
    EXPECT_EQ(w.s.money->moneyText->text, "100");
    // The tracker holds what was spent, 500, and not the 100 that are left.
    EXPECT_EQ(CoinTracker::GetSpent(), 500);
    EXPECT_EQ(WeaponScene::BoughtKey("Smg"), 1);
    EXPECT_EQ(WeaponScene::Last(), "Smg");
    EXPECT_TRUE(smg.shop->Bought);
    EXPECT_EQ(w.buy->playCount(), 1);
    EXPECT_FALSE(smg.priceGroup->activeSelf());
    EXPECT_FALSE(smg.lock->activeSelf());
    EXPECT_FALSE(smg.shade->activeSelf());
    EXPECT_TRUE(smg.tick->activeSelf());
    EXPECT_FALSE(w[0].tick->activeSelf());
    EXPECT_TRUE(smg.model->activeSelf());
    EXPECT_FALSE(w[0].model->activeSelf());
    ThirdPersonCharacterController& c = *w.s.controller;
    EXPECT_EQ(c.maxAmmo, 50);
    EXPECT_FLOAT_EQ(c.firingRate, 0.1f);
    EXPECT_EQ(w.s.bulletScript->MinHasar, 10);
    // The muzzles, flash and shot sound are the shown model's.
    ASSERT_EQ(c.bulletSpawns.size(), 1u);
    EXPECT_EQ(c.bulletSpawns[0]->parent(), smg.model->transform());
    EXPECT_EQ(c.gunSound.get(), smg.model->GetComponent<AudioSource>());
    // The flash hangs on the muzzle and the muzzle on the model, hence two steps up.
    EXPECT_EQ(c.atesParticle->gameObject()->transform()->parent()->parent(), smg.model->transform());

    // Back to the default, then the owned weapon again: no second charge.
    w[0].shop->BuyWeapon();  // the default costs nothing
    // Choosing the default by hand is remembered, unlike the automatic equip at the start of a
    // fresh game.
    EXPECT_EQ(WeaponScene::Last(), "Pea");
    EXPECT_EQ(c.maxAmmo, 12);
    smg.shop->BuyWeapon();
    EXPECT_EQ(w.s.money->money, 100);
    EXPECT_EQ(CoinTracker::GetSpent(), 500);
    // Counted over both calls since the purchase: only one of them plays the equip sound.
    EXPECT_EQ(w.equip->playCount(), 1);
    EXPECT_EQ(WeaponScene::Last(), "Smg");
    EXPECT_EQ(c.maxAmmo, 50);
    EXPECT_TRUE(smg.tick->activeSelf());
    EXPECT_FALSE(w[0].tick->activeSelf());
}

// Ownership, the last weapon, the balance and the money spent are one commit: a kill after an
// earlier first commit kept the weapon unpaid.
TEST(WeaponShop, APurchaseIsOneCommit) {
    WeaponScene w;
    w.s.Load();
    w.SetMoney(600);
    // Taken after the load, so commits made while the scene started are not counted.
    const int before = w.s.store.commits;
    w.Named("Smg").shop->BuyWeapon();
    EXPECT_EQ(w.s.store.commits - before, 1);
    // Reopened so that the checks read what was committed and not values still held in memory.
    w.s.store.Reopen();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MONEY_KEY, -1), 100);
    EXPECT_EQ(CoinTracker::GetSpent(), 500);
    EXPECT_EQ(WeaponScene::BoughtKey("Smg"), 1);
}

TEST(WeaponShop, TooLittleMoneyIsRefusedAndChangesNothing) {
    WeaponScene w;
    w.s.Load();
    // One less than the price, the largest balance that must be refused.
    w.SetMoney(499);
    WeaponScene::Item& smg = w.Named("Smg");
    smg.shop->BuyWeapon();
    EXPECT_EQ(w.fail->playCount(), 1);
    EXPECT_EQ(w.buy->playCount(), 0);
    EXPECT_EQ(w.s.money->money, 499);
    EXPECT_EQ(CoinTracker::GetSpent(), 0);
    EXPECT_EQ(WeaponScene::BoughtKey("Smg"), 0);
    EXPECT_EQ(WeaponScene::Last(), "?");
    EXPECT_FALSE(smg.shop->Bought);
    EXPECT_TRUE(smg.lock->activeSelf());
    EXPECT_TRUE(smg.priceGroup->activeSelf());
    EXPECT_TRUE(smg.shade->activeSelf());
    EXPECT_FALSE(smg.tick->activeSelf());
    EXPECT_TRUE(w[0].tick->activeSelf());
    EXPECT_FALSE(smg.model->activeSelf());
    EXPECT_EQ(w.s.controller->maxAmmo, 12);
}

TEST(WeaponShop, EquippingDuringAReloadEndsItWithTheNewFullMagazine) {
    WeaponScene w;
    w.s.Load();
    w.SetMoney(600);
    ThirdPersonCharacterController& c = *w.s.controller;
    // 3 of the default weapon's 12 rounds, so there is something to reload.
    c.currentAmmo = 3;
    c.ManualReload();
    // Ten frames are about 0.17 s, far from the end of the 1.7 s reload.
    w.s.Step(10);
    ASSERT_TRUE(c.isReloading);
    w.Named("Smg").shop->BuyWeapon();
    EXPECT_FALSE(c.isReloading);
    EXPECT_EQ(c.currentAmmo, 50);
    EXPECT_EQ(w.s.ammoText->text, "50/50");
    EXPECT_TRUE(w.s.ammoText->gameObject()->activeSelf());
    EXPECT_FALSE(w.s.reloadingUI2->activeSelf());
    // The reload slider must not stop halfway: an aborted reload leaves it full.
    EXPECT_FLOAT_EQ(w.s.reloadSlider->value(), 1.0f);
    EXPECT_EQ(w.s.grip->localPosition(), c.reloadOriginalPos);
    // The old reload never finishes behind the new weapon's back.
    c.currentAmmo = 20;
    // Longer than the whole 1.7 s of the old reload. If it were still running, it would refill the
    // magazine, and 20 is neither weapon's full count.
    w.s.Advance(2.0f);
    EXPECT_EQ(c.currentAmmo, 20);
}

TEST(WeaponShop, TheReloadSkillShortensAWeaponOnlyWithTheSkillSetupSet) {
    for (bool withSkills : {true, false}) {
        SCOPED_TRACE(withSkills ? "with skillSetup" : "without skillSetup");
        // A new scene for each pass, so the second starts without the weapon bought in the first.
        WeaponScene w;
        w.withSkillSetup = withSkills;
        w.beforeStart = [] {
            EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SkillRowLevelKey(1), 2);  // factor 1.2
        };
        w.s.Load();
        w.SetMoney(500);
        w.Named("Smg").shop->BuyWeapon();  // reload time 3
        ThirdPersonCharacterController& c = *w.s.controller;
        // With the skill, 3 / 1.2 = 2.5 s; without the setup, the stored level has no effect.
        const float expected = withSkills ? 2.5f : 3.0f;
        EXPECT_FLOAT_EQ(c.reloadTime, expected);
        // The weapon's own time stays at 3 s in both cases. Dividing an already shortened 2.5 s
        // again would give about 2.08.
        EXPECT_FLOAT_EQ(c.defaultReloadTime, 3.0f);

        c.currentAmmo = 0;
        c.ManualReload();
        // Checked 0.05 s before the expected end and, after the next step, 0.05 s past it, so the
        // shortened time is tested in play and not just as a number.
        w.s.Advance(expected - 0.05f);
        EXPECT_TRUE(c.isReloading);
        w.s.Advance(0.1f);
        EXPECT_FALSE(c.isReloading);
        EXPECT_EQ(c.currentAmmo, 50);
    }
}

TEST(WeaponShop, AfterARestartTheLastWeaponIsBackFromTheSecondFrame) {
    WeaponScene w;
    w.s.Load();
    w.SetMoney(500);
    w.Named("Smg").shop->BuyWeapon();

    w.s.Restart();  // the scene's first frame has run
    // Fetched after the Restart, because the items of the first build are gone.
    WeaponScene::Item& smg = w.Named("Smg");
    EXPECT_TRUE(smg.shop->Bought);
    EXPECT_TRUE(smg.model->activeSelf());
    EXPECT_FALSE(w[0].model->activeSelf());
    EXPECT_TRUE(smg.tick->activeSelf());
    EXPECT_FALSE(smg.lock->activeSelf());
    EXPECT_FALSE(w[0].tick->activeSelf());
    EXPECT_EQ(w.s.controller->maxAmmo, 30);  // still the controller's own
    // Ownership, model and tick are restored in the first frame, but the weapon's numbers replace
    // the controller's only in this second one.
    w.s.Step();
    EXPECT_EQ(w.s.controller->maxAmmo, 50);
    EXPECT_FLOAT_EQ(w.s.controller->firingRate, 0.1f);
    EXPECT_EQ(w.s.bulletScript->MaxHasar, 14);
    ASSERT_EQ(w.s.controller->bulletSpawns.size(), 1u);
    EXPECT_EQ(w.s.controller->bulletSpawns[0]->parent(), smg.model->transform());
}

TEST(WeaponShop, ALastWeaponThatNamesNoItemLeavesTheControllersOwnValues) {
    WeaponScene w;
    w.beforeStart = [] {
        EncryptedPlayerPrefs::SetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY, "Bazooka");
    };
    w.s.Load();
    // The last weapon is applied from the second frame on, so this frame gives the unknown name
    // its chance to change something.
    w.s.Step();
    ThirdPersonCharacterController& c = *w.s.controller;
    EXPECT_EQ(c.maxAmmo, 30);
    EXPECT_FLOAT_EQ(c.firingRate, ThirdPersonCharacterController::kStartFiringRate);
    EXPECT_EQ(w.s.bulletScript->MinHasar, ThirdPersonCharacterController::kStartMinDamage);
    EXPECT_EQ(w.s.bulletScript->MaxHasar, ThirdPersonCharacterController::kStartMaxDamage);
    // The default weapon is not ticked either: a stored name, even an unknown one, keeps it from
    // being equipped by itself.
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(w[i].tick->activeSelf()) << i;
}

TEST(WeaponShop, ApplyingAWeaponWhoseModelIsHiddenDoesNothing) {
    WeaponScene w;
    w.s.Load();
    // Called directly, without BuyWeapon, which would show the model first. The numbers of the
    // default weapon, 12 rounds and 0.3 s, have to stay.
    w.Named("Smg").shop->ApplyWeaponStats();
    EXPECT_EQ(w.s.controller->maxAmmo, 12);
    EXPECT_FLOAT_EQ(w.s.controller->firingRate, 0.3f);
}

TEST(WeaponShop, EveryMuzzleOfTheShownModelFiresOneCartridgeAShot) {
    WeaponScene w;
    w.s.Load();
    // Exactly the price: a balance equal to it is enough.
    w.SetMoney(2500);
    w.Named("Boomer").shop->BuyWeapon();
    ThirdPersonCharacterController& c = *w.s.controller;
    ASSERT_EQ(c.bulletSpawns.size(), 3u);
    // Longer than the weapon's 0.8 s between shots, so the shot is not held back.
    w.s.Advance(1.0f);
    const size_t before = w.s.world.objects().size();
    c.Fire();
    EXPECT_EQ(c.currentAmmo, 5);
    // Three new objects, one bullet for each muzzle, while the magazine went down by one, from 6
    // to 5.
    EXPECT_EQ(w.s.world.objects().size(), before + 3);
}

TEST(WeaponShop, AGrenadeInFlightStillExplodesAfterAnEquip) {
    WeaponScene w;
    // Two grenades, so one is left after the throw and the later ready check depends on the
    // cooldown and not on an empty stock.
    w.beforeStart = [&w] { w.s.controller->grenadeCount = 2; };
    w.s.Load();
    w.SetMoney(500);
    w.s.Step();
    ThirdPersonCharacterController& c = *w.s.controller;
    // Counts grenades in the world; the template is not among them, or the count could not reach 0
    // below.
    auto grenades = [&w] { return w.s.world.FindObjectsOfType<GrenadeScript>().size(); };
    c.ThrowGrenade();
    w.s.Advance(0.5f);  // out of the hand, flying
    ASSERT_EQ(grenades(), 1u);
    // Confirms that the cooldown is running at the moment of the purchase, since otherwise the
    // last checks would prove nothing.
    ASSERT_FALSE(c.grenadeReady());
    w.Named("Smg").shop->BuyWeapon();
    // Makes 2.1 s since the throw, enough for the fuse and for the cooldown.
    w.s.Advance(1.6f);
    EXPECT_EQ(grenades(), 0u);  // the fuse ran on
    EXPECT_NE(w.s.world.Find("Explosion(Clone)"), nullptr);
    EXPECT_TRUE(c.grenadeReady());  // and the throw cooldown ended
    // The equip itself took effect as well, so the grenade was not kept alive by a purchase that
    // failed.
    EXPECT_EQ(c.maxAmmo, 50);
}
