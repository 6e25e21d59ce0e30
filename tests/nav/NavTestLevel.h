#pragma once
// Small level builders for the navigation tests: a ground box, obstacle boxes and agents.
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"

#include <string>

namespace navtest {

// A square ground slab `size` wide whose top is at height `top`.
inline GameObject* Ground(World& world, float size = 120.0f, float top = 0.0f) {
    GameObject* g = world.CreateGameObject("Ground");
    g->transform()->SetPosition({0, top - 0.5f, 0});
    auto* s = g->AddComponent<NavMeshSource>();
    s->size = {size, 1.0f, size};
    return g;
}

// An obstacle standing on ground whose top is at `groundTop`, turned `yaw` degrees.
inline GameObject* Obstacle(World& world, const Vector3& footCenter, const Vector3& size, float yaw = 0,
                            bool walkable = false) {
    GameObject* o = world.CreateGameObject("Obstacle");
    o->tag = "Engel";
    o->transform()->SetPosition(footCenter + Vector3{0, size.y * 0.5f, 0});
    o->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    auto* s = o->AddComponent<NavMeshSource>();
    s->size = size;
    s->walkable = walkable;
    return o;
}

// The 120 x 120 test level: ground and 36 obstacles in a 6 x 6 grid, 18 m apart, each
// turned a little differently. The middle 14 x 14 m stays open.
inline void SiegeLevel(World& world, float top = 0.0f) {
    Ground(world, 120.0f, top);
    int i = 0;
    for (int gx = 0; gx < 6; ++gx) {
        for (int gz = 0; gz < 6; ++gz, ++i) {
            Vector3 foot{-45.0f + 18.0f * static_cast<float>(gx), top, -45.0f + 18.0f * static_cast<float>(gz)};
            Obstacle(world, foot, {4.0f, 3.0f, 4.0f}, static_cast<float>((i * 23) % 90));
        }
    }
}

inline NavMeshAgent* Agent(World& world, const Vector3& position, const std::string& name = "Agent") {
    GameObject* o = world.CreateGameObject(name);
    o->transform()->SetPosition(position);
    auto* a = o->AddComponent<NavMeshAgent>();
    a->radius = 0.4f;
    return a;
}

inline float FlatDistance(const Vector3& a, const Vector3& b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

}  // namespace navtest
