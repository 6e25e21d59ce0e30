/*
 * Drives NavMeshAgents through small levels and checks where they end up, how they speed up and
 * brake, and when they join or leave the crowd. A test builds a World from sources, adds an agent,
 * gives orders through its methods or fields, steps simulated time and then reads back its
 * transform, velocity and path state. An agent's arrival can itself bake the mesh, so ground and
 * obstacles are mostly created before agents. Orders such as SetDestination answer at once, while
 * movement shows up after Step or Advance. Time allowances and tolerances follow from the default
 * speed of 3.5 m/s, the acceleration of 8 m/s^2 and the radius of 0.4 m.
 */
#include "NavTestLevel.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/nav/NavBox.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BodyOwner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace navtest;

namespace {
// One simulated frame in seconds. Loops count frames with it, so 600 steps are 10 s, and limits on
// movement per frame are a speed times this value.
constexpr float kFrame = 1.0f / 60.0f;

// Reads the transform, not the agent, so the tests check what was really written to the object.
Vector3 PositionOf(const NavMeshAgent* a) { return a->transform()->position(); }

// Horizontal distance from p to the footprint of an upright box.
float DistanceToFootprint(const NavBox& box, const Vector3& p) {
    // Working in the box's own space lets a turned box be treated as an upright rectangle. An axis
    // on which the point lies within the half extent counts as 0, so a point inside the footprint
    // gives 0. With half extents 5 and 0.5, local (6, 1.5) gives dx 1 and dz 1, a distance of
    // 1.41.
    const Vector3 local = box.ToLocal(p);
    const float dx = std::max(std::fabs(local.x) - box.halfExtents.x, 0.0f);
    const float dz = std::max(std::fabs(local.z) - box.halfExtents.z, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

// An open 30 x 30 floor with one agent at `start`.
struct OpenFloor {
    World world;
    // Points at a component in the world above, so it must not be used after the level is gone.
    NavMeshAgent* agent;
    explicit OpenFloor(const Vector3& start = {-10, 0, 0}) {
        // The floor has to come first: the agent's arrival bakes a mesh from the sources present
        // at that moment, and only then can it stand on one straight away.
        Ground(world, 30.0f);
        agent = Agent(world, start);
    }
};
}  // namespace

TEST(NavMeshAgent, WalksAroundAnObstacleToItsDestination) {
    World world;
    Ground(world, 30.0f);
    GameObject* wall = Obstacle(world, {0, 0, 0}, {10, 2, 1});
    const NavBox wallBox = wall->GetComponent<NavMeshSource>()->WorldBox();
    NavMeshAgent* agent = Agent(world, {0, 0, -5});
    const Vector3 goal{0, 0, 5};
    ASSERT_TRUE(agent->SetDestination(goal));
    // Straight through the wall would be 10 m. Round an end the path passes x = 5.4, half the
    // wall's width plus the radius, which makes about 15 m, so 12 tells the two apart.
    EXPECT_GT(agent->remainingDistance(), 12.0f);  // around the wall, not through it

    float widest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        world.Step(kFrame);
        const Vector3 p = PositionOf(agent);
        // Checked after every step, so clipping a corner for a single frame fails too. The limit
        // leaves 5 cm of slack below the 0.4 m radius.
        ASSERT_GE(DistanceToFootprint(wallBox, p), 0.35f) << "closer to the wall than its radius at " << p;
        widest = std::max(widest, std::fabs(p.x));
    }
    // The wall ends at x = 5 on both sides, so the agent must have been beyond one of its ends.
    EXPECT_GT(widest, 5.0f);
    EXPECT_LT(FlatDistance(PositionOf(agent), goal), 0.2f);
    // Arriving does not clear the path. Callers have to judge arrival by the remaining distance,
    // not by hasPath turning false.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(agent->remainingDistance(), 0.2f);
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);
}

