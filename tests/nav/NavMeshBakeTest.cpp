/*
 * Checks what mesh a set of source boxes bakes into and at which moments a bake happens. Most
 * tests fill a World, bake through Navigation, by hand, by loading a scene or by an agent's
 * arrival, and then probe with SamplePosition, which yields a mesh point within the given reach or
 * nothing. Others skip the world and hand boxes and settings to NavMeshBaker, or to
 * NavMeshBakeCache, whose count of bakes run shows whether a result was reused.
 */
#include "NavTestLevel.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/nav/NavMeshBakeCache.h"
#include "platform/nav/Navigation.h"
#include "platform/util/Sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace navtest;

TEST(NavMeshBake, SiegeLevelBakesOneConnectedFloor) {
    World world;
    SiegeLevel(world);
    Navigation& nav = world.system<Navigation>();
    ASSERT_TRUE(nav.Bake());
    EXPECT_TRUE(nav.hasNavMesh());
    EXPECT_GT(nav.polygonCount(), 36);
    // Sampled from half a metre up with a reach of 1 m, so the floor is found and the returned
    // height is the mesh's, not the one asked for.
    auto hit = nav.SamplePosition({0, 0.5f, 0}, 1.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->y, 0.0f, 0.05f);
}

// The bytes of a bake are pinned. A change that alters them must raise NavMeshBaker::kVersion,
// so that meshes older builds kept on disk are never loaded for this one's, and pin the new
// digests here. (Another Recast build may alter them too; the disk cache's key covers that.)
TEST(NavMeshBake, TheSiegeLevelBakesToThePinnedBytes) {
    World world;
    SiegeLevel(world);
    std::vector<NavBox> boxes;
    // The baker gets the boxes directly, so no cache or Navigation setting can come between the
    // level and the digest.
    for (NavMeshSource* s : world.FindObjectsOfType<NavMeshSource>()) boxes.push_back(s->WorldBox());
    struct Pin {
        float cellSize;
        const char* digest;
    };
    const Pin pins[] = {{0.2f, "cfc83d746b3c05a5e91087099b2f3c6241b52313833f10a9912ea1d4e620c60b"},
                        {0.3f, "67100e4306ef07546585b91a2a040857b9e291ee1b07c9326819b3077d21473f"}};
    for (const Pin& pin : pins) {
        // Fresh defaults for each pin, so a changed default of any setting that affects the bake
        // shows up here as well.
        NavMeshBakeSettings settings;
        settings.cellSize = pin.cellSize;
        const NavMeshBaker::Result result = NavMeshBaker::Bake(boxes, settings);
        // Built from the whole range, so zero bytes in the mesh do not cut it short before
        // hashing.
        const std::string bytes(result.data.begin(), result.data.end());
        EXPECT_EQ(Sha256::Hex(Sha256::Of(bytes)), pin.digest)
            << "cell size " << pin.cellSize << ": the bake changed; raise NavMeshBaker::kVersion (now "
            << NavMeshBaker::kVersion << ") and pin the new digest";
    }
}

TEST(NavMeshBake, ObstaclesAndTheirClearanceAreNotWalkable) {
    World world;
    Ground(world, 30.0f);
    Obstacle(world, {0, 0, 0}, {4, 3, 4});
    Navigation& nav = world.system<Navigation>();
    ASSERT_TRUE(nav.Bake());
    // Inside the footprint, on the floor under it and on its closed top, there is no mesh.
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1.0f).has_value());
    // The floor's mesh is 3 m below and starts 2.4 m to the side, out of reach, so a hit here
    // could come from the obstacle's top alone.
    EXPECT_FALSE(nav.SamplePosition({0, 3, 0}, 1.0f).has_value());
    // The agent radius (0.4 m) is kept clear of the walls: the mesh starts past it.
    auto nearWall = nav.SamplePosition({2.1f, 0, 0}, 1.0f);
    ASSERT_TRUE(nearWall.has_value());
    // The wall's face is at x = 2 and the radius moves the mesh to about 2.4; the limit of 2.3
    // leaves room for rounding to cells.
    EXPECT_GE(nearWall->x, 2.3f);
    // The short reach shows that there is mesh right here, not just somewhere nearby.
    EXPECT_TRUE(nav.SamplePosition({4, 0, 0}, 0.2f).has_value());
}

