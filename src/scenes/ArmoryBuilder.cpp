/*
 * Turns one table of weapon designs into the models the player carries, the cards in the weapon
 * panel and the shop items behind them. The table's index ties them together: card texts, models
 * and items all use the same position. BuildModels runs first and its result goes to BuildShop,
 * which joins each item to its model and to its card's price, lock, shade and tick. A press on a
 * card's button reaches the card's ShopRowLook and then the item's BuyWeapon.
 */
#include "scenes/ArmoryBuilder.h"

#include "economy/MoneyManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/ThirdPersonCharacterController.h"
#include "player/UrunPrice.h"
#include "scenes/Hud.h"
#include "scenes/Primitives.h"
#include "common/SceneNames.h"
#include "scenes/UiFactory.h"
#include "economy/SkillPointReceiver.h"
#include "hud/ShopRowLook.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace {

// From cheap to dear, each a step up in damage per second at the price of a longer reload or
// a slower magazine; the shotgun trades reach for three bullets a shot.
constexpr std::array<WeaponDesign, ArmoryBuilder::kWeaponCount> kWeapons{{
    {"Pistol", "PISTOL", 0, 24, 2.0f, 0.18f, 18, 30, 1, 0, 0.35f, Color(0.15f, 0.15f, 0.17f)},
    {"Smg", "SMG", 250, 40, 2.2f, 0.10f, 14, 24, 1, 0, 0.45f, Color(0.25f, 0.25f, 0.3f)},
    {"Shotgun", "SHOTGUN", 600, 8, 2.6f, 0.60f, 32, 48, 3, 7, 0.7f, Color(0.35f, 0.22f, 0.12f)},
    {"Rifle", "RIFLE", 1200, 30, 2.4f, 0.14f, 26, 40, 1, 0, 0.8f, Color(0.2f, 0.28f, 0.18f)},
    {"Lmg", "LMG", 2500, 100, 4.0f, 0.09f, 22, 34, 1, 0, 0.9f, Color(0.12f, 0.12f, 0.12f)},
    {"Minigun", "MINIGUN", 5000, 200, 5.0f, 0.05f, 20, 32, 1, 0, 0.95f, Color(0.4f, 0.4f, 0.42f)},
}};

// One line under each weapon's name, in kWeapons order.
constexpr std::array<const char*, ArmoryBuilder::kWeaponCount> kWhat{{
    "Always at hand, and free", "Quick fire, light hits", "Three pellets a shot, up close",
    "Hard hits at a steady pace", "A long belt of 100 rounds", "200 rounds at 20 shots a second"}};

const Color kCardColor(0.14f, 0.15f, 0.19f, 0.95f);
const Color kGold(1, 0.84f, 0.2f);
const Color kGreen(0.2f, 0.85f, 0.3f);
constexpr float kMuzzleAhead = 0.05f;  // m past the end of the body
constexpr float kMuzzleClear = 0.55f;  // m ahead of the mount at least: clear of the player's capsule

// Gives the lower-case form used in asset names: "Smg" leads to the clip "smg_shot" and the icon
// "icon_weapon_smg".
std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, which a plain char may hold, hence
    // the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Seconds(float s) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(s));
    return text;
}

// Reads the design itself, so the card follows the table. maxDamage is exclusive and is shown one
// lower: the shotgun's 32 and 48 with three muzzles read "8 rounds  2.6 s reload  32-47 x3
// damage". A single muzzle adds no multiplier.
std::string StatsLine(const WeaponDesign& w) {
    std::string muzzles = w.muzzles > 1 ? " x" + std::to_string(w.muzzles) : "";
    return std::to_string(w.maxAmmo) + " rounds  " + Seconds(w.reloadTime) + " reload  " +
           std::to_string(w.minDamage) + "-" + std::to_string(w.maxDamage - 1) + muzzles + " damage";
}

// Makes a child object with one sound that does not play by itself at scene start. BuildShop makes
// three and shares them among the items.
AudioSource* Sound(World& world, Transform* parent, const std::string& name, AudioClipPtr clip) {
    AudioSource* s = world.CreateGameObject(name, parent)->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = std::move(clip);
    return s;
}

}  // namespace

const std::array<WeaponDesign, ArmoryBuilder::kWeaponCount>& ArmoryBuilder::Weapons() { return kWeapons; }

// Returns the models in table order, which BuildShop relies on when it takes models[i]; leaving
// one out or sorting them here would hand items another weapon's model.
std::vector<GameObject*> ArmoryBuilder::BuildModels(World& world, Transform* mount) {
    std::vector<GameObject*> models;
    for (size_t i = 0; i < kWeapons.size(); ++i) {
        GameObject* model = BuildModel(world, mount, kWeapons[i]);
        model->SetActive(i == kDefaultWeapon);
        models.push_back(model);
    }
    return models;
}

