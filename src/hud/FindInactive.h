#pragma once
// A search for tagged scene objects that also finds inactive ones: the active scene's root
// objects in scene order, each walked depth first, itself included.
#include <string_view>
#include <vector>

class GameObject;
class World;

class FindInactive {
public:
    static std::vector<GameObject*> FindGameObjectsWithTagIncludeInactive(const World& world, std::string_view tag);
};
