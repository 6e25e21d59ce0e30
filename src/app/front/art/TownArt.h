#pragma once
// The edge of the small town round the walled yard, outside the field (and so outside the
// navigation mesh; nothing here collides or counts): grass to the horizon, a cracked road
// round the wall with its kerb and dashed line, street lamps, a row of houses with roofs,
// doors and windows facing the yard, trees between them, and wrecked cars and crates left on
// the road. Laid out once from the yard's size with a fixed scatter, the same in every frame.
#include "app/front/SceneFrame.h"

class TownArt {
public:
    // Appends the town round a yard whose inner wall face is `halfSize` metres from the middle,
    // with its ground at world height `groundY`. `night` (0 day .. 1 night) lights the lamps.
    static void Add(SceneFrame& frame, float halfSize, float groundY, float night);
    // Where the lamps' bulbs hang, for the night's point lights and glows.
    static const std::vector<Vector3>& Lamps(float halfSize, float groundY);

private:
    static const SceneFrame& Built(float halfSize, float groundY);
    static void BuildSide(SceneFrame& town, float halfSize, float groundY, int side);
    static void BuildHouse(SceneFrame& town, const Vector3& front, const Quaternion& facing, unsigned seed);
    static void BuildTree(SceneFrame& town, const Vector3& foot, unsigned seed);
    static void BuildLamp(SceneFrame& town, const Vector3& foot, const Quaternion& facing);
};
