#pragma once
// The scene objects that pass a test of their name or tag, kept from one look to the next: each
// look tests only the objects made since the last one, instead of walking the whole scene. The
// autopilot looks every frame for a handful of screens and for the zombies among hundreds of
// objects (bullets, effects, pickups, body parts), and names and tags do not change once an
// object is in the scene.
//
// It relies on the scene's list being in creation order with new objects at its end: the newest
// object of the last look still in the scene marks where the new ones begin. When every object
// it remembers from the end is gone (a scene load), it walks the whole scene again.
//
//   WatchedObjects zombies(world, [](const GameObject& o) { return o.tag == "Zombie"; });
//   for (GameObject* z : zombies.Look()) if (z->activeInHierarchy()) ...
#include "platform/core/Ref.h"

#include <array>
#include <functional>
#include <vector>

class GameObject;
class World;

class WatchedObjects {
public:
    using Test = std::function<bool(const GameObject&)>;

    WatchedObjects(World& world, Test test) : world_(world), test_(std::move(test)) {}

    // Every object in the scene now that passes the test, in creation order; inactive objects
    // and objects waiting for destruction included (the caller decides about those).
    const std::vector<GameObject*>& Look();

private:
    static constexpr size_t kMarks = 16;  // newest objects remembered, newest first

    size_t FirstNew() const;
    const std::vector<GameObject*>& Prune();  // the found objects still in the scene

    World& world_;
    Test test_;
    std::vector<Ref<GameObject>> found_;
    std::vector<GameObject*> alive_;
    std::array<Ref<GameObject>, kMarks> marks_;
};
