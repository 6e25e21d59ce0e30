/*
 * Counts colliders per object and layer, so that an object enters a layer's list with its first
 * collider and leaves with its last. Each Remove must match an earlier Add.
 */
#include "platform/physics/LayerObjects.h"

#include <cassert>

void LayerObjects::Add(int layer, btCollisionObject* object) {
    Layer& l = layers_[static_cast<size_t>(layer)];
    Listing& listing = l.listings[object];
    if (listing.colliders++ > 0) return;
    listing.index = l.objects.size();
    l.objects.push_back(object);
    occupied_ |= 1u << static_cast<uint32_t>(layer);
}

void LayerObjects::Remove(int layer, btCollisionObject* object) {
    Layer& l = layers_[static_cast<size_t>(layer)];
    auto it = l.listings.find(object);
    assert(it != l.listings.end() && "removed an object the layer does not list");
    if (it == l.listings.end() || --it->second.colliders > 0) return;
    // The last object takes the removed one's place.
    const size_t index = it->second.index;
    l.listings.erase(it);
    // Removing B from [A, B, C] moves C to index 1, and its listing must follow. When the last
    // object itself goes, its listing is already erased and must not be created again by the
    // lookup.
    if (index + 1 != l.objects.size()) {
        l.objects[index] = l.objects.back();
        l.listings[l.objects[index]].index = index;
    }
    l.objects.pop_back();
    if (l.objects.empty()) occupied_ &= ~(1u << static_cast<uint32_t>(layer));
}

int LayerObjects::CollidersOf(int layer, const btCollisionObject* object) const {
    const Layer& l = layers_[static_cast<size_t>(layer)];
    auto it = l.listings.find(object);
    return it == l.listings.end() ? 0 : it->second.colliders;
}
