#include "hud/FindInactive.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {
void Collect(Transform* node, std::string_view tag, std::vector<GameObject*>& out) {
    if (node->gameObject()->CompareTag(tag)) out.push_back(node->gameObject());
    for (Transform* child : node->children()) Collect(child, tag, out);
}
}  // namespace

std::vector<GameObject*> FindInactive::FindGameObjectsWithTagIncludeInactive(const World& world, std::string_view tag) {
    std::vector<GameObject*> found;
    for (GameObject* object : world.objects()) {
        // Roots of the active scene only: templates live outside it, and objects kept across
        // loads belong to no scene's roots.
        if (object->isTemplate() || object->transform()->parent() || object->survivesSceneLoad()) continue;
        Collect(object->transform(), tag, found);
    }
    return found;
}