TEST(NavMeshAgent, AgentOffTheMeshReportsItAndNeverMoves) {
    // Far to the side, 10 m above, 5 m below, and 3 m past the floor's edge at x = 15: the last
    // one shows that a near miss is not snapped onto the mesh.
    const Vector3 offMesh[] = {{100, 0, 100}, {0, 10, 0}, {0, -5, 0}, {18, 0, 0}};
    for (const Vector3& start : offMesh) {
        // Made anew for each start, and before the level, so every case has to produce the message
        // itself.
        LogCapture capture;
        OpenFloor level(start);
        EXPECT_FALSE(level.agent->isOnNavMesh()) << start;
        EXPECT_FALSE(level.agent->SetDestination({0, 0, 0})) << start;
        EXPECT_FALSE(level.agent->hasPath());
        level.world.Advance(1.0f);
        // Compared exactly, since an agent off the mesh must not have its transform written at
        // all, not even with a rounded copy of the same position.
        EXPECT_EQ(PositionOf(level.agent), start);
        EXPECT_EQ(level.agent->velocity(), Vector3::zero());
        EXPECT_TRUE(
            capture.Contains("NavMeshAgent on 'Agent': SetDestination needs the agent on the navigation "
                             "mesh; move it within reach of the mesh or call Warp."));
    }
}

TEST(NavMeshAgent, WarpPutsAnAgentOnTheMesh) {
    OpenFloor level({100, 0, 100});
    ASSERT_FALSE(level.agent->isOnNavMesh());
    // A refused Warp changes nothing: the agent stays at its old place instead of going to the
    // nearest edge.
    EXPECT_FALSE(level.agent->Warp({200, 0, 0}));
    EXPECT_EQ(PositionOf(level.agent), Vector3(100, 0, 100));
    // The target hangs 0.5 m above the floor; Warp accepts it and the agent is put down at floor
    // height, as the check on y shows.
    ASSERT_TRUE(level.agent->Warp({3, 0.5f, 4}));
    EXPECT_TRUE(level.agent->isOnNavMesh());
    EXPECT_LT(FlatDistance(PositionOf(level.agent), {3, 0, 4}), 0.01f);
    EXPECT_NEAR(PositionOf(level.agent).y, 0.0f, 0.05f);
    ASSERT_TRUE(level.agent->SetDestination({3, 0, -4}));
    level.world.Advance(4.0f);
    EXPECT_LT(FlatDistance(PositionOf(level.agent), {3, 0, -4}), 0.2f);
}

TEST(NavMeshAgent, PlacedByMovingItsTransformOntoTheMesh) {
    OpenFloor level({100, 0, 100});
    level.agent->transform()->SetPosition({2, 0, 2});
    // Nothing but the transform was changed, so this step has to notice the new place and join the
    // agent to the mesh there.
    level.world.Step(kFrame);
    EXPECT_TRUE(level.agent->isOnNavMesh());
    EXPECT_LT(FlatDistance(PositionOf(level.agent), {2, 0, 2}), 0.01f);
}

TEST(NavMeshAgent, IsStoppedHaltsItAndClearingItResumesThePath) {
    OpenFloor level;
    NavMeshAgent* agent = level.agent;
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    // At 8 m/s^2 full speed is reached after 0.44 s, so after a second the agent is cruising at
    // 3.5 m/s.
    level.world.Advance(1.0f);
    EXPECT_GT(agent->velocity().magnitude(), 3.0f);

    agent->isStopped = true;
    level.world.Advance(1.0f);  // brakes at 8 m/s^2
    // Taken after the braking second. Stopping from 3.5 m/s needs 0.44 s, so by now the agent must
    // be at rest and any later drift is an error.
    const Vector3 held = PositionOf(agent);
    level.world.Advance(1.0f);
    EXPECT_LT(Vector3::Distance(PositionOf(agent), held), 1e-3f);
    EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
    EXPECT_TRUE(agent->hasPath());
    // The path is kept while stopped. Of the 20 m, about 2.7 m were walked before the stop and 0.8
    // m while braking, which leaves roughly 16.5 m.
    EXPECT_GT(agent->remainingDistance(), 10.0f);

    agent->isStopped = false;
    // Clearing the flag is enough, with no new SetDestination. The 16.5 m left take about 5 s,
    // speeding up included.
    level.world.Advance(6.0f);
    EXPECT_LT(FlatDistance(PositionOf(agent), {10, 0, 0}), 0.2f);
}

