#pragma once
// How much path a crowd agent has ahead of it, for Navigation's remainingDistance and braking.
// Engine-internal, for Navigation.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

class NavMeshAgent;

class NavPathLength {
public:
    // Length of the straight path along the corridor, plus what lies beyond its end.
    static float Corridor(const dtNavMeshQuery& query, const dtCrowdAgent& ag);
    // From the corners the crowd steered by this step; where the end is out of their sight
    // and might be close, the whole corridor is measured.
    static float AfterStep(const dtNavMeshQuery& query, const dtCrowdAgent& ag, const NavMeshAgent& agent);
};
