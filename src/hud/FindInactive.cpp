#include "hud/FindInactive.h"

#include "platform/core/World.h"

namespace {

void Collect(Transform* t, std::string_view tag, std::vector<GameObject*>& out) {
    GameObject* o = t->gameObject();
    if (o->destroyQueued()) return;
    if (o->tag == tag) out.push_back(o);
    for (Transform* child : t->children()) Collect(child, tag, out);
}

}  // namespace

std::vector<GameObject*> FindInactive::FindGameObjectsWithTagIncludeInactive(const World& world, std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : world.objects())
        if (!o->isTemplate() && !o->transform()->parent()) Collect(o->transform(), tag, out);
    return out;
}