GameObject* ArmoryBuilder::BuildModel(World& world, Transform* mount, const WeaponDesign& w) {
    GameObject* model = world.CreateGameObject("Gun_" + std::string(w.name), mount);
    model->tag = SceneNames::GunTag;
    AudioSource* shot = model->AddComponent<AudioSource>();
    shot->playOnAwake = false;
    // Only the LMG (0.09 s between shots) and the minigun (0.05 s) get the 0.15 clip; the SMG's
    // 0.10 is not below the limit, so it keeps 0.25 like the slower weapons.
    shot->clip = AudioClip::Create(Lower(w.name) + "_shot", w.firingRate < 0.1f ? 0.15f : 0.25f);

    MaterialPtr body = Primitives::Paint("Gun" + std::string(w.name), w.color);
    // The cube is centred on its position, so moving it half its length forward puts the back end
    // at the mount and the front at w.length.
    Primitives::Shape(world, model->transform(), "Body", PrimitiveType::Cube, {0, 0, w.length / 2},
                      {0.16f, 0.2f, w.length}, body);
    GameObject* barrel = Primitives::Shape(world, model->transform(), "Barrel", PrimitiveType::Cylinder,
                                           {0, 0, w.length}, {0.1f, 0.15f, 0.1f}, body);
    barrel->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));

    // Short weapons take the minimum: the pistol's 0.35 + 0.05 gives 0.40 and is raised to 0.55,
    // while the shotgun's 0.7 + 0.05 gives 0.75 and stays.
    const float ahead = std::max(kMuzzleClear, w.length + kMuzzleAhead);
    for (int m = 0; m < w.muzzles; ++m) {
        // Centres the fan on straight ahead: three muzzles at 7 degrees get -7, 0 and 7, and a
        // single one gets 0. The halving is done in floating point, so an even count is centred
        // too: two muzzles would each sit half a step to the side.
        const float yaw = (static_cast<float>(m) - static_cast<float>(w.muzzles - 1) / 2) * w.spreadDegrees;
        GameObject* muzzle = world.CreateGameObject(std::string(SceneNames::BulletSpawnTag), model->transform());
        muzzle->tag = SceneNames::BulletSpawnTag;
        // The muzzles share one point and differ only in yaw, so bullets part with distance: 7
        // degrees is about 1.2 m at 10 m.
        muzzle->transform()->SetLocalPosition({0, 0, ahead});
        muzzle->transform()->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
        // Only the first muzzle carries a flash, so a three-bullet shot has a single one, made
        // larger instead: 0.35 for three muzzles against 0.25 for one.
        if (m > 0) continue;
        GameObject* flash = world.CreateGameObject("MuzzleFlash", muzzle->transform());
        flash->tag = SceneNames::MuzzleFlashTag;
        ParticleSystem* p = flash->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->main.loop = false;
        p->main.duration = 0.05f;
        p->main.startColor = Color(1, 0.85f, 0.4f);
        p->main.startSize = 0.2f + 0.05f * static_cast<float>(w.muzzles);
    }
    return model;
}

