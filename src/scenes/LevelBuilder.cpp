#include "scenes/LevelBuilder.h"

#include "platform/core/World.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/Settings.h"
#include "scenes/Primitives.h"
#include "scenes/SceneLayers.h"
#include "common/SceneNames.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

// One obstacle of the level: a box standing on the ground, turned about the vertical.
struct ObstaclePlan {
    const char* name;
    float x, z;        // m, centre on the ground
    float width;       // m along its own x
    float depth;       // m along its own z
    float height;      // m
    float yaw;         // degrees
};

Vector3 OnRing(float radius, float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    return {radius * std::sin(rad), 0, radius * std::cos(rad)};
}

// A solid box of level geometry: drawn, blocking, and a hole in the navigation mesh.
GameObject* SolidBox(World& world, const std::string& name, const Vector3& centre, const Vector3& size, float yaw,
                     const MaterialPtr& material, bool walkableTop) {
    GameObject* o = world.CreateGameObject(name);
    o->transform()->SetPosition(centre);
    o->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    o->transform()->SetLocalScale(size);
    MeshRenderer* r = o->AddComponent<MeshRenderer>();
    r->mesh = PrimitiveType::Cube;
    r->sharedMaterial = material;
    o->AddComponent<BoxCollider>();
    o->AddComponent<NavMeshSource>()->walkable = walkableTop;
    return o;
}

// The obstacles, in three rings between the open middle and the spawn ring, so every
// spawn point has a way in and the player has room to back away.
std::vector<ObstaclePlan> ObstacleLayout() {
    std::vector<ObstaclePlan> plans;
    for (int i = 0; i < 8; ++i) {  // crates near the middle
        Vector3 p = OnRing(20, 22.5f + 45.0f * i);
        plans.push_back({"Crate", p.x, p.z, 2.0f, 2.0f, 1.6f, 45.0f * i});
    }
    for (int i = 0; i < 12; ++i) {  // concrete barriers, across the way in
        Vector3 p = OnRing(30, 15.0f + 30.0f * i);
        plans.push_back({"Barrier", p.x, p.z, 6.0f, 1.0f, 1.2f, 15.0f + 30.0f * i + 90.0f});
    }
    for (int i = 0; i < 12; ++i) {  // wrecked cars, along the way in
        Vector3 p = OnRing(41, 30.0f * i + (i % 2 ? 8.0f : -8.0f));
        plans.push_back({"CarWreck", p.x, p.z, 2.0f, 4.4f, 1.5f, 30.0f * i});
    }
    return plans;
}

}  // namespace

Level LevelBuilder::Build(World& world) {
    SceneLayers::Configure(world);
    // A finer mesh than the engine default would only cost bake time on a field this large.
    world.system<Navigation>().bakeSettings.cellSize = 0.3f;
    // The level is the same in every run, so the next game (and every report or forecast
    // worker) loads the mesh the first one baked.
    world.system<Navigation>().bakeCacheFolder = Settings::Current().cacheFolder;
    BuildGround(world);
    BuildWalls(world);
    BuildObstacles(world);
    BuildLight(world);
    Level level;
    level.spawnPoints = BuildSpawnPoints(world);
    level.playerStart = {0, kGroundHeight, 0};
    return level;
}

void LevelBuilder::BuildGround(World& world) {
    const float side = 2 * kHalfSize + 4;
    GameObject* ground = SolidBox(world, "Ground", {0, kGroundHeight - 0.5f, 0}, {side, 1, side}, 0,
                                  Primitives::Paint("Asphalt", Color(0.32f, 0.33f, 0.30f)), true);
    ground->SetLayer(SceneLayers::Ground);
}

void LevelBuilder::BuildWalls(World& world) {
    MaterialPtr brick = Primitives::Paint("Brick", Color(0.45f, 0.25f, 0.2f));
    const float y = kGroundHeight + kWallHeight / 2;
    const float along = 2 * kHalfSize + 2;
    const float off = kHalfSize + 0.5f;
    const Vector3 centres[4] = {{0, y, off}, {0, y, -off}, {off, y, 0}, {-off, y, 0}};
    for (int i = 0; i < 4; ++i) {
        GameObject* wall = SolidBox(world, "Wall" + std::to_string(i + 1), centres[i], {along, kWallHeight, 1},
                                    i < 2 ? 0.0f : 90.0f, brick, false);
        wall->tag = SceneNames::ObstacleTag;
    }
}

void LevelBuilder::BuildObstacles(World& world) {
    MaterialPtr wood = Primitives::Paint("Crate", Color(0.55f, 0.4f, 0.22f));
    MaterialPtr concrete = Primitives::Paint("Concrete", Color(0.6f, 0.6f, 0.58f));
    MaterialPtr rust = Primitives::Paint("Rust", Color(0.5f, 0.3f, 0.2f));
    int n = 0;
    for (const ObstaclePlan& s : ObstacleLayout()) {
        std::string kind = s.name;
        const MaterialPtr& m = kind == "Crate" ? wood : kind == "Barrier" ? concrete : rust;
        GameObject* o = SolidBox(world, kind + std::to_string(++n), {s.x, kGroundHeight + s.height / 2, s.z},
                                 {s.width, s.height, s.depth}, s.yaw, m, false);
        o->tag = SceneNames::ObstacleTag;
    }
}

std::vector<Transform*> LevelBuilder::BuildSpawnPoints(World& world) {
    std::vector<Transform*> points;
    for (int i = 0; i < kSpawnPointCount; ++i) {
        const float degrees = 360.0f * i / kSpawnPointCount;
        Vector3 p = OnRing(kSpawnRadius, degrees);
        GameObject* o = world.CreateGameObject("SpawnPoint" + std::to_string(i + 1));
        o->transform()->SetPosition({p.x, kGroundHeight, p.z});
        o->transform()->SetRotation(Quaternion::Euler(0, degrees + 180.0f, 0));  // facing the middle
        points.push_back(o->transform());
    }
    return points;
}

void LevelBuilder::BuildLight(World& world) {
    RenderSettings& render = world.system<RenderSettings>();
    render.ambientMode = AmbientMode::Flat;  // the day and night cycle fades a flat colour
    GameObject* sun = world.CreateGameObject("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    Light* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Color(1, 0.96f, 0.88f);
}
