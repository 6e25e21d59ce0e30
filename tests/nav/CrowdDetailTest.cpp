// The crowd's level of detail: agents the rule calls far think only every few frames, yet
// they still move every frame and arrive as soon as agents that think every frame.
#include "NavTestLevel.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace navtest;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const Vector3 kGoal{0, 0, 0};

// Agents 60 m out on the level's diagonals and sides, all walking to the middle through the
// obstacle grid; the rule calls everything beyond `near` metres of the middle far.
struct Release {
    World world;
    std::vector<NavMeshAgent*> agents;

    Release(int interval, float near) {
        SiegeLevel(world);
        Navigation& nav = world.system<Navigation>();
        nav.coarseInterval = interval;
        if (interval > 1) nav.keepsDetail = [near](const Vector3& p) { return FlatDistance(p, kGoal) <= near; };
        const Vector3 starts[] = {{-42, 0, -42}, {42, 0, -42}, {42, 0, 42}, {-42, 0, 42},
                                  {0, 0, -57},   {57, 0, 0},   {0, 0, 57},  {-57, 0, 0}};
        for (const Vector3& s : starts) {
            NavMeshAgent* a = Agent(world, s, "Zombie");
            a->speed = 3.0f;
            a->stoppingDistance = 1.0f;
            agents.push_back(a);
        }
        for (NavMeshAgent* a : agents) EXPECT_TRUE(a->SetDestination(kGoal));
    }

    // Seconds until every agent stands within `reach` of the middle; -1 if not within `limit`.
    float TimeToArrive(float reach, float limit) {
        for (int frame = 1; frame * kFrame <= limit; ++frame) {
            world.Step(kFrame);
            const bool all = std::all_of(agents.begin(), agents.end(), [&](NavMeshAgent* a) {
                return FlatDistance(a->transform()->position(), kGoal) <= reach;
            });
            if (all) return static_cast<float>(frame) * kFrame;
        }
        return -1;
    }
};

}  // namespace

TEST(CrowdDetail, FarAgentsArriveWithinATenthOfTheTimeOfAgentsThinkingEveryFrame) {
    Release everyFrame(1, 0);
    const float baseline = everyFrame.TimeToArrive(4.0f, 60);
    ASSERT_GT(baseline, 0);
    for (int interval : {2, 4, 8}) {
        Release coarse(interval, 20);
        const float t = coarse.TimeToArrive(4.0f, 60);
        EXPECT_GT(t, 0) << "every " << interval << " frames";
        EXPECT_LE(t, baseline * 1.1f) << "every " << interval << " frames, against " << baseline << " s";
    }
}

TEST(CrowdDetail, AFarAgentMovesOnEveryFrameItDoesNotThink) {
    Release coarse(4, 20);
    coarse.world.Advance(1.0f);  // under way, at full speed
    NavMeshAgent* a = coarse.agents.front();
    for (int frame = 0; frame < 8; ++frame) {
        const Vector3 before = a->transform()->position();
        coarse.world.Step(kFrame);
        const float moved = FlatDistance(a->transform()->position(), before);
        EXPECT_GT(moved, 0.5f * a->speed * kFrame) << "frame " << frame;
        EXPECT_LT(moved, 1.01f * a->speed * kFrame) << "frame " << frame;
    }
}

// A rule that calls every agent near changes nothing: near agents walk exactly as before.
TEST(CrowdDetail, AgentsTheRuleCallsNearWalkExactlyAsWithoutIt) {
    auto walk = [](bool rule) {
        Release r(1, 0);
        if (rule) {
            Navigation& nav = r.world.system<Navigation>();
            nav.coarseInterval = 4;
            nav.keepsDetail = [](const Vector3&) { return true; };
        }
        r.world.Advance(6.0f);
        std::vector<Vector3> at;
        for (NavMeshAgent* a : r.agents) at.push_back(a->transform()->position());
        return at;
    };
    const std::vector<Vector3> with = walk(true), without = walk(false);
    ASSERT_EQ(with.size(), without.size());
    for (size_t i = 0; i < with.size(); ++i) EXPECT_EQ(with[i], without[i]) << i;
}
