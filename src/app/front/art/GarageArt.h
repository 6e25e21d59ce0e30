#pragma once
// The garage room round the car: a floor of concrete slabs, walls painted in two colours with
// a hazard stripe, a roller door, a scissor lift let down under the car with its pump, a
// pegboard of tools over a workbench, a red tool chest, a stack of tyres, an oil drum and
// strip lamps. The room is lit from its lamps overhead (the scene's sun stands for them, so the
// walls throw no shadow over the car) and its pale upper walls are the colour where nothing
// stands, so the largest surface on the screen costs no shading.
#include "app/front/SceneFrame.h"

class GarageArt {
public:
    // Appends the room round a car standing at `car` (its ground at car.y), `scale` its size.
    static void Add(SceneFrame& frame, const Vector3& car, float scale);
    // The room's light: the sun turned into the lamps' light from above, and the lamps' glows.
    static void Light(SceneFrame& frame, const Vector3& car);

private:
    static void Shell(SceneFrame& frame, const Vector3& c);
    static void Lift(SceneFrame& frame, const Vector3& c, float scale);
    static void Tools(SceneFrame& frame, const Vector3& c);
    static void Clutter(SceneFrame& frame, const Vector3& c);
};
