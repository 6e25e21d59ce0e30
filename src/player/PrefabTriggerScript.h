#pragma once
// A pickup dropped by a dead zombie. It lies at the pickup height, vanishes after two minutes
// if nobody touches it, flies to the player when the loot magnet or the end of a night calls
// it, and when the player walks into its trigger volume it plays its sound, leaves its
// floating label behind, applies its effect and disappears.
//
// Scene data of a pickup template: a trigger collider, `prefabType`, a child 3D text as
// `yaziText`. The scene supplies the sound objects tagged "dropMoney", "dropSpeed",
// "dropGranade", "dropHealth", "dropMine", "dropInvincible", the player tagged "Oyuncu" and
// the money manager tagged "MoneyManager".
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <cstdint>

class AudioSource;
class MineStockHolder;
class MoneyManager;
class PlayerHealth;
class TextMesh;
class ThirdPersonCharacterController;
class Transform;

class PrefabTriggerScript : public Behaviour {
public:
    enum class PrefabType : int32_t {
        Type1 = 0,  // money, 3 to 10
        Type2 = 1,  // speed boost, +3 units/s for 3 s
        Type3 = 2,  // one grenade
        Type4 = 3,  // health to the maximum
        Type5 = 4,  // one mine
        Type6 = 5,  // 4 s of zombie invincibility
        Type7 = 6,  // 3 s of unlimited ammunition
        Type8 = 7,  // 7 s of loot magnet
    };

    static constexpr float kPickupHeight = 576.163f;  // world height every pickup lies at
    static constexpr float kLabelLift = 0.2f;         // the detached label floats this far above the pickup
    static constexpr float kFlightLift = 0.6f;        // a flying pickup heads this far above the player's feet
    static constexpr int32_t kMinMoney = 3;           // money of a money pickup, both ends included
    static constexpr int32_t kMaxMoney = 10;
    static constexpr float kSpeedBoost = 3;           // units/s
    static constexpr float kSpeedBoostTime = 3;       // s
    static constexpr float kLootMagnetTime = 7;       // s

    PrefabType prefabType = PrefabType::Type1;  // which effect this pickup has
    Ref<ThirdPersonCharacterController> characterController;  // found at start on "Oyuncu"
    Ref<PlayerHealth> playerHealthScript;       // found at start on "Oyuncu"
    Ref<MoneyManager> moneyScript;              // found at start on "MoneyManager"
    Ref<MineStockHolder> mineSpawner;           // the player's mine controller, found at start; may be absent

private:
    float destructionDelay = 120;     // s an untouched pickup lies before it vanishes
    bool isPlayerInteracted = false;  // the player has touched it

public:
    int32_t money2 = 0;               // money this pickup gives; rolled at start for money pickups
    Ref<AudioSource> ses1;            // pickup sounds, found at start: "dropMoney"
    Ref<AudioSource> ses2;            // "dropSpeed"
    Ref<AudioSource> ses3;            // "dropGranade"
    Ref<AudioSource> ses4;            // "dropHealth"
    Ref<AudioSource> ses5;            // "dropMine"
    Ref<AudioSource> ses6;            // "dropInvincible"
    Ref<TextMesh> yaziText;           // the floating label, "+" and the amount for money

private:
    bool isBeingCollected = false;    // flying to the player
    Ref<Transform> targetPlayer;      // where it flies
    float collectSpeed = 14;          // units/s of the flight

public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // Starts the flight to `player`; a pickup already flying keeps its course.
    void StartAutoCollect(Transform* player);
    // Adds this pickup's money to the balance, shown and persisted.
    void ParaVer();

    bool beingCollected() const { return isBeingCollected; }

private:
    void FindSceneParts();
    void ApplyEffect();
    static void PlaySound(const Ref<AudioSource>& source);
    void AddGrenade();
    void RestoreHealth();
    void AddMine();
    void UnlimitedAmmoPickup();
    void ActivateLootMagnet();
    void DestroyObject();
};
