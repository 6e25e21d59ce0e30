#pragma once
// The placeable defences: the four barricades (wooden, armored, bombed, electric), the six
// turrets (Pistol, Smg, Shotgun, Rifle, LMG, Sniper) and the mine, with the wrecks that
// broken barricades and turrets leave behind (tagged "Remove", so the end of a night clears
// them). Turret models stand on their local z axis: the game places every turret pitched by
// 270 degrees, which brings that axis upright.
#include <array>
#include <string>

class GameObject;
class Transform;
class World;

struct DefenceTemplates {
    static constexpr int kBarricadeKinds = 4;
    static constexpr int kTurretKinds = 6;
    static constexpr float kTurretPitch = 270.0f;  // degrees every turret is placed with

    std::array<GameObject*, kBarricadeKinds> barricades{};  // by BarikatTipi
    std::array<GameObject*, kTurretKinds> turrets{};        // by the turret placement's BarikatTipi
    GameObject* mine = nullptr;

    // The type names the save file and the placement controllers use.
    static const std::array<const char*, kBarricadeKinds>& BarricadeNames();
    static const std::array<const char*, kTurretKinds>& TurretNames();

    // Made on first use (`bullet` is what the turrets fire), found afterwards.
    static DefenceTemplates Ensure(World& world, GameObject* bullet);

    // The placement ghosts, scene objects made with every scene load and hidden: see-through
    // copies of a defence's shape with its box on the preview layer, which nothing meets.
    static GameObject* BarricadePreview(World& world, int kind);
    static GameObject* TurretPreview(World& world, int kind);
    // The mine's ghost, a child of the player `ahead` m in front of it.
    static GameObject* MinePreview(World& world, Transform* player, float ahead);

private:
    static GameObject* CreateBarricade(World& world, int kind, GameObject* wreck);
    static GameObject* CreateTurret(World& world, int kind, GameObject* bullet, GameObject* wreck);
    static GameObject* CreateMine(World& world);
    static GameObject* CreateWreck(World& world, const std::string& name, bool turret);
};
