#pragma once
// How a planned path or a renewed target becomes a crowd agent's corridor. Engine-internal,
// for Navigation.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

class NavCorridor {
public:
    // Plans the whole path from where the agent stands to `targetPos` on `targetRef` and hands
    // it to the agent's corridor; false when no path starts there.
    static bool Plan(const dtNavMeshQuery& query, const dtQueryFilter& filter, dtCrowdAgent& ag, dtPolyRef targetRef,
                     const float* targetPos);
    // Moves the corridor's target to `target`, which stands over the corridor's last polygon,
    // as its moveTargetPosition would; false (nothing done) for a corridor filled to the brim.
    static bool MoveTargetOverLastPolygon(dtPathCorridor& corridor, const float* target);
};