TEST(NavMeshAgent, ResetPathClearsThePathAndTheAgentComesToRest) {
    OpenFloor level;
    NavMeshAgent* agent = level.agent;
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    level.world.Advance(1.0f);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    // Without a path the remaining distance reads 0, the same as on arrival, so a caller that
    // needs to know which it is must ask hasPath as well.
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    // Dropping the path does not stop the agent dead; this second gives it time to brake before
    // its resting place is noted.
    level.world.Advance(1.0f);
    const Vector3 rest = PositionOf(agent);
    level.world.Advance(1.0f);
    EXPECT_LT(Vector3::Distance(PositionOf(agent), rest), 1e-3f);
    EXPECT_LT(rest.x, 0.0f);  // well short of the old destination
    EXPECT_FALSE(agent->hasPath());
}

TEST(NavMeshAgent, ZeroVelocityStopsItAtOnce) {
    OpenFloor level;
    NavMeshAgent* agent = level.agent;
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    level.world.Advance(1.0f);
    ASSERT_GT(agent->velocity().magnitude(), 3.0f);
    // As a zombie does when it starts an attack: stop, clear the path, zero the velocity.
    agent->isStopped = true;
    agent->ResetPath();
    agent->SetVelocity(Vector3::zero());
    // Read before any step: SetVelocity takes effect at once and does not wait for the next frame.
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    const Vector3 before = PositionOf(agent);
    // Half a second of frames. With the path gone and the agent stopped, nothing may speed it up
    // again, and no braking distance is left to cover.
    for (int i = 0; i < 30; ++i) level.world.Step(kFrame);
    EXPECT_LT(Vector3::Distance(PositionOf(agent), before), 1e-4f);
}

TEST(NavMeshAgent, ZeroVelocityAloneRestartsFromRest) {
    OpenFloor level;
    NavMeshAgent* agent = level.agent;
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    level.world.Advance(1.0f);
    agent->SetVelocity(Vector3::zero());
    const Vector3 before = PositionOf(agent);
    // From rest one frame may cover 8 / 3600 = 0.0022 m, while a frame at full speed would cover
    // 0.058 m. The path is still there, so the agent sets off again by itself.
    level.world.Step(kFrame);
    // One frame of acceleration from rest, not a frame at full speed.
    EXPECT_LE(Vector3::Distance(PositionOf(agent), before), agent->acceleration * kFrame * kFrame + 1e-4f);
    level.world.Advance(1.0f);
    EXPECT_GT(agent->velocity().magnitude(), 3.0f);
}

TEST(NavMeshAgent, DisabledAgentLeavesItsTransformAlone) {
    OpenFloor level;
    NavMeshAgent* agent = level.agent;
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    level.world.Advance(1.0f);
    agent->SetEnabled(false);
    // Position and facing are noted after disabling, then compared exactly: a disabled agent's
    // transform belongs to whoever else moves it.
    const Vector3 held = PositionOf(agent);
    const Quaternion facing = agent->transform()->rotation();
    level.world.Advance(2.0f);
    EXPECT_EQ(PositionOf(agent), held);
    EXPECT_EQ(agent->transform()->rotation(), facing);
    // It still stands over the mesh, but being on the mesh means being in the crowd, which a
    // disabled agent has left.
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(level.world.system<Navigation>().agentCount(), 0);

    // Enabled again it joins where it stands, without its old path.
    agent->SetEnabled(true);
    // Joining happens inside SetEnabled, without a step in between.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    level.world.Advance(6.0f);
    EXPECT_LT(FlatDistance(PositionOf(agent), {10, 0, 0}), 0.2f);
}