TEST(NavMeshBake, TallObstacleIsSolidEvenWhereAnAgentWouldFitInside) {
    World world;
    Ground(world, 30.0f);
    // 10 m wide and 6 m tall: an agent would fit inside if the box were hollow.
    Obstacle(world, {0, 0, 0}, {10, 6, 10}, 0, /*walkable=*/true);
    Navigation& nav = world.system<Navigation>();
    ASSERT_TRUE(nav.Bake());
    // The nearest floor mesh is more than 5 m away and the top nearly 6 m up, so a hit would mean
    // floor inside the box.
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
    // The tolerance is the same 5 cm as for a level at height 0: a large offset must not cost
    // accuracy.
    auto hit = nav.SamplePosition({10, 576.0f, 3}, 0.5f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->y, 576.0f, 0.05f);
}

TEST(NavMeshBake, DisabledSourcesAndInactiveObjectsAreLeftOut) {
    World world;
    Ground(world, 30.0f);
    GameObject* wall = Obstacle(world, {0, 0, 0}, {4, 3, 4});
    GameObject* hidden = Obstacle(world, {8, 0, 8}, {4, 3, 4});
    // Two separate ways out of the bake: this one switches off the source component, the next the
    // whole object. Both have to be done before Bake reads the sources.
    wall->GetComponent<NavMeshSource>()->SetEnabled(false);
    hidden->SetActive(false);
    Navigation& nav = world.system<Navigation>();
    ASSERT_TRUE(nav.Bake());
    // Had the box been baked, the nearest mesh would be about 2.4 m away, far beyond this reach.
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 0.5f).has_value());
    EXPECT_TRUE(nav.SamplePosition({8, 0, 8}, 0.5f).has_value());
}

TEST(NavMeshBake, NothingToBakeSaysWhatToAdd) {
    LogCapture capture;
    World world;
    Navigation& nav = world.system<Navigation>();
    // A bake without sources reports failure and leaves no mesh, so callers can tell it from an
    // empty but valid level.
    EXPECT_FALSE(nav.Bake());
    EXPECT_FALSE(nav.hasNavMesh());
    EXPECT_TRUE(capture.Contains(
        "Navigation: nothing to bake; add NavMeshSource boxes to the ground and obstacles, then call Bake()."));
}

// Notes at Awake whether the world already has a navigation mesh.
struct MeshProbe : Component {
    // Set by the scene builder once AddComponent has returned. Awake writes through it unchecked,
    // so the probe belongs in a scene, where Awake waits until the builder is done.
    bool* meshAtAwake = nullptr;
    void Awake() override { *meshAtAwake = world().system<Navigation>().hasNavMesh(); }
};

