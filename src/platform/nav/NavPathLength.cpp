/*
 * Measures the path left to a crowd agent. AfterStep adds up the few corners the crowd already has
 * and falls back on Corridor, which needs a path query, only near the end.
 */
#include "platform/nav/NavPathLength.h"

#include "platform/nav/NavMeshAgent.h"

#include <DetourCommon.h>

#include <algorithm>

namespace {

constexpr int kMaxStraightPoints = 64;

float Dist(const float* a, const float* b) { return dtVdist(a, b); }

}  // namespace

float NavPathLength::Corridor(const dtNavMeshQuery& query, const dtCrowdAgent& ag) {
    float points[kMaxStraightPoints * 3];
    int count = 0;
    const dtPathCorridor& c = ag.corridor;
    query.findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), points, nullptr, nullptr, &count,
                           kMaxStraightPoints);
    float length = 0;
    const float* previous = c.getPos();
    for (int i = 0; i < count; ++i) {
        length += Dist(previous, &points[i * 3]);
        previous = &points[i * 3];
    }
    // A full buffer may mean a path cut off at 64 points; the rest is then taken as a straight
    // line, which adds 0 if the end was reached.
    if (count == kMaxStraightPoints) length += Dist(previous, c.getTarget());
    return length + Dist(c.getTarget(), ag.targetPos);
}

float NavPathLength::AfterStep(const dtNavMeshQuery& query, const dtCrowdAgent& ag, const NavMeshAgent& a) {
    if (ag.ncorners == 0) return Dist(ag.npos, ag.corridor.getTarget()) + Dist(ag.corridor.getTarget(), ag.targetPos);
    float length = Dist(ag.npos, ag.cornerVerts);
    for (int i = 1; i < ag.ncorners; ++i) length += Dist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
    const float* last = &ag.cornerVerts[(ag.ncorners - 1) * 3];
    if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) return length + Dist(last, ag.targetPos);
    length += Dist(last, ag.targetPos);  // a lower bound
    const float accel = std::max(0.01f, a.acceleration);
    // At speed 4 and acceleration 8 braking takes 1 m, so with a stopping distance of 0.5 the
    // corridor is measured below 2.5 m.
    const float brakingDistance = a.speed * a.speed / (2.0f * accel);
    if (length < std::max(0.0f, a.stoppingDistance) + brakingDistance + 1.0f) return Corridor(query, ag);
    return length;
}