// `models` must hold one entry per weapon in table order, as BuildModels returns them; the
// returned items follow the same order.
std::vector<UrunPrice*> ArmoryBuilder::BuildShop(World& world, const Hud& hud, const std::vector<GameObject*>& models,
                                                 ThirdPersonCharacterController* controller, MoneyManager* money,
                                                 SkillPointReceiver* skillSetup) {
    UiFactory ui(world);
    GameObject* cards = ui.Group(hud.weaponPanel->transform(), std::string(SceneNames::WeaponCards),
                                 UiPlace::At({0.5f, 1}, {0, -160}, {940, 1300}));

    Text* feedback = ui.Label(hud.weaponPanel->transform(), std::string(SceneNames::WeaponFeedback),
                              UiPlace::At({0.5f, 0}, {0, 40}, {900, 80}), "", 44, kGold);
    GameObject* armory = world.CreateGameObject("Armory");
    AudioSource* buy = Sound(world, armory->transform(), "WeaponBuySound", AudioClip::Create("weapon_buy", 0.6f));
    AudioSource* fail = Sound(world, armory->transform(), "WeaponFailSound", AudioClip::Create("weapon_refuse", 0.4f));
    AudioSource* equip = Sound(world, armory->transform(), "WeaponEquipSound", AudioClip::Create("weapon_equip_click", 0.2f));

    std::vector<UrunPrice*> items;
    for (size_t i = 0; i < kWeapons.size(); ++i) {
        const WeaponDesign& w = kWeapons[i];
        const std::string name(w.name);
        // Cards are 190 high and start 210 apart, leaving 20 between them. The sixth starts 1050
        // down and ends at 1240, inside the group's 1300; a seventh would end at 1450 and need a
        // taller group.
        GameObject* card = ui.Panel(cards->transform(), SceneNames::WeaponCard(name),
                                    UiPlace::At({0.5f, 1}, {0, -210.0f * static_cast<float>(i)}, {940, 190}), kCardColor);
        Transform* c = card->transform();
        ui.MakeImage(c, "WeaponIcon_" + name, UiPlace::At({0, 0.5f}, {20, 0}, {130, 130}), "icon_weapon_" + Lower(w.name))
            ->raycastTarget = false;
        ui.Label(c, "WeaponName_" + name, UiPlace::At({0, 1}, {170, -12}, {270, 64}), std::string(w.caption), 46)
            ->alignment = TextAnchor::MiddleLeft;
        ui.Label(c, "WeaponText_" + name, UiPlace::At({0, 0.5f}, {170, -8}, {540, 44}), kWhat[i], 26, Color(1, 1, 1, 0.75f))
            ->alignment = TextAnchor::MiddleLeft;
        ui.Label(c, "WeaponStats_" + name, UiPlace::At({0, 0}, {170, 12}, {540, 44}), StatsLine(w), 24)
            ->alignment = TextAnchor::MiddleLeft;
        // Until it is owned: a dark shade over the card, the lock and the price.
        Image* shade = ui.MakeImage(c, "WeaponShade_" + name, UiPlace::Fill(), "", Color(0, 0, 0, 0.35f));
        shade->raycastTarget = false;
        GameObject* lock = ui.MakeImage(c, SceneNames::WeaponLock(name), UiPlace::At({0, 1}, {440, -16}, {60, 60}),
                                        "icon_lock")->gameObject();
        GameObject* priceGroup = ui.Group(c, "WeaponPriceGroup_" + name, UiPlace::At({0, 1}, {510, -12}, {200, 64}));
        Text* price = ui.Label(priceGroup->transform(), SceneNames::WeaponPrice(name), UiPlace::Fill(), "", 44, kGold);
        Image* tickImage = ui.MakeImage(c, SceneNames::WeaponTick(name), UiPlace::At({1, 1}, {-250, -12}, {70, 70}),
                                        "icon_tick", kGreen, false);
        tickImage->gameObject()->tag = SceneNames::TickTag;
        Button* button = ui.MakeButton(c, SceneNames::WeaponButton(name), UiPlace::At({1, 0.5f}, {-20, 0}, {200, 130}),
                                       "BUY", Color(0.1f, 0.4f, 0.2f, 0.95f));
        // The row's look and the shop item below are given the same price label, price group and
        // tick, so a replacement for any of these must be set on both.
        ShopRowLook* look = card->AddComponent<ShopRowLook>();
        look->moneyManager = money;
        look->price = w.price;
        look->priceText = price;
        look->buyButton = button;
        look->buttonCaption = button->GetComponentInChildren<Text>(true);
        look->buttonCaption->fontSize = 32;  // room for "EQUIPPED"
        look->priceDisplay = priceGroup;
        look->equippedMark = tickImage->gameObject();
        look->feedbackText = feedback;
        // Before the purchase, so a refused tap is answered while the shop plays its refusal.
        button->onClick.AddListener(look, &ShopRowLook::Tapped);

        UrunPrice* item = world.CreateGameObject("WeaponItem_" + name, armory->transform())->AddComponent<UrunPrice>();
        // The name is part of the purchase key, so renaming a weapon in the table leaves an
        // earlier purchase stored under the old name.
        item->silahName = name;
        item->price = w.price;
        item->gun = models[i];
        item->maxAmmo = w.maxAmmo;
        item->reloadTime = w.reloadTime;
        item->firingRate = w.firingRate;
        item->MinHasar = w.minDamage;
        item->MaxHasar = w.maxDamage;
        // The same constant decides which model BuildModels leaves visible, so the default item
        // and the model shown at first agree.
        item->defGun = i == kDefaultWeapon;
        item->priceText = price;
        item->moneyScript = money;
        item->fiyatlar = priceGroup;
        item->locked = lock;
        // Despite the member's name, this is the shade that covers the card until the weapon is
        // owned.
        item->Purchased = shade->gameObject();
        item->tick = tickImage->gameObject();
        item->buySound = buy;
        item->failSound = fail;
        item->equipSound = equip;
        item->karakterScript = controller;
        item->skillSetup = skillSetup;
        button->onClick.AddListener(item, &UrunPrice::BuyWeapon);
        items.push_back(item);
    }
    return items;
}
