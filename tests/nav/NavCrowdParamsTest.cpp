// How an agent's fields become its crowd parameters: an agent in a pack (its neighbour list
// full) searches its velocity coarsely and gathers neighbours no farther than it needs.
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavCrowdParams.h"
#include "platform/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A crowd member as the last step left it, with `neighbours` neighbours 0.5 m apart.
void WithNeighbours(dtCrowdAgent& current, int neighbours) {
    current.nneis = neighbours;
    for (int i = 0; i < neighbours; ++i) current.neis[i].dist = std::pow(0.5f * static_cast<float>(i + 1), 2.0f);
}

struct Case {
    ObstacleAvoidanceType type;
    bool packed;
    int expectedPreset;  // the crowd's avoidance preset; 4 is the packed one
};

}  // namespace

TEST(NavCrowdParams, APackedAgentSearchesCoarselyAndOthersKeepTheirQuality) {
    World world;
    NavMeshAgent* agent = world.CreateGameObject("Zombie")->AddComponent<NavMeshAgent>();
    agent->radius = 0.4f;
    const Case cases[] = {
        {ObstacleAvoidanceType::LowQualityObstacleAvoidance, false, 0},
        {ObstacleAvoidanceType::LowQualityObstacleAvoidance, true, 0},  // already as coarse
        {ObstacleAvoidanceType::MedQualityObstacleAvoidance, false, 1},
        {ObstacleAvoidanceType::MedQualityObstacleAvoidance, true, 4},
        {ObstacleAvoidanceType::HighQualityObstacleAvoidance, false, 3},
        {ObstacleAvoidanceType::HighQualityObstacleAvoidance, true, 4},
    };
    for (const Case& c : cases) {
        agent->obstacleAvoidanceType = c.type;
        dtCrowdAgent current;
        WithNeighbours(current, c.packed ? DT_CROWDAGENT_MAX_NEIGHBOURS : 3);
        const dtCrowdAgentParams p = NavCrowdParams::For(*agent, 3.0f, &current);
        EXPECT_TRUE(p.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE);
        EXPECT_EQ(p.obstacleAvoidanceType, c.expectedPreset) << static_cast<int>(c.type) << " packed " << c.packed;
    }
}

TEST(NavCrowdParams, APackedAgentGathersNeighboursJustBeyondItsFarthest) {
    World world;
    NavMeshAgent* agent = world.CreateGameObject("Zombie")->AddComponent<NavMeshAgent>();
    agent->radius = 0.4f;
    agent->obstacleAvoidanceType = ObstacleAvoidanceType::MedQualityObstacleAvoidance;
    dtCrowdAgent loose, packed;
    WithNeighbours(loose, 3);
    WithNeighbours(packed, DT_CROWDAGENT_MAX_NEIGHBOURS);
    EXPECT_FLOAT_EQ(NavCrowdParams::For(*agent, 3.0f, &loose).collisionQueryRange, 0.4f * 12);
    // Six neighbours, the farthest 3 m off: half a radius beyond it.
    EXPECT_FLOAT_EQ(NavCrowdParams::For(*agent, 3.0f, &packed).collisionQueryRange, 3.0f + 0.2f);
    // A halted agent searches no velocity at all, packed or not.
    EXPECT_FALSE(NavCrowdParams::For(*agent, 0.0f, &packed).updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE);
}
