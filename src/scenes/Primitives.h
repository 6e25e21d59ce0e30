#pragma once
// Visible shapes for scene data: a child object drawing a primitive with a material. Solid
// parts, sensors and navigation boxes are added by the builders next to them.
//
//   Primitives::Shape(world, zombie->transform(), "Body", PrimitiveType::Capsule, {0, 1, 0}, {0.7f, 1, 0.7f}, skin);
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/util/Vector3.h"

#include <string>

class GameObject;
class Transform;
class World;

class Primitives {
public:
    // A child of `parent` (a scene object when parent is null) at a local position and scale
    // that draws `mesh`; skinned picks the animated-model renderer (zombie bodies).
    static GameObject* Shape(World& world, Transform* parent, const std::string& name, PrimitiveType mesh,
                             const Vector3& localPosition, const Vector3& localScale, const MaterialPtr& material,
                             bool skinned = false);
    // A material asset of one colour.
    static MaterialPtr Paint(const std::string& name, Color color);
};