TEST(NavMeshBake, SceneLoadBakesBeforeAwake) {
    World world;
    // Called for its effect, so that Navigation is there before the scene loads.
    world.system<Navigation>();
    bool meshAtAwake = false;
    world.RegisterScene("Game", [&](World& w) {
        // The probe is created before the level. If it sees a mesh in Awake, the bake must have
        // come after the whole builder and before the first Awake.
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
    // No scene load, no Bake call and no step: creating the agent is enough to bake the level and
    // put it on the mesh.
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
    // The first level had mesh at this very point, so finding none shows that the old mesh was
    // replaced and not added to.
    EXPECT_FALSE(world.system<Navigation>().SamplePosition({0, 0, 0}, 0.5f).has_value());
}

// A bake is kept only for exactly the sources and settings it came from.
TEST(NavMeshBake, AKeptBakeIsReusedOnlyForTheSameSourcesAndSettings) {
    // A 30 m floor with its top at y = 0 and a block of 4 x 3 x 4 m standing on it. The cases
    // below rely on this order: 0 is the ground, 1 the obstacle.
    const std::vector<NavBox> level = {
        {{0, -0.5f, 0}, Quaternion::identity(), {15, 0.5f, 15}, true},
        {{0, 1.5f, 0}, Quaternion::identity(), {2, 1.5f, 2}, false},
    };
    const NavMeshBakeSettings settings;
    struct Case {
        const char* change;
        // A plain function pointer, so the lambdas in the table may not capture anything.
        void (*apply)(std::vector<NavBox>&, NavMeshBakeSettings&);
        bool bakesAgain;
    };
    // Minus zero equals zero when compared as floats, yet it counts as a change here, so the
    // comparison has to look at the bits. Adding a second copy of a box counts too, although it
    // covers no new space.
    const Case cases[] = {
        {"nothing", [](std::vector<NavBox>&, NavMeshBakeSettings&) {}, false},
        {"obstacle moved a millimetre", [](std::vector<NavBox>& b, NavMeshBakeSettings&) { b[1].center.x += 0.001f; },
         true},
        {"obstacle turned", [](std::vector<NavBox>& b, NavMeshBakeSettings&) { b[1].rotation = Quaternion::Euler(0, 30, 0); },
         true},
        {"obstacle made walkable", [](std::vector<NavBox>& b, NavMeshBakeSettings&) { b[1].walkable = true; }, true},
        {"obstacle grown", [](std::vector<NavBox>& b, NavMeshBakeSettings&) { b[1].halfExtents.z = 3; }, true},
        {"obstacle removed", [](std::vector<NavBox>& b, NavMeshBakeSettings&) { b.pop_back(); }, true},
        {"box added", [](std::vector<NavBox>& b, NavMeshBakeSettings&) { b.push_back(b[1]); }, true},
        {"ground at -0 instead of 0", [](std::vector<NavBox>& b, NavMeshBakeSettings&) { b[0].center.x = -0.0f; }, true},
        {"wider agent", [](std::vector<NavBox>&, NavMeshBakeSettings& s) { s.agentRadius = 0.5f; }, true},
        {"finer cells", [](std::vector<NavBox>&, NavMeshBakeSettings& s) { s.cellHeight = 0.05f; }, true},
    };
    for (const Case& c : cases) {
        // A new cache for each case, so the count starts at 0: one bake if the second call reuses
        // the first, two if not.
        NavMeshBakeCache cache;
        const std::vector<unsigned char> first = cache.Bake(level, settings).data;
        ASSERT_FALSE(first.empty());
        std::vector<NavBox> boxes = level;
        NavMeshBakeSettings changed = settings;
        c.apply(boxes, changed);
        const NavMeshBaker::Result& again = cache.Bake(boxes, changed);
        EXPECT_EQ(cache.bakesRun(), c.bakesAgain ? 2 : 1) << c.change;
        // Checked against a direct bake, so a wrongly reused mesh fails even if the count happens
        // to be right.
        EXPECT_EQ(again.data, NavMeshBaker::Bake(boxes, changed).data) << c.change;
    }
}

TEST(NavMeshBake, AFailedBakeIsTriedAgain) {
    // 10,000 m at 0.1 m a cell is 100,000 cells along each side, more than a bake can take, so it
    // ends with an error.
    const std::vector<NavBox> huge = {{{0, -0.5f, 0}, Quaternion::identity(), {5000, 0.5f, 5000}, true}};
    NavMeshBakeSettings settings;
    settings.cellSize = 0.1f;
    NavMeshBakeCache cache;
    EXPECT_FALSE(cache.Bake(huge, settings).error.empty());
    EXPECT_FALSE(cache.Bake(huge, settings).error.empty());
    // Failed attempts count as well, and a failure is not kept as if it were a result.
    EXPECT_EQ(cache.bakesRun(), 2);
}

// Every night reloads the same scene: a level whose obstacle moved in between gets a mesh
// with the obstacle where it now stands, and an unchanged reload keeps the same mesh.
TEST(NavMeshBake, ReloadingALevelBakesWhatItHoldsNow) {
    World world;
    float obstacleX = 0;
    // Captures by reference, so each load places the obstacle by the value obstacleX has at that
    // time.
    world.RegisterScene("Game", [&](World& w) {
        Ground(w, 30.0f);
        Obstacle(w, {obstacleX, 0, 0}, {4, 3, 4});
    });
    // Taken once and used across all the loads: the Navigation system outlives the scenes.
    Navigation& nav = world.system<Navigation>();
    world.LoadScene("Game");
    const int polygons = nav.polygonCount();
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 0.5f).has_value());
    world.LoadScene("Game");
    EXPECT_EQ(nav.polygonCount(), polygons);
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 0.5f).has_value());
    EXPECT_TRUE(nav.SamplePosition({8, 0, 0}, 0.5f).has_value());

    obstacleX = 8;
    world.LoadScene("Game");
    // Both points have swapped roles, so neither the kept bake nor the previous mesh can pass for
    // the new one.
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 0.5f).has_value());
    EXPECT_FALSE(nav.SamplePosition({8, 0, 0}, 0.5f).has_value());
}