TEST(NavMeshAgent, InactiveObjectLeavesTheCrowd) {
    OpenFloor level;
    ASSERT_TRUE(level.agent->SetDestination({10, 0, 0}));
    level.world.Advance(0.5f);
    // Deactivating the object must work like disabling the component: the agent leaves the crowd
    // and its transform is left alone.
    level.agent->gameObject()->SetActive(false);
    const Vector3 held = PositionOf(level.agent);
    level.world.Advance(1.0f);
    EXPECT_EQ(PositionOf(level.agent), held);
    EXPECT_EQ(level.world.system<Navigation>().agentCount(), 0);
}

TEST(NavMeshAgent, DisabledAgentCannotTakeADestination) {
    LogCapture capture;
    OpenFloor level;
    level.agent->SetEnabled(false);
    // The floor is there and the agent stands on it, so being disabled is the sole reason for the
    // refusal, and it has a message of its own, apart from the one for an agent off the mesh.
    EXPECT_FALSE(level.agent->SetDestination({10, 0, 0}));
    EXPECT_TRUE(
        capture.Contains("NavMeshAgent on 'Agent': SetDestination needs an enabled agent on an active "
                         "object; enable it first."));
}

TEST(NavMeshAgent, SpeedChangedAtRunTimeAppliesOnTheNextStep) {
    // A run of 28 m keeps the agent far from its goal for the whole test, so no braking for
    // arrival mixes with the change of speed.
    OpenFloor level({-14, 0, 0});
    NavMeshAgent* agent = level.agent;
    ASSERT_TRUE(agent->SetDestination({14, 0, 0}));
    level.world.Advance(1.5f);
    EXPECT_NEAR(agent->velocity().magnitude(), 3.5f, 0.05f);
    agent->speed = 1.0f;
    // One frame of braking takes 8 / 60 = 0.13 m/s off, so 3.5 falls to about 3.37, just under the
    // limit of 3.4.
    level.world.Step(kFrame);
    EXPECT_LT(agent->velocity().magnitude(), 3.5f - 0.1f);
    // Slowing from 3.5 to 1 m/s takes about 0.31 s, so after this second the new speed is steady
    // and one frame should cover 1/60 m.
    level.world.Advance(1.0f);
    const Vector3 before = PositionOf(agent);
    level.world.Step(kFrame);
    EXPECT_NEAR(Vector3::Distance(PositionOf(agent), before), 1.0f * kFrame, 0.002f);
}

TEST(NavMeshAgent, StopsAtItsStoppingDistance) {
    OpenFloor level;
    NavMeshAgent* agent = level.agent;
    agent->stoppingDistance = 2.0f;
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    level.world.Advance(8.0f);
    // The agent must halt 2 m short of the goal. Both bounds matter: the lower catches walking on
    // to the goal, the upper catches stopping too early.
    const float gap = FlatDistance(PositionOf(agent), {5, 0, 0});
    EXPECT_GE(gap, 1.8f);
    EXPECT_LE(gap, 2.1f);
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LE(agent->remainingDistance(), 2.1f);
}

// A hunter asks for its destination again every frame; it must still brake in time and stop
// at its stopping distance, round a corner as on a straight line.
TEST(NavMeshAgent, DestinationRenewedEveryFrameStillStopsAtTheStoppingDistance) {
    // The same checks run on a clear line and with a wall across it, where the braking distance
    // has to be measured along a bent path.
    for (const bool aroundWall : {false, true}) {
        World world;
        Ground(world, 30.0f);
        if (aroundWall) Obstacle(world, {0, 0, 0}, {1, 2, 10});
        NavMeshAgent* agent = Agent(world, {-6, 0, 0});
        agent->stoppingDistance = 2.0f;
        // From 6 m/s braking takes 6 * 6 / (2 * 8) = 2.25 m, more than the stopping distance, so
        // an agent that started braking just 2 m before the goal would overrun.
        agent->speed = 6.0f;
        const Vector3 goal{5, 0, 0};
        for (int frame = 0; frame < 8 * 60; ++frame) {
            ASSERT_TRUE(agent->SetDestination(goal));
            world.Step(kFrame);
        }
        EXPECT_LT(agent->velocity().magnitude(), 0.01f) << aroundWall;
        // The straight gap can't exceed the length of the path, so this upper bound holds in both
        // cases. The lower bound is left to the remaining distance.
        EXPECT_LE(FlatDistance(PositionOf(agent), goal), 2.1f) << aroundWall;
        // Measured along the path, which bends round the wall.
        ASSERT_TRUE(agent->SetDestination(goal));
        EXPECT_GE(agent->remainingDistance(), 1.7f) << aroundWall;
        EXPECT_LE(agent->remainingDistance(), 2.1f) << aroundWall;
    }
}

