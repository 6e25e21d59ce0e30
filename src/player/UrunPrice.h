#pragma once
// One item of the weapon shop (the armory): a weapon's name, price, model on the player and
// combat numbers. An item is bought once with money and can be equipped at any time after;
// the weapon last bought or equipped is remembered (scrambled "LAST_WEAPON") and equipped
// again when the scene starts, and the item marked defGun is equipped while nothing has been
// chosen. Equipping shows the weapon's model, hides the others and writes the magazine, reload
// time, fire interval and damage range into the player controller.
//
// Ownership is the scrambled "WEAPON_<silahName>_BOUGHT" (1 once bought). Both keys survive
// the end of a run.
//
// Scene data: every weapon model is tagged "Pistol" and carries its muzzle points
// ("BulletSpawn") and flash ("PistolEfekt"); every item's equipped mark is tagged "Tick". The
// item must start after the player controller, so the default weapon's numbers replace the
// controller's own start values; its object must stay active while its weapon is applied one
// frame after start.
//
//   item->BuyWeapon();   // bound to the item's buy/equip control
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/sched/Routine.h"

#include <cstdint>
#include <string>

class AudioSource;
class GameObject;
class MoneyManager;
class SkillPointReceiver;
class Text;
class ThirdPersonCharacterController;

class UrunPrice : public Behaviour {
public:
    std::string silahName;            // the weapon's name: part of its purchase key, the value of "LAST_WEAPON"
    int32_t price = 0;                // money, >= 0
    Ref<GameObject> gun;              // the weapon's model on the player
    int32_t maxAmmo = 30;             // magazine size; default 30, > 0
    float reloadTime = 2.5f;          // s of a reload before the skill factor; default 2.5, > 0
    float firingRate = 0.15f;         // s, least interval between shots; default 0.15, > 0
    int32_t MinHasar = 15;            // lowest bullet damage; default 15
    int32_t MaxHasar = 30;            // bullet damage bound, exclusive; default 30, > MinHasar
    bool defGun = false;              // equipped while no weapon has been chosen
    bool Bought = false;              // owned; loaded at start
    std::string boughtKey;            // "WEAPON_" + silahName + "_BOUGHT"; built at start
    Ref<Text> priceText;              // shows price with thousands separators
    Ref<MoneyManager> moneyScript;    // the balance
    Ref<GameObject> fiyatlar;         // the price display, hidden once owned
    Ref<GameObject> locked;           // the lock display, hidden once owned
    Ref<GameObject> Purchased;        // hidden once owned and whenever the item is equipped
    Ref<GameObject> tick;             // this item's equipped mark
    Ref<AudioSource> buySound;        // a purchase
    Ref<AudioSource> failSound;       // a refusal (not enough money)
    Ref<AudioSource> equipSound;      // an equip of an owned weapon
    Ref<ThirdPersonCharacterController> karakterScript;  // the player controller

private:
    float originalReloadTime = 0;     // s, the item's reload time as applied; copied from reloadTime at start

public:
    Ref<SkillPointReceiver> skillSetup;  // the skill tree; when set, the reload skill shortens this weapon

    // Loads ownership; equips the remembered weapon (one frame later) or the default one.
    void Start() override;
    // Buys the weapon if it is not owned yet (refused, with nothing changed, when money is
    // short), remembers it and equips it.
    void BuyWeapon();
    // Equips the weapon without checking ownership and without remembering it.
    void FullEquipWeapon();
    // Writes this weapon's numbers into the controller; nothing when its model is hidden.
    // A running reload ends with a full magazine; grenades being thrown or in flight go on.
    void ApplyWeaponStats();

private:
    Routine DelayedApply();
    void DisableAllGuns();
    void DisableAllTicks();
    void ShowAsEquipped();
};
