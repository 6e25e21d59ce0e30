#include "scenes/DefenceBuilder.h"

#include "platform/core/World.h"
#include "scenes/DefenceTemplates.h"
#include "scenes/LevelBuilder.h"

namespace {

struct HandPlaced {
    int kind;          // barricade kind
    float x, z, yaw;   // m, degrees
};

// A half ring of wooden and armored barricades north of the start, open to the south.
const HandPlaced kStartingBarricades[] = {
    {0, -5.0f, 6.0f, -30.0f},
    {1, 0.0f, 7.5f, 0.0f},
    {0, 5.0f, 6.0f, 30.0f},
};

}  // namespace

void DefenceBuilder::PlaceStartingDefences(World& world, const DefenceTemplates& defences) {
    const float y = LevelBuilder::kGroundHeight;
    for (const HandPlaced& b : kStartingBarricades)
        world.Instantiate(defences.barricades[static_cast<size_t>(b.kind)], {b.x, y, b.z},
                          Quaternion::Euler(0, b.yaw, 0));
    // The rifle turret behind the barricades covers the way in from the north.
    world.Instantiate(defences.turrets[3], {0, y, 4.0f}, Quaternion::Euler(DefenceTemplates::kTurretPitch, 0, 0));
}
