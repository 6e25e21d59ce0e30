#pragma once
// The eight pickups a dead zombie may drop, one template per PrefabTriggerScript kind: a small
// glowing shape in a trigger volume with its floating label. The label stays behind when the
// pickup is taken and removes itself a moment later.
#include <array>

class GameObject;
class World;

class PickupTemplates {
public:
    static constexpr int kKindCount = 8;
    static constexpr float kLabelLifetime = 1.2f;  // s a label stays after its pickup was taken

    // By kind, money first; made on first use, found afterwards.
    static std::array<GameObject*, kKindCount> Ensure(World& world);

private:
    static GameObject* Create(World& world, int kind);
};
