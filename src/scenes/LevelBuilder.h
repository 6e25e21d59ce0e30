#pragma once
// The battlefield: a square of ground whose top lies at world height 576, a wall round its
// edge, a few dozen obstacles tagged "Engel" (solid, and holes in the navigation mesh), the
// zombies' spawn points round the edge, the sun and the ambient light mode. The player starts
// in the open middle, where nothing stands within kClearRadius.
#include "platform/util/Vector3.h"

#include <vector>

class Transform;
class World;

struct Level {
    std::vector<Transform*> spawnPoints;  // round the edge, each facing the middle
    Vector3 playerStart;                  // on the ground in the middle
};

class LevelBuilder {
public:
    static constexpr float kGroundHeight = 576.0f;  // world height of the ground's top
    static constexpr float kHalfSize = 60.0f;       // m from the middle to the inner face of the wall
    static constexpr float kWallHeight = 8.0f;      // m
    static constexpr float kClearRadius = 14.0f;    // m round the middle kept free of obstacles
    static constexpr float kSpawnRadius = 52.0f;    // m from the middle to each spawn point
    static constexpr int kSpawnPointCount = 12;

    static Level Build(World& world);

private:
    static void BuildGround(World& world);
    static void BuildWalls(World& world);
    static void BuildObstacles(World& world);
    static std::vector<Transform*> BuildSpawnPoints(World& world);
    static void BuildLight(World& world);
};
