#pragma once
// The player object (tagged "Oyuncu"): its character capsule, controller and health, the
// weapon mount with the armory's six models (each tagged "Pistol", with its muzzles
// "BulletSpawn" and flash "PistolEfekt"; only the default one shown) and the left-hand grip
// "GripLeft", the hand helpers, the sounds, the floating kill text and the
// loot magnet ring; and the camera (tagged "MainCamera") that follows it. The HUD references
// and the templates are wired here.
#include "platform/util/Vector3.h"

#include <vector>

struct CombatTemplates;
struct Hud;
class GameObject;
class PlayerHealth;
class ScoreManager;
class ThirdPersonCharacterController;
class Transform;
class World;

struct PlayerRig {
    GameObject* player = nullptr;
    ThirdPersonCharacterController* controller = nullptr;
    PlayerHealth* health = nullptr;
    GameObject* weaponMount = nullptr;    // holds the weapon models and the left-hand grip
    std::vector<GameObject*> weapons;     // the armory's models, cheapest first
    GameObject* gun = nullptr;            // the default weapon's model
};

class PlayerBuilder {
public:
    static constexpr float kCapsuleRadius = 0.45f;  // m
    static constexpr float kCapsuleHeight = 1.9f;   // m
    static constexpr float kMuzzleForward = 0.9f;   // m ahead of the player's centre, clear of its capsule
    static constexpr float kMuzzleHeight = 1.3f;    // m above the feet
    static const Vector3 kCameraOffset;             // from the player to the camera
    static constexpr float kCameraPitch = 55.0f;    // degrees the camera looks down

    static PlayerRig Build(World& world, const Vector3& start, const Hud& hud, const CombatTemplates& combat,
                           ScoreManager* score);
    static Transform* BuildCamera(World& world, Transform* player);  // the camera's transform

private:
    static GameObject* BuildBody(World& world, GameObject* player);
    static GameObject* BuildWeaponMount(World& world, GameObject* player);
    static void BuildHandRig(World& world, GameObject* player, GameObject* mount);
    static void WireController(World& world, PlayerRig& rig, const Hud& hud, const CombatTemplates& combat);
    static void WireHealth(World& world, PlayerRig& rig, const Hud& hud, ScoreManager* score);
};