// A target nudged every frame within the polygon it stands over moves only the end of the
// planned path: the agent still goes round the wall, as a fleeing zombie's renewed target does.
TEST(NavMeshAgent, DestinationNudgedEveryFrameKeepsItsPathRoundAWall) {
    World world;
    Ground(world, 30.0f);
    GameObject* wall = Obstacle(world, {0, 0, 0}, {10, 2, 1});
    const NavBox wallBox = wall->GetComponent<NavMeshSource>()->WorldBox();
    NavMeshAgent* agent = Agent(world, {0, 0, -5});
    // Declared outside the loop because the final checks compare against the last nudged goal.
    Vector3 goal;
    for (int frame = 0; frame < 600; ++frame) {
        // The goal circles (0, 0, 5) at a radius of 5 cm, moving about 5 mm a frame, so no two
        // successive requests are the same.
        goal = {0.05f * std::sin(0.1f * frame), 0, 5 + 0.05f * std::cos(0.1f * frame)};
        ASSERT_TRUE(agent->SetDestination(goal));
        // Limited to the first second: the agent has then covered about 2.7 m of some 15 m, and
        // later the remaining distance rightly drops below 12.
        if (frame < 60) {
            ASSERT_GT(agent->remainingDistance(), 12.0f) << "round the wall, not through it, at " << frame;
        }
        world.Step(kFrame);
        ASSERT_GE(DistanceToFootprint(wallBox, PositionOf(agent)), 0.35f) << "at " << PositionOf(agent);
    }
    EXPECT_LT(FlatDistance(PositionOf(agent), goal), 0.2f);
    EXPECT_LT(FlatDistance(agent->destination(), goal), 0.01f);
}

TEST(NavMeshAgent, FacesItsDirectionOfTravelAtItsTurnRate) {
    OpenFloor level;
    NavMeshAgent* agent = level.agent;  // faces +z
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    level.world.Step(kFrame);
    level.world.Step(kFrame);
    // The agent starts at identity and has to turn 90 degrees, so the angle from identity is what
    // it has turned so far. Two steps allow at most two frames of its turn rate.
    const float firstTurn = Quaternion::Angle(Quaternion::identity(), agent->transform()->rotation());
    EXPECT_GT(firstTurn, 0.0f);
    EXPECT_LE(firstTurn, 2.0f * agent->angularSpeed * kFrame + 0.01f);
    level.world.Advance(2.0f);
    // A dot product above 0.99 means facing within about 8 degrees of +x.
    EXPECT_GT(Vector3::Dot(agent->transform()->forward(), Vector3::right()), 0.99f);
}

TEST(NavMeshAgent, UpdateRotationOffLeavesTheFacingToItsOwner) {
    OpenFloor level;
    level.agent->updateRotation = false;
    ASSERT_TRUE(level.agent->SetDestination({10, 0, 0}));
    level.world.Advance(1.0f);
    // Exact equality: with updateRotation off the walk must not write the rotation, even though
    // the agent travels sideways to its facing.
    EXPECT_EQ(level.agent->transform()->rotation(), Quaternion::identity());
}

