/*
 * Walks groups of navigation agents over test levels and judges their paths by position alone. One
 * test sends a hundred agents to the middle and uses StuckWatch to find any that stop making
 * headway; another repeats a walk in a fresh world and compares fingerprints of the final
 * positions. The last sends two agents head-on at each other under every listed avoidance setting
 * and measures when they leave their line.
 */
#include "NavTestLevel.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace navtest;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// 25 agents along each edge of the 120 x 120 level, 57 m out from the middle.
std::vector<NavMeshAgent*> ReleaseFromTheEdges(World& world, float stoppingDistance) {
    std::vector<NavMeshAgent*> agents;
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i < 25; ++i) {
            // Runs from -57.6 to 57.6 in 24 steps of 4.8.
            const float along = -57.6f + 4.8f * static_cast<float>(i);
            // The sign change on the last two sides carries the row on round the square. At a
            // corner, (57.6, -57) and (57, -57.6) lie about 0.85 m apart, just more than two radii
            // of 0.4.
            const Vector3 spots[4] = {{along, 0, -57}, {57, 0, along}, {-along, 0, 57}, {-57, 0, -along}};
            NavMeshAgent* a = Agent(world, spots[side], "Zombie");
            a->stoppingDistance = stoppingDistance;
            agents.push_back(a);
        }
    }
    return agents;
}

// Watches each agent: the time it last got half a metre from where it was then.
struct StuckWatch {
    std::vector<Vector3> anchor;
    std::vector<float> since;
    float worst = 0;
    // Time counts from 0 here, so it must be built before the first step. Entries are matched by
    // index, so Look needs the same agents in the same order.
    explicit StuckWatch(const std::vector<NavMeshAgent*>& agents) {
        for (NavMeshAgent* a : agents) anchor.push_back(a->transform()->position());
        since.assign(agents.size(), 0);
    }
    // Agents already packed round the goal may stand still; the rest must keep going.
    void Look(const std::vector<NavMeshAgent*>& agents, float now, const Vector3& goal, float packRadius) {
        for (size_t i = 0; i < agents.size(); ++i) {
            const Vector3 p = agents[i]->transform()->position();
            // Being half a metre from the anchor is what counts, not moving: an agent that jitters
            // or circles on the spot keeps its old time. One anchored at 10 s and still there at
            // 15.1 s brings worst to 5.1, over the limit of 5.
            if (Vector3::Distance(p, anchor[i]) > 0.5f || FlatDistance(p, goal) < packRadius) {
                anchor[i] = p;
                since[i] = now;
            }
            worst = std::max(worst, now - since[i]);
        }
    }
};

// Folds the exact bits of each position into one number, so even a difference in the last bit of
// one coordinate should show. The multiplication after each XOR makes the order of agents and
// coordinates matter; the unsigned overflow simply wraps.
uint64_t Fingerprint(const std::vector<NavMeshAgent*>& agents) {
    uint64_t h = 1469598103934665603ull;
    for (NavMeshAgent* a : agents) {
        const Vector3 p = a->transform()->position();
        const float values[3] = {p.x, p.y, p.z};
        uint32_t bits[3];
        std::memcpy(bits, values, sizeof(bits));
        for (uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
    }
    return h;
}
}  // namespace

TEST(Crowd, HundredAgentsFromTheEdgesReachTheMiddleWithoutGettingStuck) {
    World world;
    SiegeLevel(world);
    std::vector<NavMeshAgent*> agents = ReleaseFromTheEdges(world, 1.5f);
    const Vector3 goal{0, 0, 0};
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination(goal));

    // A hundred agents of radius 0.4 pack into a disc of about 5 m round the goal.
    const float packRadius = 7.0f;
    StuckWatch watch(agents);
    // Forty seconds of walking. Frames count from 1, so the time passed to Look is the time
    // already simulated.
    for (int frame = 1; frame <= 40 * 60; ++frame) {
        world.Step(kFrame);
        watch.Look(agents, static_cast<float>(frame) * kFrame, goal, packRadius);
    }
    EXPECT_LE(watch.worst, 5.0f);
    int arrived = 0;
    for (NavMeshAgent* a : agents) {
        const float d = FlatDistance(a->transform()->position(), goal);
        EXPECT_LT(d, packRadius) << a->gameObject()->name;
        // Within 2 m of the goal, that is 1.5 plus 0.5. The whole crowd cannot fit there, so one
        // such agent is enough, while the wider packRadius applies to each of them.
        arrived += d <= a->stoppingDistance + 0.5f;
    }
    EXPECT_GT(arrived, 0);
}

TEST(Crowd, SameInputsGiveTheSameWalk) {
    auto run = [] {
        World world;
        SiegeLevel(world);
        std::vector<NavMeshAgent*> agents = ReleaseFromTheEdges(world, 1.0f);
        // Targets form a grid 7 wide and 5 deep round the middle: agent 8 goes to x = 1 - 3 = -2
        // and z = 3 - 2 = 1. With 35 spots for 100 agents, many share one and have to jostle,
        // which puts the repeatability to a harder test.
        for (size_t i = 0; i < agents.size(); ++i)
            agents[i]->SetDestination({static_cast<float>(i % 7) - 3.0f, 0, static_cast<float>(i % 5) - 2.0f});
        world.Advance(10.0f);
        return Fingerprint(agents);
    };
    // Each run builds its own World, so nothing may carry over from one to the other.
    EXPECT_EQ(run(), run());
}

// Two agents walking head-on along one line: with avoidance they step aside well before they
// meet; without it they hold the line until they touch, and still never overlap.
TEST(Crowd, AvoidanceQualityDecidesHowEarlyAgentsStepAside) {
    struct Case {
        ObstacleAvoidanceType type;
        bool stepsAside;
    };
    const Case cases[] = {{ObstacleAvoidanceType::NoObstacleAvoidance, false},
                          {ObstacleAvoidanceType::LowQualityObstacleAvoidance, true},
                          {ObstacleAvoidanceType::MedQualityObstacleAvoidance, true},
                          {ObstacleAvoidanceType::HighQualityObstacleAvoidance, true}};
    for (const Case& c : cases) {
        World world;
        Ground(world, 40.0f);
        NavMeshAgent* a = Agent(world, {-8, 0, 0});
        NavMeshAgent* b = Agent(world, {8, 0, 0});
        for (NavMeshAgent* agent : {a, b}) agent->obstacleAvoidanceType = c.type;
        // Each goal lies 4 m beyond the other agent's start, so the two have to pass each other.
        ASSERT_TRUE(a->SetDestination({12, 0, 0}));
        ASSERT_TRUE(b->SetDestination({-12, 0, 0}));
        float asideWhileApart = 0, closest = 100;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            world.Step(kFrame);
            const Vector3 pa = a->transform()->position(), pb = b->transform()->position();
            const float apart = FlatDistance(pa, pb);
            closest = std::min(closest, apart);
            // Sideways movement counts only while they are more than 2 m apart and have not yet
            // passed. Being pushed aside on contact therefore does not pass for avoidance.
            if (apart > 2.0f && pa.x < pb.x) asideWhileApart = std::max({asideWhileApart, std::fabs(pa.z), std::fabs(pb.z)});
        }
        const int type = static_cast<int>(c.type);
        if (c.stepsAside) {
            EXPECT_GT(asideWhileApart, 0.1f) << type;
        } else {
            // Not compared with 0, so small rounding drift off the line is allowed.
            EXPECT_LT(asideWhileApart, 0.01f) << type;
        }
        EXPECT_GT(closest, 0.6f) << type;  // radius 0.4 each: pushed apart, never through
    }
}
