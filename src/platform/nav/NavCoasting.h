#pragma once
// A crowd agent's frame without its thinking: on a frame the crowd leaves a far agent out of
// its update (no corridor optimisation, neighbour search, steering or avoidance), the agent
// still moves as the crowd's own integration would move it, towards the velocity it last
// planned and within its acceleration, then along its corridor so it stays on the mesh.
// Engine-internal, for Navigation.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

class NavCoasting {
public:
    // Moves `ag` by `dt` seconds of its last planned velocity, capped at its current maximum
    // speed (0 holds it), and keeps it on `query`'s mesh.
    static void Coast(dtCrowdAgent& ag, dtNavMeshQuery& query, const dtQueryFilter& filter, float dt);
};
