#include "platform/physics/BodyOwner.h"

#include "platform/core/GameObject.h"

GameObject* BodyOwner::Find(const GameObject* object) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        GameObject* candidate = t->gameObject();
        for (BodyOwner* owner : candidate->GetComponents<BodyOwner>())
            if (owner->IsBodyOwner()) return candidate;
    }
    return nullptr;
}
