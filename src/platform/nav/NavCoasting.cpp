#include "platform/nav/NavCoasting.h"

#include <DetourCommon.h>

namespace {

// Slower than this the crowd's integration calls an agent still.
constexpr float kStill = 0.0001f;

}  // namespace

void NavCoasting::Coast(dtCrowdAgent& ag, dtNavMeshQuery& query, const dtQueryFilter& filter, float dt) {
    // The planned velocity, no faster than the agent may go this frame: an agent held or
    // arrived since it last thought stops as it would have.
    float wanted[3];
    dtVcopy(wanted, ag.nvel);
    const float speed = dtVlen(wanted);
    if (speed > ag.params.maxSpeed) dtVscale(wanted, wanted, speed > 0 ? ag.params.maxSpeed / speed : 0);

    // The crowd's integration: the velocity turns towards the wanted one within the
    // acceleration, then the agent moves by it.
    const float maxDelta = ag.params.maxAcceleration * dt;
    float dv[3];
    dtVsub(dv, wanted, ag.vel);
    const float ds = dtVlen(dv);
    if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
    dtVadd(ag.vel, ag.vel, dv);
    if (dtVlen(ag.vel) > kStill)
        dtVmad(ag.npos, ag.npos, ag.vel, dt);
    else
        dtVset(ag.vel, 0, 0, 0);

    // Along the corridor, as the crowd moves every agent after integrating.
    if (ag.corridor.movePosition(ag.npos, &query, &filter)) dtVcopy(ag.npos, ag.corridor.getPos());
    if (ag.targetState == DT_CROWDAGENT_TARGET_NONE || ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
        ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
        ag.partial = false;
    }
}
