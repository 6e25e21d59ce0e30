#pragma once
// The collision objects under each layer, for the trigger pass. Kept as colliders come, go,
// change layer or collision object (a body rebuilt, a collider joining one), so the pass does
// not sort every collider of the world out each step. An object is listed once under each
// layer that any of its colliders is on. Engine-internal.
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class btCollisionObject;

class LayerObjects {
public:
    static constexpr int kLayers = 32;

    // One more (or one fewer) collider of `object` on `layer`, 0..31.
    void Add(int layer, btCollisionObject* object);
    void Remove(int layer, btCollisionObject* object);

    // In no particular order: what uses them sorts what it finds.
    const std::vector<btCollisionObject*>& Of(int layer) const { return layers_[static_cast<size_t>(layer)].objects; }
    // Bit i is set while layer i lists anything.
    uint32_t occupied() const { return occupied_; }
    // How many colliders of `object` the layer counts (0: not listed).
    int CollidersOf(int layer, const btCollisionObject* object) const;

private:
    struct Listing {
        size_t index = 0;   // in the layer's objects
        int colliders = 0;  // of the object on the layer
    };
    struct Layer {
        std::vector<btCollisionObject*> objects;
        std::unordered_map<const btCollisionObject*, Listing> listings;
    };
    std::array<Layer, kLayers> layers_;
    uint32_t occupied_ = 0;
};
