/*
 * Creates a named object, places and scales it under its parent, and gives it a renderer with the
 * chosen mesh and material.
 */
#include "scenes/Primitives.h"

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

GameObject* Primitives::Shape(World& world, Transform* parent, const std::string& name, PrimitiveType mesh,
                              const Vector3& localPosition, const Vector3& localScale, const MaterialPtr& material,
                              bool skinned) {
    GameObject* o = world.CreateGameObject(name, parent);
    o->transform()->SetLocalPosition(localPosition);
    o->transform()->SetLocalScale(localScale);
    // The casts give both branches one common type, so mesh and material are set the same way for
    // either renderer.
    Renderer* r = skinned ? static_cast<Renderer*>(o->AddComponent<SkinnedMeshRenderer>())
                          : static_cast<Renderer*>(o->AddComponent<MeshRenderer>());
    r->mesh = mesh;
    r->sharedMaterial = material;
    return o;
}

MaterialPtr Primitives::Paint(const std::string& name, Color color) { return Material::Create(name, color); }