TEST(NavMeshAgent, TransformMovedFromOutsideMovesTheAgentThere) {
    OpenFloor level({0, 0, 0});
    NavMeshAgent* agent = level.agent;
    level.world.Step(kFrame);
    // A knockback pushes the body; the crowd carries on from where it was pushed.
    agent->transform()->SetPosition({1.5f, 0, 0.5f});
    // The step must take over the transform's new position instead of writing the old one back
    // over it.
    level.world.Step(kFrame);
    EXPECT_LT(FlatDistance(PositionOf(agent), {1.5f, 0, 0.5f}), 0.01f);

    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    level.world.Advance(0.5f);
    agent->transform()->SetPosition({0, 0, 5});
    level.world.Step(kFrame);
    // A wider tolerance than above, because the agent now has a path and may walk up to 3.5 / 60 =
    // 0.058 m within this same step.
    EXPECT_LT(FlatDistance(PositionOf(agent), {0, 0, 5}), 0.1f);
    // Being pushed does not cost it its destination; it goes on to (8, 0, 0) from the new place,
    // about 9.4 m away.
    EXPECT_TRUE(agent->hasPath());
    level.world.Advance(5.0f);
    EXPECT_LT(FlatDistance(PositionOf(agent), {8, 0, 0}), 0.2f);
}

TEST(NavMeshAgent, DestinationBeyondTheMeshLeadsToItsEdge) {
    OpenFloor level({0, 0, 0});
    NavMeshAgent* agent = level.agent;
    // Fleeing: 50 m beyond itself, well past the 15 m half-width of the floor.
    ASSERT_TRUE(agent->SetDestination({50, 0, 0}));
    // The floor ends at 15 and the mesh a radius before it, near 14.6. destination() gives this
    // reachable point, not the one asked for.
    EXPECT_GT(agent->destination().x, 14.0f);
    EXPECT_LT(agent->destination().x, 15.0f);
    level.world.Advance(6.0f);
    EXPECT_GT(PositionOf(agent).x, 14.0f);
}

// Walls standing well outside the floor widen the level's bounds but not its walkable part:
// a target past them still leads to the floor's edge, whichever way it lies.
TEST(NavMeshAgent, DestinationBeyondOuterWallsLeadsToTheFloorsEdge) {
    World world;
    Ground(world, 30.0f);
    Obstacle(world, {40, 0, 0}, {1, 3, 90});
    Obstacle(world, {-40, 0, 0}, {1, 3, 90});
    NavMeshAgent* agent = Agent(world, {0, 0, 0});
    const Vector3 targets[] = {{100, 0, 0}, {-100, 0, 20}, {0, 0, -100}, {90, 0, 90}};
    for (const Vector3& target : targets) {
        ASSERT_TRUE(agent->SetDestination(target));
        const Vector3 d = agent->destination();
        // On a square floor a point on the edge has its larger coordinate near 14.6, whichever
        // side it is on, so one check serves all four targets.
        EXPECT_GT(std::max(std::fabs(d.x), std::fabs(d.z)), 14.0f) << target.x << " " << target.z;
        EXPECT_LT(std::max(std::fabs(d.x), std::fabs(d.z)), 15.0f) << target.x << " " << target.z;
        // A positive dot product puts the point on the target's side of the start and rules out
        // the opposite edge.
        EXPECT_GT(d.x * target.x + d.z * target.z, 0.0f) << "on the side it lies";
    }
}

TEST(NavMeshAgent, UnreachableDestinationLeadsToTheClosestReachablePoint) {
    World world;
    Ground(world, 30.0f);
    GameObject* island = Ground(world, 10.0f);
    // The island now spans x = 35 to 45, with a gap of 20 m to the main floor. It has to be moved
    // before the agent is created, since that arrival bakes the mesh.
    island->transform()->SetPosition({40, -0.5f, 0});
    NavMeshAgent* agent = Agent(world, {0, 0, 0});
    ASSERT_TRUE(agent->SetDestination({40, 0, 0}));
    // The target lies on mesh, but no walkable way leads there, so the destination becomes a point
    // on the agent's own floor.
    EXPECT_LT(agent->destination().x, 15.0f);
    world.Advance(6.0f);
    EXPECT_GT(PositionOf(agent).x, 14.0f);
    EXPECT_LT(PositionOf(agent).x, 15.0f);
    EXPECT_TRUE(agent->hasPath());
}

