#pragma once
// A path-following agent on the navigation mesh: one member of the world's crowd
// (Navigation). The crowd moves it once per frame, after routines and before LateUpdate, and
// writes its position and facing to the transform; everything else about the object stays
// the owner's. Public fields are read at every step, so a change applies on the next frame.
//
// Joining the crowd: when it becomes enabled on an active object, at its transform's
// position, once a navigation mesh exists. Placed farther than about 2 m sideways or 1.5 m
// up or down from the mesh it is off the mesh: isOnNavMesh() is false, it never moves, and
// path requests fail until it is moved within reach (Warp, or by setting its transform).
// Moving the transform from outside puts the agent where the transform now is.
// Disabled, it leaves the crowd and its path, and its transform is left alone.
// Its object counts as one body for contacts: colliders on child objects report their
// trigger and collision events to it as well.
#include "platform/core/Component.h"
#include "platform/physics/BodyOwner.h"
#include "platform/util/Vector3.h"

// How carefully an agent steers round the others walking near it; finer costs more. Without
// avoidance it still never overlaps them, it only stops looking ahead.
enum class ObstacleAvoidanceType {
    NoObstacleAvoidance,
    LowQualityObstacleAvoidance,
    MedQualityObstacleAvoidance,
    GoodQualityObstacleAvoidance,
    HighQualityObstacleAvoidance,
};

class NavMeshAgent : public Component, public BodyOwner {
public:
    float speed = 3.5f;             // m/s, top speed along the path, default 3.5, >= 0
    float acceleration = 8.0f;      // m/s^2, how fast speed changes (also braking), default 8, >= 0
    float angularSpeed = 120.0f;    // degrees/s, turn rate towards the direction of travel, default 120, >= 0
    float stoppingDistance = 0.0f;  // m, stops this far short of the destination, default 0, >= 0
    float radius = 0.5f;            // m, room the agent takes among others, default 0.5, > 0
    float height = 2.0f;            // m, agents overlap only within this height, default 2, > 0
    bool autoBraking = true;        // slow down so as to stop at the destination, default true
    bool updateRotation = true;     // turn the transform towards the direction of travel, default true
    bool isStopped = false;         // true holds the agent where it is (it brakes) and keeps its path
    ObstacleAvoidanceType obstacleAvoidanceType =  // steering round others, default medium quality
        ObstacleAvoidanceType::MedQualityObstacleAvoidance;

    // Plans a path to the point of the mesh nearest `target` and follows it. False when the
    // agent is off the mesh or no point of the mesh is near enough (the old path is kept).
    // An unreachable target leads to the reachable point closest to it.
    bool SetDestination(const Vector3& target);
    // Drops the path; the agent brakes to a halt. isStopped is left as it is.
    void ResetPath();
    // Puts the agent at the mesh point nearest `position` (and the transform with it),
    // without a path and at rest. False, and nothing changes, when that is off the mesh.
    bool Warp(const Vector3& position);

    bool isOnNavMesh() const;
    bool hasPath() const;
    // m, length of the path still ahead (0 without a path); exact within the frame's travel.
    float remainingDistance() const;
    // The point of the mesh the path leads to; it stays after the path is reset.
    Vector3 destination() const;
    // m/s, current velocity; zero when off the mesh.
    Vector3 velocity() const;
    // Sets the current velocity. Zero stops the agent at once; it then speeds up again
    // towards its path unless isStopped is set or the path was reset.
    void SetVelocity(const Vector3& velocity);

    void OnEnable() override;
    void OnDisable() override;

private:
    // The agent's row in the crowd's table. A copy made by Instantiate starts without one
    // and joins the crowd on its own.
    struct CrowdSlot {
        int index = -1;
        CrowdSlot() = default;
        CrowdSlot(const CrowdSlot&) {}
        CrowdSlot& operator=(const CrowdSlot&) { return *this; }
    };
    CrowdSlot slot_;
};
