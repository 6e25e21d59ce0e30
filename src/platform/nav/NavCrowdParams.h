#pragma once
// How a NavMeshAgent's fields become a DetourCrowd agent's parameters, and the crowd's obstacle
// avoidance presets, one per ObstacleAvoidanceType. Engine-internal, for Navigation.
#include <DetourCrowd.h>

class NavMeshAgent;

class NavCrowdParams {
public:
    // Installs the avoidance presets in a freshly made crowd.
    static void ConfigureAvoidance(dtCrowd& crowd);
    // The crowd parameters for `agent` this step, at `maxSpeed` m/s; `current` is its crowd
    // member as the last step left it, if it has one. `phase` counts the agent's steps (any
    // offset): coarse avoidance straightens the corridor only on every few of them.
    static dtCrowdAgentParams For(const NavMeshAgent& agent, float maxSpeed, const dtCrowdAgent* current = nullptr,
                                  unsigned phase = 0);
};
