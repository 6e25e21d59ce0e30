#include "player/UrunPrice.h"

#include "common/SceneNames.h"
#include "economy/CoinTracker.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "economy/SkillPointReceiver.h"
#include "hud/FindInactive.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "platform/util/FieldLimits.h"
#include "platform/util/NumberFormat.h"
#include "player/Bullet.h"
#include "player/ThirdPersonCharacterController.h"

namespace {

void Show(const Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void Play(const Ref<AudioSource>& sound) {
    if (sound) sound->Play();
}

}  // namespace

void UrunPrice::Start() {
    // The weapon's numbers reach the controller as they are, so they are checked here, once.
    maxAmmo = FieldLimits::AtLeast("UrunPrice", "maxAmmo", maxAmmo, 1);
    reloadTime = FieldLimits::AtLeast("UrunPrice", "reloadTime", reloadTime, FieldLimits::kPositiveTime);
    firingRate = FieldLimits::AtLeast("UrunPrice", "firingRate", firingRate, FieldLimits::kPositiveTime);
    originalReloadTime = reloadTime;
    if (priceText) priceText->text = FormatN0(static_cast<int64_t>(price));
    boughtKey = EncryptedPlayerPrefs::WeaponBoughtKey(silahName);
    Bought = EncryptedPlayerPrefs::GetInt(boughtKey, 0) > 0;
    const std::string last = EncryptedPlayerPrefs::GetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY, "");

    if (Bought) {
        Show(fiyatlar, false);
        Show(locked, false);
        Show(Purchased, false);
        if (last == silahName) {
            ShowAsEquipped();
            // The remembered weapon's numbers follow one frame later, after every start of
            // the scene, the controller's included.
            StartCoroutine(DelayedApply());
            return;
        }
    }
    if (defGun && last.empty()) {
        ShowAsEquipped();
        ApplyWeaponStats();
    }
}

// ApplyWeaponStats tests the model again after the wait, so if another weapon was shown meanwhile,
// this one writes nothing.
Routine UrunPrice::DelayedApply() {
    co_await NextFrame{};
    ApplyWeaponStats();
}

void UrunPrice::BuyWeapon() {
    if (Bought) {
        Play(equipSound);
        EncryptedPlayerPrefs::SetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY, silahName);
        EncryptedPlayerPrefs::Save();
    } else {
        if (!moneyScript || moneyScript->money < price) {
            Play(failSound);
            return;
        }
        // Ownership, "LAST_WEAPON", the balance and the money spent land in one commit: a
        // kill between two of them would keep the weapon unpaid or the money unspent.
        PlayerPrefs::Batch purchase;
        Bought = true;
        EncryptedPlayerPrefs::SetInt(boughtKey, 1);
        EncryptedPlayerPrefs::SetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY, silahName);
        EncryptedPlayerPrefs::Save();
        Play(buySound);
        moneyScript->money -= price;
        moneyScript->UpdateMoneyText();
        CoinTracker::AddSpent(price);
        Show(fiyatlar, false);
        Show(locked, false);
    }
    Show(Purchased, false);
    ShowAsEquipped();
    ApplyWeaponStats();
}

void UrunPrice::FullEquipWeapon() {
    ShowAsEquipped();
    ApplyWeaponStats();
}

void UrunPrice::ShowAsEquipped() {
    // Everything is hidden first and this item's own parts shown last; the other way round its own
    // tick and model would be switched off again.
    DisableAllTicks();
    Show(tick, true);
    DisableAllGuns();
    Show(gun, true);
}

void UrunPrice::ApplyWeaponStats() {
    if (!gun || !gun->activeInHierarchy() || !karakterScript) return;
    ThirdPersonCharacterController& c = *karakterScript;

    // Only the shown model's parts are active now.
    c.bulletSpawns.clear();
    for (GameObject* muzzle : FindGameObjectsWithTag(SceneNames::BulletSpawnTag))
        c.bulletSpawns.emplace_back(muzzle->transform());
    GameObject* flash = FindWithTag(SceneNames::MuzzleFlashTag);
    c.atesParticle = flash ? flash->GetComponent<ParticleSystem>() : nullptr;
    GameObject* model = FindWithTag(SceneNames::GunTag);
    c.gunSound = model ? model->GetComponent<AudioSource>() : nullptr;

    // Must come before FullyCancelReload below, which fills the magazine from maxAmmo; otherwise
    // the previous weapon's size would be loaded.
    c.maxAmmo = maxAmmo;
    c.currentAmmo = maxAmmo;
    c.defaultReloadTime = originalReloadTime;
    // A multiplier of 1.3 turns 2.6 s into 2 s. The multiplier must not be 0.
    c.reloadTime = skillSetup ? c.defaultReloadTime / c.reloadSpeedMultiplier : originalReloadTime;
    c.firingRate = firingRate;
    if (c.bulletScript) {
        c.bulletScript->MinHasar = MinHasar;
        c.bulletScript->MaxHasar = MaxHasar;
    }
    c.UpdateReloadSlider();
    c.UpdateAmmoUI();

    // Ends the reload, its grip movement and the fire routine only: a grenade being thrown,
    // cooling down or in flight belongs to the player, not to the weapon, and goes on.
    c.isReloading = false;
    c.FullyCancelReload();
}

void UrunPrice::DisableAllGuns() {
    // Searching active objects is enough here, as a hidden model needs no hiding.
    for (GameObject* model : FindGameObjectsWithTag(SceneNames::GunTag)) model->SetActive(false);
}

void UrunPrice::DisableAllTicks() {
    // Inactive objects are included because a tick may sit in a closed panel, where it would
    // otherwise stay marked and show up when the panel opens.
    for (GameObject* mark : FindInactive::FindGameObjectsWithTagIncludeInactive(world(), SceneNames::TickTag))
        mark->SetActive(false);
}
