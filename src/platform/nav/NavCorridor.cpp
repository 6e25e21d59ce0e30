#include "platform/nav/NavCorridor.h"

#include <DetourCommon.h>

#include <algorithm>

namespace {

// A corridor holds 256 polygons and must stay below that.
constexpr int kMaxPathPolys = 255;

}  // namespace

bool NavCorridor::Plan(const dtNavMeshQuery& query, const dtQueryFilter& filter, dtCrowdAgent& ag, dtPolyRef targetRef,
                       const float* targetPos) {
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    const dtStatus status =
        query.findPath(ag.corridor.getFirstPoly(), targetRef, ag.npos, targetPos, &filter, path, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    const bool reached = path[count - 1] == targetRef;
    float corridorTarget[3];
    dtVcopy(corridorTarget, targetPos);
    if (!reached) query.closestPointOnPoly(path[count - 1], targetPos, corridorTarget, nullptr);
    // Cut short by the corridor's size the crowd extends the path as the agent nears its
    // end; cut short because the target is cut off, the closest reachable point is the goal.
    const bool truncated = !reached && (count >= kMaxPathPolys || dtStatusDetail(status, DT_OUT_OF_NODES));
    ag.corridor.setCorridor(corridorTarget, path, count);
    ag.boundary.reset();
    ag.partial = !reached;
    ag.targetRef = truncated ? targetRef : path[count - 1];
    dtVcopy(ag.targetPos, truncated ? targetPos : corridorTarget);
    ag.targetState = DT_CROWDAGENT_TARGET_VALID;
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.targetReplanTime = 0;
    return true;
}

// What the corridor's own moveTargetPosition comes to here, without its surface walk: a move
// that ends inside the polygon it starts in goes straight there, and merging that one-polygon
// walk into the path keeps the path up to the polygon's first place in it.
bool NavCorridor::MoveTargetOverLastPolygon(dtPathCorridor& corridor, const float* target) {
    const dtPolyRef* path = corridor.getPath();
    const dtPolyRef* first = std::find(path, path + corridor.getPathCount(), corridor.getLastPoly());
    const int end = static_cast<int>(first - path) + 1;
    if (end > kMaxPathPolys) return false;
    dtPolyRef kept[kMaxPathPolys];
    std::copy(path, path + end, kept);
    corridor.setCorridor(target, kept, end);
    return true;
}