TEST(NavMeshAgent, CopyMadeByInstantiateWalksOnItsOwn) {
    OpenFloor level({-10, 0, 0});
    level.agent->speed = 2.0f;
    ASSERT_TRUE(level.agent->SetDestination({10, 0, 0}));
    GameObject* copy = level.world.Instantiate(level.agent->gameObject(), {-10, 0, 5}, Quaternion::identity());
    auto* twin = copy->GetComponent<NavMeshAgent>();
    EXPECT_EQ(twin->speed, 2.0f);
    EXPECT_TRUE(twin->isOnNavMesh());
    // Settings such as speed are copied but the path is not: the copy joins the crowd where it was
    // placed, with no destination.
    EXPECT_FALSE(twin->hasPath());
    ASSERT_TRUE(twin->SetDestination({-10, 0, 10}));
    level.world.Advance(4.0f);
    EXPECT_LT(FlatDistance(PositionOf(twin), {-10, 0, 10}), 0.2f);
    // At 2 m/s the original covers nearly 8 m in 4 s and reaches about x = -2.2, so giving the
    // copy orders has not disturbed it.
    EXPECT_GT(PositionOf(level.agent).x, -3.0f);
    EXPECT_EQ(level.world.system<Navigation>().agentCount(), 2);
}

TEST(NavMeshAgent, AgentsWaitingForAMeshJoinWhenItIsBaked) {
    LogCapture capture;
    World world;
    NavMeshAgent* early = Agent(world, {1, 0, 1});
    EXPECT_FALSE(early->isOnNavMesh());
    Ground(world, 30.0f);
    ASSERT_TRUE(world.system<Navigation>().Bake());
    // Bake itself takes in the agents that were waiting; no step is needed before they can be sent
    // off.
    EXPECT_TRUE(early->isOnNavMesh());
    ASSERT_TRUE(early->SetDestination({5, 0, 1}));
    world.Advance(3.0f);
    EXPECT_LT(FlatDistance(PositionOf(early), {5, 0, 1}), 0.2f);
}

TEST(NavMeshAgent, LevelBuiltAfterTheFirstAgentIsBakedWhenNextNeeded) {
    World world;
    NavMeshAgent* early = Agent(world, {1, 0, 1});
    Ground(world, 30.0f);
    // Adding ground after the agent does not bake by itself; the next step does.
    EXPECT_FALSE(world.system<Navigation>().hasNavMesh());
    world.Step(kFrame);
    EXPECT_TRUE(early->isOnNavMesh());
}

TEST(NavMeshAgent, RebakeKeepsAgentsOnTheirWay) {
    OpenFloor level;
    ASSERT_TRUE(level.agent->SetDestination({10, 0, 0}));
    level.world.Advance(1.0f);
    ASSERT_TRUE(level.world.system<Navigation>().Bake());
    // Checked straight after the bake: the agent has to be carried over to the new mesh with its
    // destination intact.
    EXPECT_TRUE(level.agent->hasPath());
    level.world.Advance(6.0f);
    EXPECT_LT(FlatDistance(PositionOf(level.agent), {10, 0, 0}), 0.2f);
}

TEST(NavMeshAgent, CrowdGrowsPastItsCapacity) {
    World world;
    // Set before any agent joins, so the crowd starts out with room for fewer than the ten that
    // follow.
    world.system<Navigation>().crowdCapacity = 4;
    Ground(world, 30.0f);
    std::vector<NavMeshAgent*> agents;
    // Parallel lanes 2 m apart, z from -9 to 9, each 15 m long, so the agents need not give way to
    // each other and each should end exactly in its lane.
    for (int i = 0; i < 10; ++i) agents.push_back(Agent(world, {-10, 0, -9.0f + 2.0f * static_cast<float>(i)}));
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->isOnNavMesh());
        EXPECT_TRUE(a->SetDestination(PositionOf(a) + Vector3{15, 0, 0}));
    }
    world.Advance(6.0f);
    for (int i = 0; i < 10; ++i)
        EXPECT_LT(
            FlatDistance(PositionOf(agents[static_cast<size_t>(i)]), {5, 0, -9.0f + 2.0f * static_cast<float>(i)}),
            0.2f)
            << i;
}

