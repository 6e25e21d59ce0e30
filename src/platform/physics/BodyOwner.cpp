#include "platform/physics/BodyOwner.h"

#include "platform/core/GameObject.h"

#include <typeinfo>
#include <unordered_map>

namespace {

// Whether a component's class derives from BodyOwner, found out once per class: the
// cross-cast that answers it walks the class's bases comparing their names, and the question
// comes for every component above every collider of every contact event.
bool MayOwnBody(const Component& c) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    auto [it, added] = known.try_emplace(&typeid(c), false);
    if (added) it->second = dynamic_cast<const BodyOwner*>(&c) != nullptr;
    return it->second;
}

}  // namespace

GameObject* BodyOwner::Find(const GameObject* object) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        GameObject* candidate = t->gameObject();
        for (const auto& c : candidate->components()) {
            if (c->destroyQueued() || !MayOwnBody(*c)) continue;
            if (dynamic_cast<const BodyOwner*>(c.get())->IsBodyOwner()) return candidate;
        }
    }
    return nullptr;
}
