/*
 * Builds the pickup templates from a table of looks. Ensure walks the kinds, takes a template the
 * world already has and calls Create for one that is absent, so repeated calls yield the same
 * templates. The kind number ties it all together: it is the table row, the index in the returned
 * array and the PrefabType value.
 */
#include "scenes/PickupTemplates.h"

#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/TextMesh.h"
#include "player/PrefabTriggerScript.h"
#include "scenes/Lifetime.h"
#include "scenes/Primitives.h"
#include "scenes/SceneLayers.h"

#include <string>

namespace {

struct PickupLook {
    const char* name;
    const char* label;  // the money label is written by the pickup itself
    PrimitiveType mesh;
    Color color;
};

// Row order must match PrefabTriggerScript::PrefabType, because Create casts the row number to it:
// row 2 makes "Pickup_Grenade" with PrefabType 2. Raising kKindCount without adding a row would
// leave a null name here, which must not reach std::string.
const PickupLook kLooks[PickupTemplates::kKindCount] = {
    {"Money", "", PrimitiveType::Cylinder, Color(1.0f, 0.85f, 0.1f)},
    {"Speed", "SPEED", PrimitiveType::Capsule, Color(0.2f, 0.8f, 1.0f)},
    {"Grenade", "+1 GRENADE", PrimitiveType::Sphere, Color(0.2f, 0.5f, 0.2f)},
    {"Health", "HEALTH", PrimitiveType::Cube, Color(0.9f, 0.1f, 0.1f)},
    {"Mine", "+1 MINE", PrimitiveType::Cylinder, Color(0.3f, 0.3f, 0.3f)},
    {"Invincible", "SHIELD", PrimitiveType::Sphere, Color(0.9f, 0.9f, 1.0f)},
    {"UnlimitedAmmo", "UNLIMITED AMMO", PrimitiveType::Cube, Color(1.0f, 0.5f, 0.0f)},
    {"LootMagnet", "MAGNET", PrimitiveType::Capsule, Color(0.7f, 0.2f, 0.9f)},
};

}  // namespace

std::array<GameObject*, PickupTemplates::kKindCount> PickupTemplates::Ensure(World& world) {
    std::array<GameObject*, kKindCount> out{};
    for (int i = 0; i < kKindCount; ++i) {
        GameObject* t = world.FindTemplate(std::string("Pickup_") + kLooks[i].name);
        out[static_cast<size_t>(i)] = t ? t : Create(world, i);
    }
    return out;
}

GameObject* PickupTemplates::Create(World& world, int kind) {
    const PickupLook& look = kLooks[kind];
    GameObject* root = world.CreateTemplate(std::string("Pickup_") + look.name);
    root->SetLayer(SceneLayers::Pickup);
    // The sphere reaches from 0.2 below the root to 1.2 above it (0.5 ± 0.7), so it encloses the
    // model's centre at 0.35.
    SphereCollider* volume = root->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 0.7f;
    volume->center = {0, 0.5f, 0};
    PrefabTriggerScript* pickup = root->AddComponent<PrefabTriggerScript>();
    pickup->prefabType = static_cast<PrefabTriggerScript::PrefabType>(kind);

    Primitives::Shape(world, root->transform(), "Model", look.mesh, {0, 0.35f, 0}, {0.45f, 0.45f, 0.45f},
                      Primitives::Paint(std::string("Pickup_") + look.name, look.color));

    GameObject* label = world.CreateGameObject("Label", root->transform());
    label->transform()->SetLocalPosition({0, 1.1f, 0});
    TextMesh* text = label->AddComponent<TextMesh>();
    text->text = look.label;
    text->color = look.color;
    text->characterSize = 0.15f;
    text->anchor = TextAnchor::MiddleCenter;
    // The label is a child of the pickup, so its time does not run yet. Without onlyOnceDetached
    // it would vanish 1.2 s after the pickup appeared, taken or not.
    Lifetime* lifetime = label->AddComponent<Lifetime>();
    lifetime->seconds = kLabelLifetime;
    lifetime->onlyOnceDetached = true;
    pickup->yaziText = text;
    return root;
}
