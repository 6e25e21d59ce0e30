#include "platform/nav/NavCrowdParams.h"

#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// One row per ObstacleAvoidanceType with avoidance: DetourCrowd's adaptive sampling (sectors,
// rings, refinement depth) and how far round the agent neighbours and walls are gathered, in
// agent radii. Medium is the crowd's long-standing setting. Without avoidance the neighbours
// only keep agents from overlapping, so a short reach finds the ones that matter.
struct Preset {
    unsigned char divs, rings, depth;
    float reach;
};
// Coarse (low) avoidance straightens its corridor by a visibility search on one step in this
// many; DetourCrowd leaves how often to the caller, and a coarse agent's line is coarse anyway.
constexpr unsigned kLowStraightenEvery = 4;
constexpr Preset kPresets[] = {
    {5, 2, 1, 8.0f},   // low
    {5, 2, 2, 12.0f},  // medium
    {7, 2, 3, 12.0f},  // good
    {7, 3, 3, 12.0f},  // high
};
// An agent whose neighbour list is full stands in a pack: every way out is blocked by a
// neighbour but a few, and a coarse search finds those as well as a fine one does. One ring,
// one refinement: about a quarter of medium's samples, each tested against the same neighbours.
constexpr Preset kPackedPreset = {5, 1, 1, 0.0f};  // its reach stays the agent's own preset's
constexpr int kPackedIndex = static_cast<int>(std::size(kPresets));
constexpr float kNoAvoidanceReach = 3.0f;
// Room beyond the farthest of a packed agent's neighbours, in its radii: what two agents can
// close on each other in a 60th of a second, and then some.
constexpr float kPackedSlack = 0.5f;

int PresetIndex(ObstacleAvoidanceType type) { return static_cast<int>(type) - 1; }

// An agent keeps only its few nearest neighbours. Once the last step filled its list, none
// farther than the farthest of them (plus slack) can make the list, so a shorter reach finds
// them in a crowd without sifting through everyone round it.
float PackedReach(const dtCrowdAgent& current, float radius, float reach) {
    if (current.nneis < DT_CROWDAGENT_MAX_NEIGHBOURS) return reach;
    const float farthest = std::sqrt(current.neis[current.nneis - 1].dist);
    return std::min(reach, std::max(kNoAvoidanceReach * radius, farthest + kPackedSlack * radius));
}

}  // namespace

void NavCrowdParams::ConfigureAvoidance(dtCrowd& crowd) {
    const dtObstacleAvoidanceParams base = *crowd.getObstacleAvoidanceParams(0);
    auto install = [&](int index, const Preset& preset) {
        dtObstacleAvoidanceParams params = base;
        params.adaptiveDivs = preset.divs;
        params.adaptiveRings = preset.rings;
        params.adaptiveDepth = preset.depth;
        crowd.setObstacleAvoidanceParams(index, &params);
    };
    for (int i = 0; i < static_cast<int>(std::size(kPresets)); ++i) install(i, kPresets[i]);
    install(kPackedIndex, kPackedPreset);
}

dtCrowdAgentParams NavCrowdParams::For(const NavMeshAgent& a, float maxSpeed, const dtCrowdAgent* current,
                                       unsigned phase) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    p.radius = std::max(0.01f, a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = maxSpeed;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 0;
    const int preset = std::clamp(PresetIndex(a.obstacleAvoidanceType), -1, static_cast<int>(std::size(kPresets)) - 1);
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS;
    if (preset >= 0) p.updateFlags |= DT_CROWD_OPTIMIZE_TOPO;
    if (preset > 0 || (preset == 0 && phase % kLowStraightenEvery == 0)) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    p.collisionQueryRange = p.radius * (preset < 0 ? kNoAvoidanceReach : kPresets[preset].reach);
    if (current) p.collisionQueryRange = PackedReach(*current, p.radius, p.collisionQueryRange);
    // A halted agent needs no velocity search; it only gets pushed aside.
    if (maxSpeed > 0 && preset >= 0) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        const bool packed = current && current->nneis >= DT_CROWDAGENT_MAX_NEIGHBOURS;
        p.obstacleAvoidanceType = static_cast<unsigned char>(packed && preset > 0 ? kPackedIndex : preset);
    }
    p.queryFilterType = 0;
    return p;
}
