#pragma once
// The shop screens of the garage: one menu per family with its item buttons and locks, the
// confirmation dialogs, the "not enough coins" panel, the plate field and the camber sliders,
// and a tab row that opens a menu and frames its part with the garage camera.
#include "scenes/garage/GarageCar.h"

class GameObject;
class Text;
class World;

class GarageShopUi {
public:
    // Builds the shop on `canvas`; the tab row also opens the `levels`, `rewards` and
    // `character` screens. Returns the balance text, which the other screens show too.
    static Text* Build(World& world, GameObject* canvas, const GarageCar& car, GameObject* levels, GameObject* rewards,
                      GameObject* character);
};
