#pragma once
// The six weapons of the armory, from the default pistol to the minigun: their numbers, their
// models on the player (each tagged "Pistol", with muzzle points "BulletSpawn" and a flash
// "PistolEfekt"), the armory's cards in the weapon panel and one shop item (UrunPrice) per
// weapon.
//
// The items sit on objects of their own outside the panel, created after the player: their
// starts then follow the controller's, so the default weapon's numbers are the ones in force,
// and hiding the panel never stops the remembered weapon's apply one frame after start.
#include "platform/util/Color.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

struct Hud;
class GameObject;
class MoneyManager;
class SkillPointReceiver;
class ThirdPersonCharacterController;
class Transform;
class UrunPrice;
class World;

struct WeaponDesign {
    std::string_view name;     // silahName: the purchase key and "LAST_WEAPON"
    std::string_view caption;  // shown on the card
    int32_t price;             // money
    int32_t maxAmmo;           // magazine
    float reloadTime;          // s before the reload skill
    float firingRate;          // s between shots
    int32_t minDamage;         // per bullet
    int32_t maxDamage;         // exclusive
    int muzzles;               // bullets per shot (one cartridge)
    float spreadDegrees;       // yaw between neighbouring muzzles
    float length;              // m, the model's body
    Color color;               // the model's body
};

class ArmoryBuilder {
public:
    static constexpr size_t kWeaponCount = 6;
    static constexpr size_t kDefaultWeapon = 0;
    static const std::array<WeaponDesign, kWeaponCount>& Weapons();

    // The models under the player's weapon mount, the default one shown and the others hidden.
    static std::vector<GameObject*> BuildModels(World& world, Transform* mount);
    // The cards in the weapon panel and the shop items; after the player and the skill setup.
    static std::vector<UrunPrice*> BuildShop(World& world, const Hud& hud, const std::vector<GameObject*>& models,
                                             ThirdPersonCharacterController* controller, MoneyManager* money,
                                             SkillPointReceiver* skillSetup);

private:
    static GameObject* BuildModel(World& world, Transform* mount, const WeaponDesign& w);
};
