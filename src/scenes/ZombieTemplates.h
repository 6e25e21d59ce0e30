#pragma once
// The seventeen zombie kinds, by the position the wave rules address them with. Each kind is
// tougher, harder-hitting and better-paying than the one before, so the hand-written waves
// grow harder as they bring in later kinds; later kinds also drop better pickups more often.
//
// Templates live for the whole World, so they are made on the first scene load and found by
// name on every later one; BindToScene then points their scene references (the player, the
// managers, the red hit flash) at the objects of the scene just built.
#include "waves/ZombieSpawner.h"

#include <array>
#include <string>
#include <vector>

class Animation;
class GameObject;
class MoneyManager;
class ScoreManager;
class Transform;
class World;

// One kind's tuned values.
struct ZombieKind {
    const char* name;
    int health;
    float speed;           // m/s of its navigation agent
    float attackDistance;  // m
    int minDamage, maxDamage;
    int minScore, maxScore;
    int minMoney, maxMoney;
    float dropChance;      // percent
    float size;            // scale of the body, 1 = a grown man
    float red, green, blue;  // skin colour
};

class ZombieTemplates {
public:
    // One kind per template position the wave rules address; the two counts cannot drift apart.
    static constexpr int kKindCount = ZombieSpawner::kRuleTemplateCount;
    static constexpr int kPickupKinds = 8;

    // The kinds in rule order.
    static const std::array<ZombieKind, kKindCount>& Kinds();
    // Drop weights over the eight pickup kinds for a kind, money first (rule position 0..16).
    static std::array<float, kPickupKinds> DropWeights(int position);

    // The templates in rule order, made on first use; `pickups` are the pickup templates by kind.
    static std::vector<GameObject*> Ensure(World& world, const std::array<GameObject*, kPickupKinds>& pickups);
    static void BindToScene(const std::vector<GameObject*>& templates, Transform* player, ScoreManager* score,
                            MoneyManager* money, Animation* damageRed);

private:
    static GameObject* Create(World& world, int position, const std::array<GameObject*, kPickupKinds>& pickups);
    static void AddBody(World& world, GameObject* root, const ZombieKind& kind);
    static std::string TemplateName(int position);
};
