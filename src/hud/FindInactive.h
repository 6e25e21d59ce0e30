#pragma once
// A tag search that also finds inactive objects (the engine's own search by tag sees active
// objects only): the scene's root objects in scene order, each followed by everything under
// it, depth first. Templates are not part of the scene and are never found.
//
//   for (GameObject* tick : FindInactive::FindGameObjectsWithTagIncludeInactive(world, "Tick"))
//       tick->SetActive(false);
#include <string_view>
#include <vector>

class GameObject;
class World;

class FindInactive {
public:
    static std::vector<GameObject*> FindGameObjectsWithTagIncludeInactive(const World& world, std::string_view tag);
};
