#pragma once
// The world's navigation: the navigation mesh baked from the level's NavMeshSource boxes,
// and one crowd that moves every NavMeshAgent. Get it with world.system<Navigation>().
//
// The mesh is baked after a scene's builder ran (before Awake), on Bake(), and otherwise the
// first time an agent or a query needs it (geometry made later in the same scene is seen by
// the next Bake() only). Sources and bakeSettings unchanged since the last bake give that
// bake's mesh back without voxelising the level again; with a bakeCacheFolder, so do the
// same sources and settings baked by an earlier process (the mesh is the same, byte for
// byte). Once a frame, after routines and before LateUpdate, the crowd steps: agents follow
// their paths around obstacles and each other, and their positions and facing go back to
// their transforms. Same inputs, same outputs: nothing reads a clock or runs on a thread.
// Far agents may think less often than they move (keepsDetail, coarseInterval below).
#include "platform/core/WorldSystem.h"
#include "platform/nav/NavMeshBakeSettings.h"
#include "platform/util/Vector3.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class NavMeshAgent;
class World;

class Navigation : public WorldSystem {
public:
    NavMeshBakeSettings bakeSettings;  // read at each bake
    // Where baked meshes are kept between processes, so a level baked once loads in the next run
    // (NavMeshDiskCache); read at each bake. Empty, the default: nothing is kept on disk.
    std::filesystem::path bakeCacheFolder;
    // Agents the crowd holds before it doubles, default 128, >= 1. DetourCrowd walks every slot
    // of its capacity at each update, so room far beyond a night's wave is paid for every frame;
    // a larger crowd (the bench's thousands) makes it double a few times as it arrives.
    int crowdCapacity = 128;
    // The crowd's level of detail. An agent standing where `keepsDetail` answers false thinks
    // (corridor, neighbours, steering, avoidance) only every `coarseInterval` frames, staggered
    // by slot so each frame thinks for an even share of them; on its other frames it keeps the
    // velocity it planned and moves along its corridor, so every agent still moves every frame.
    // Empty `keepsDetail` (the default): every agent thinks every frame.
    std::function<bool(const Vector3& position)> keepsDetail;
    int coarseInterval = 1;  // frames between two thoughts of a far agent; default 1, clamped to 1..8

    explicit Navigation(World& world);
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Bakes from every enabled NavMeshSource on an active object. Agents rejoin the new mesh
    // where they stand and keep their destinations. False when nothing walkable came out;
    // agents are then off the mesh.
    bool Bake();
    bool hasNavMesh() const;
    int polygonCount() const;
    int agentCount() const;  // enabled agents, on the mesh or not
    int agentsOnNavMesh() const;

    // The mesh point nearest `position` within `maxDistance` metres, if there is one.
    std::optional<Vector3> SamplePosition(const Vector3& position, float maxDistance);

    void NavigationStep(float dt) override;
    void SceneLoaded() override;
    void SceneUnloading() override;

    // Engine-internal: NavMeshAgent and NavMeshSource talk to the crowd through these; a slot
    // is the number Register handed out.
    int Register(NavMeshAgent* agent);
    void Unregister(int slot);
    void SourcesChanged();
    bool SetDestination(int slot, const Vector3& target);
    void ResetPath(int slot);
    bool Warp(int slot, const Vector3& position);
    bool IsOnNavMesh(int slot);
    bool HasPath(int slot) const;
    float RemainingDistance(int slot) const;
    Vector3 Destination(int slot) const;
    Vector3 Velocity(int slot) const;
    void SetVelocity(int slot, const Vector3& velocity);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
