#include "NavTestLevel.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/nav/Navigation.h"

#include <gtest/gtest.h>

using namespace navtest;

TEST(NavMeshBake, SiegeLevelBakesOneConnectedFloor) {
    World world;
    SiegeLevel(world);
    Navigation& nav = world.system<Navigation>();
    ASSERT_TRUE(nav.Bake());
    EXPECT_TRUE(nav.hasNavMesh());
    EXPECT_GT(nav.polygonCount(), 36);
    auto hit = nav.SamplePosition({0, 0.5f, 0}, 1.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->y, 0.0f, 0.05f);
}

TEST(NavMeshBake, ObstaclesAndTheirClearanceAreNotWalkable) {
    World world;
    Ground(world, 30.0f);
    Obstacle(world, {0, 0, 0}, {4, 3, 4});
    Navigation& nav = world.system<Navigation>();
    ASSERT_TRUE(nav.Bake());
    // Inside the footprint, on the floor under it and on its closed top, there is no mesh.
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1.0f).has_value());
    EXPECT_FALSE(nav.SamplePosition({0, 3, 0}, 1.0f).has_value());
    // The agent radius (0.4 m) is kept clear of the walls: the mesh starts past it.
    auto nearWall = nav.SamplePosition({2.1f, 0, 0}, 1.0f);
    ASSERT_TRUE(nearWall.has_value());
    EXPECT_GE(nearWall->x, 2.3f);
    EXPECT_TRUE(nav.SamplePosition({4, 0, 0}, 0.2f).has_value());
}

TEST(NavMeshBake, TallObstacleIsSolidEvenWhereAnAgentWouldFitInside) {
    World world;
    Ground(world, 30.0f);
    // 10 m wide and 6 m tall: an agent would fit inside if the box were hollow.
    Obstacle(world, {0, 0, 0}, {10, 6, 10}, 0, /*walkable=*/true);
    Navigation& nav = world.system<Navigation>();
    ASSERT_TRUE(nav.Bake());
    EXPECT_FALSE(nav.SamplePosition({0, 0.2f, 0}, 1.0f).has_value());
    // Its walkable top is mesh of its own.
    auto top = nav.SamplePosition({0, 6.2f, 0}, 1.0f);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->y, 6.0f, 0.05f);
}

TEST(NavMeshBake, GroundAtSceneHeightBakesAtThatHeight) {
    World world;
    SiegeLevel(world, 576.0f);
    Navigation& nav = world.system<Navigation>();
    ASSERT_TRUE(nav.Bake());
    auto hit = nav.SamplePosition({10, 576.0f, 3}, 0.5f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->y, 576.0f, 0.05f);
}

TEST(NavMeshBake, DisabledSourcesAndInactiveObjectsAreLeftOut) {
    World world;
    Ground(world, 30.0f);
    GameObject* wall = Obstacle(world, {0, 0, 0}, {4, 3, 4});
    GameObject* hidden = Obstacle(world, {8, 0, 8}, {4, 3, 4});
    wall->GetComponent<NavMeshSource>()->SetEnabled(false);
    hidden->SetActive(false);
    Navigation& nav = world.system<Navigation>();
    ASSERT_TRUE(nav.Bake());
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 0.5f).has_value());
    EXPECT_TRUE(nav.SamplePosition({8, 0, 8}, 0.5f).has_value());
}

TEST(NavMeshBake, NothingToBakeSaysWhatToAdd) {
    LogCapture capture;
    World world;
    Navigation& nav = world.system<Navigation>();
    EXPECT_FALSE(nav.Bake());
    EXPECT_FALSE(nav.hasNavMesh());
    EXPECT_TRUE(capture.Contains(
        "Navigation: nothing to bake; add NavMeshSource boxes to the ground and obstacles, then call Bake()."));
}

// Notes at Awake whether the world already has a navigation mesh.
struct MeshProbe : Component {
    bool* meshAtAwake = nullptr;
    void Awake() override { *meshAtAwake = world().system<Navigation>().hasNavMesh(); }
};

TEST(NavMeshBake, SceneLoadBakesBeforeAwake) {
    World world;
    world.system<Navigation>();
    bool meshAtAwake = false;
    world.RegisterScene("Game", [&](World& w) {
        w.CreateGameObject("Probe")->AddComponent<MeshProbe>()->meshAtAwake = &meshAtAwake;
        SiegeLevel(w);
        Agent(w, {0, 0, 0});
    });
    world.LoadScene("Game");
    EXPECT_TRUE(meshAtAwake);
    EXPECT_EQ(world.system<Navigation>().agentsOnNavMesh(), 1);
}

TEST(NavMeshBake, FirstAgentBakesWhenNoSceneLoadDid) {
    World world;
    SiegeLevel(world);
    NavMeshAgent* agent = Agent(world, {0, 0, 0});
    EXPECT_TRUE(world.system<Navigation>().hasNavMesh());
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST(NavMeshBake, EachSceneLoadBakesItsOwnLevel) {
    World world;
    world.RegisterScene("Open", [](World& w) { Ground(w, 30.0f); });
    world.RegisterScene("Walled", [](World& w) {
        Ground(w, 30.0f);
        Obstacle(w, {0, 0, 0}, {4, 3, 4});
    });
    world.LoadScene("Open");
    EXPECT_TRUE(world.system<Navigation>().SamplePosition({0, 0, 0}, 0.5f).has_value());
    world.LoadScene("Walled");
    EXPECT_FALSE(world.system<Navigation>().SamplePosition({0, 0, 0}, 0.5f).has_value());
}