TEST(NavMeshAgent, ZeroTimeScaleFreezesTheCrowd) {
    OpenFloor level;
    ASSERT_TRUE(level.agent->SetDestination({10, 0, 0}));
    level.world.Advance(0.5f);
    level.world.time().timeScale = 0;
    const Vector3 held = PositionOf(level.agent);
    // With a scale of 0 this second holds no simulated time, so even a walking agent may not move.
    level.world.Advance(1.0f);
    EXPECT_EQ(PositionOf(level.agent), held);
}

TEST(NavMeshAgent, ItsObjectIsTheBodyOfColliderChildren) {
    OpenFloor level;
    GameObject* body = level.agent->gameObject();
    GameObject* hitBox = level.world.CreateGameObject("HitBox", body->transform());
    // The child has no agent of its own, so the search has to go up to the parent that has one.
    // The loose object has no such parent and yields null.
    EXPECT_EQ(BodyOwner::Find(hitBox), body);
    EXPECT_EQ(BodyOwner::Find(level.world.CreateGameObject("Loose")), nullptr);
}

// Whether the agent's own arrival set off the bake or the mesh was there already, it walks a
// clear line without leaving it, and its first frame covers no more than one frame at full speed.
TEST(NavMeshAgent, WalksAClearLineStraightFromItsFirstFrame) {
    struct Case {
        bool bakedBefore;
        Vector3 start;
    };
    const Case cases[] = {
        {false, {10, 0, 0}}, {false, {10, 0, 5}}, {false, {10, 576, 0}},
        {true, {10, 0, 0}},  {true, {10, 0, 5}},  {true, {10, 576, 0}},
    };
    for (const Case& c : cases) {
        World world;
        Ground(world, 120.0f, c.start.y);
        // Without this bake the agent's own arrival below sets it off.
        if (c.bakedBefore) {
            ASSERT_TRUE(world.system<Navigation>().Bake());
        }
        NavMeshAgent* agent = Agent(world, c.start);
        const Vector3 goal = c.start + Vector3{30, 0, 0};
        ASSERT_TRUE(agent->SetDestination(goal)) << c.start;

        world.Step(kFrame);
        // At 3.5 m/s one frame covers 0.058 m. A larger jump would mean that joining the mesh had
        // displaced the agent.
        EXPECT_LE(Vector3::Distance(PositionOf(agent), c.start), agent->speed * kFrame + 1e-4f)
            << "baked before " << c.bakedBefore << " at " << c.start << ": first frame went to " << PositionOf(agent);
        // The goal lies straight along x, so any change in z is sideways drift. The first frame
        // counts too.
        float widest = std::fabs(PositionOf(agent).z - c.start.z);
        for (int frame = 0; frame < 600; ++frame) {
            world.Step(kFrame);
            widest = std::max(widest, std::fabs(PositionOf(agent).z - c.start.z));
        }
        EXPECT_LT(widest, 0.03f) << "baked before " << c.bakedBefore << " at " << c.start;
        EXPECT_LT(FlatDistance(PositionOf(agent), goal), 0.2f) << c.start;
    }
}

// An agent that joined and left again leaves nothing behind in the crowd to push others about.
TEST(NavMeshAgent, AgentThatLeftLeavesNothingInTheWay) {
    World world;
    Ground(world, 60.0f);
    NavMeshAgent* first = Agent(world, {0, 0, 0}, "First");  // its arrival bakes the mesh
    ASSERT_TRUE(first->isOnNavMesh());
    // Disabled without a step in between, right on the walker's line. If its place in the crowd
    // stayed taken, the walker would swerve at the origin.
    first->SetEnabled(false);
    NavMeshAgent* walker = Agent(world, {-10, 0, 0}, "Walker");
    ASSERT_TRUE(walker->SetDestination({10, 0, 0}));
    float widest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        world.Step(kFrame);
        widest = std::max(widest, std::fabs(PositionOf(walker).z));
    }
    EXPECT_LT(widest, 0.03f);
    EXPECT_LT(FlatDistance(PositionOf(walker), {10, 0, 0}), 0.2f);
}
