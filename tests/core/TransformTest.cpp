/*
 * Checks the transform tree: converting between local and world poses, re-parenting, lookup by
 * path, and the list of changed transforms a world hands out. The geometric tests build small
 * hierarchies and compare against numbers that can be worked out by hand, with a tolerance for
 * float rounding. The change tests mark some transforms as watched, move parts of the tree and
 * compare the exact list, order included. Each TakeChangedTransforms call empties that list, so
 * these tests drain it first to leave out what creation or re-parenting reported.
 */
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares axis by axis, so a failure names the axis that is off, and prints both whole vectors
// for context.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "actual " << actual << " expected " << expected;
}

// Two rotations agree when they turn the forward and up axes the same way.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    // Components are not compared directly, because a quaternion and its negation describe the
    // same rotation. Two perpendicular axes are enough, since they fix the third.
    ExpectNear(actual * Vector3::forward(), expected * Vector3::forward(), 1e-4f);
    ExpectNear(actual * Vector3::up(), expected * Vector3::up(), 1e-4f);
}

TEST(Transform, HelloWorldChildFollowsItsParent) {
    World world;
    Transform* parent = world.CreateGameObject("parent")->transform();
    Transform* child = world.CreateGameObject("child", parent)->transform();
    child->SetLocalPosition({0, 0, 1});
    parent->SetPosition({10, 0, 0});
    // Parent offset plus the unrotated local offset: (10,0,0) + (0,0,1).
    ExpectNear(child->position(), {10, 0, 1});
    // A yaw of 90 degrees turns the local offset (0,0,1) into (1,0,0), so the child swings round
    // to x = 11 without being touched itself.
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(child->position(), {11, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
}

TEST(Transform, DirectionsOfARotation) {
    World world;
    Transform* t = world.CreateGameObject("t")->transform();
    t->SetEulerAngles({0, 90, 0});
    ExpectNear(t->forward(), Vector3::right());
    ExpectNear(t->right(), Vector3::back());
    ExpectNear(t->up(), Vector3::up());
    t->SetEulerAngles({-90, 0, 0});  // pitched up: forward points to the sky
    ExpectNear(t->forward(), Vector3::up());
    ExpectNear(t->up(), Vector3::back());
    // The length of the given direction must not matter: forward comes back as a unit vector. Up
    // stays up, so facing back puts the right side on the left.
    t->SetForward({0, 0, -5});
    ExpectNear(t->forward(), Vector3::back());
    ExpectNear(t->right(), Vector3::left());
}

TEST(Transform, EulerAnglesRoundTrip) {
    // Angles have to come back as the same numbers, not just as an equal rotation. Values such as
    // 350 and 270 therefore require results counted from 0 up to 360 rather than negative ones.
    const Vector3 cases[] = {{30, 45, 0}, {0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {350, 10, 5}, {60, 180, 90}, {0, 359, 0}};
    World world;
    Transform* t = world.CreateGameObject("t")->transform();
    for (const Vector3& e : cases) {
        t->SetEulerAngles(e);
        ExpectNear(t->eulerAngles(), e, 1e-2f);
        // The object has no parent, so local and world angles must agree.
        t->SetLocalEulerAngles(e);
        ExpectNear(t->localEulerAngles(), e, 1e-2f);
    }
}

TEST(Transform, SetParentWithWorldPositionStaysKeepsTheWorldPose) {
    World world;
    Transform* parent = world.CreateGameObject("parent")->transform();
    parent->SetPosition({5, 1, -2});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = world.CreateGameObject("child")->transform();
    child->SetPosition({1, 2, 3});
    child->SetRotation(Quaternion::Euler(30, 45, 0));

    // With true the world pose is kept and the local values are recomputed. World scale 1 under a
    // parent scaled by 2 becomes local scale 0.5.
    child->SetParent(parent, true);
    EXPECT_EQ(child->parent(), parent);
    ExpectNear(child->position(), {1, 2, 3});
    ExpectSameRotation(child->rotation(), Quaternion::Euler(30, 45, 0));
    ExpectNear(child->lossyScale(), {1, 1, 1});
    ExpectNear(child->localScale(), {0.5f, 0.5f, 0.5f});

    // Detaching must undo the conversion: the world pose stays and the local scale returns to 1.
    child->SetParent(nullptr, true);
    EXPECT_EQ(child->parent(), nullptr);
    ExpectNear(child->position(), {1, 2, 3});
    ExpectSameRotation(child->rotation(), Quaternion::Euler(30, 45, 0));
    ExpectNear(child->localScale(), {1, 1, 1});
}

TEST(Transform, SetParentWithoutWorldPositionStaysKeepsTheLocalValues) {
    World world;
    Transform* parent = world.CreateGameObject("parent")->transform();
    parent->SetPosition({5, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    Transform* child = world.CreateGameObject("child")->transform();
    child->SetPosition({0, 0, 1});
    // With false the local values are kept and the child jumps. Its local (0,0,1) is turned to
    // (1,0,0) by the parent's yaw and added to (5,0,0), which gives x = 6.
    child->SetParent(parent, false);
    ExpectNear(child->localPosition(), {0, 0, 1});
    ExpectNear(child->position(), {6, 0, 0});
    ExpectNear(child->forward(), Vector3::right());
}

TEST(Transform, WorldAndLocalRoundTripUnderRotatedAndScaledParents) {
    World world;
    Transform* root = world.CreateGameObject("root")->transform();
    root->SetLocalPosition({3, -1, 2});
    root->SetLocalRotation(Quaternion::Euler(10, 40, -20));
    // Uneven scales combined with rotations on two levels skew the space below. The inverse must
    // undo each level in reverse order, which simple scales or unrotated parents would not reveal.
    root->SetLocalScale({2, 3, 0.5f});
    Transform* mid = world.CreateGameObject("mid", root)->transform();
    mid->SetLocalPosition({1, 2, 3});
    mid->SetLocalRotation(Quaternion::Euler(0, -75, 15));
    mid->SetLocalScale({1.5f, 1, 2});
    Transform* leaf = world.CreateGameObject("leaf", mid)->transform();

    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {-4, 2.5f, 7}, {100, -50, 3}};
    for (const Vector3& p : points) {
        // Both directions are tried, because each conversion has to undo the other. The tolerance
        // is wider than the default, as coordinates reach 100 and rounding grows with them.
        ExpectNear(mid->InverseTransformPoint(mid->TransformPoint(p)), p, 1e-3f);
        ExpectNear(mid->TransformPoint(mid->InverseTransformPoint(p)), p, 1e-3f);
        leaf->SetPosition(p);
        ExpectNear(leaf->position(), p, 1e-3f);
        leaf->SetLocalPosition(p);
        // A local position is a point in the parent's space, so taking the leaf's world position
        // back through mid must return p.
        ExpectNear(mid->InverseTransformPoint(leaf->position()), p, 1e-3f);
    }
    Quaternion want = Quaternion::Euler(30, 45, 0);
    // The world rotation asked for must be read back unchanged, although the scaled ancestors skew
    // the space around the leaf.
    leaf->SetRotation(want);
    ExpectSameRotation(leaf->rotation(), want);
    ExpectNear(leaf->eulerAngles(), {30, 45, 0}, 1e-2f);
}

TEST(Transform, RotatedChildOfANonUniformlyScaledParentScalesAlongTheParentsAxes) {
    World world;
    Transform* parent = world.CreateGameObject("parent")->transform();
    parent->SetLocalScale({2, 1, 1});  // stretched along its own x
    Transform* child = world.CreateGameObject("child", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // The child sits at x = 2 (its offset stretched). Its own +x runs along the parent's -z,
    // which is not stretched, so one unit along it is one world unit.
    ExpectNear(child->position(), {2, 0, 0});
    ExpectNear(child->TransformPoint({1, 0, 0}), {2, 0, -1});
    // Its own +z runs along the parent's +x, which is stretched twice.
    ExpectNear(child->TransformPoint({0, 0, 1}), {4, 0, 0});
    // Reverses the stretched case above: world x = 4 is 2 beyond the child, and the doubled axis
    // makes that 1 local unit.
    ExpectNear(child->InverseTransformPoint({4, 0, 0}), {0, 0, 1});
}

TEST(Transform, TranslateAndRotateInSelfAndWorldSpace) {
    World world;
    Transform* t = world.CreateGameObject("t")->transform();
    t->SetEulerAngles({0, 90, 0});
    // Without a space argument the move follows the object's own axes, and its forward points
    // along world +x here.
    t->Translate({0, 0, 2});  // along its own forward
    ExpectNear(t->position(), {2, 0, 0});
    // The same vector in world space ignores the rotation and adds 2 to z.
    t->Translate({0, 0, 2}, Space::World);
    ExpectNear(t->position(), {2, 0, 2});
    // Adds to the existing yaw of 90 degrees, giving 180, which faces back; the -180 about world
    // up then returns it to 0.
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), Vector3::back());
    t->Rotate(Vector3::up(), -180, Space::World);
    ExpectNear(t->forward(), Vector3::forward());
    // The object stands at (2,0,2), so the target lies straight along -z.
    t->LookAt({2, 0, -10});
    ExpectNear(t->forward(), Vector3::back());
}

TEST(Transform, FindByPath) {
    World world;
    Transform* root = world.CreateGameObject("Player")->transform();
    Transform* arm = world.CreateGameObject("Arm", root)->transform();
    Transform* hand = world.CreateGameObject("Hand", arm)->transform();
    Transform* gun = world.CreateGameObject("Gun", hand)->transform();
    world.CreateGameObject("Leg", root);
    EXPECT_EQ(root->Find("Arm"), arm);
    EXPECT_EQ(root->Find("Arm/Hand"), hand);
    EXPECT_EQ(root->Find("Arm/Hand/Gun"), gun);
    EXPECT_EQ(root->Find("Hand"), nullptr);  // only direct children by bare name
    EXPECT_EQ(root->Find("Arm/Foot"), nullptr);
    EXPECT_EQ(root->Find("Leg/Hand"), nullptr);
    EXPECT_EQ(hand->root(), root);
    EXPECT_TRUE(gun->IsChildOf(arm));
    EXPECT_FALSE(arm->IsChildOf(gun));
    // Counts direct children, Arm and Leg; Hand and Gun sit deeper. Children keep their order of
    // creation, so Leg has index 1.
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->GetChild(1)->gameObject()->name, "Leg");
}

TEST(Transform, FindSeesASecondSiblingWithTheSameName) {
    World world;
    Transform* root = world.CreateGameObject("Root")->transform();
    world.CreateGameObject("Slot", root);
    Transform* second = world.CreateGameObject("Slot", root)->transform();
    Transform* item = world.CreateGameObject("Item", second)->transform();
    // The first Slot has no Item, so the search must go on to the next sibling of that name
    // instead of giving up after one match.
    EXPECT_EQ(root->Find("Slot/Item"), item);
}

// The transforms below are watched, as the physics world watches those it holds colliders on.
// Core never looks inside the physics world's record, so any address stands in for it.
void Watch(Transform* t) {
    // Static, so the address stays valid for as long as a transform holds it.
    static char record;
    t->SetPhysicsLinks(reinterpret_cast<PhysicsLinks*>(&record));
}

Transform* Watched(World& world, const char* name, Transform* parent = nullptr) {
    Transform* t = world.CreateGameObject(name, parent)->transform();
    Watch(t);
    return t;
}

TEST(Transform, ChangedTransformsAreReportedOnceAndIncludeChildren) {
    World world;
    Transform* parent = Watched(world, "parent");
    Transform* child = Watched(world, "child", parent);
    // Drains what creating and watching the two has reported, so that only the moves below count.
    world.TakeChangedTransforms();
    EXPECT_TRUE(world.TakeChangedTransforms().empty());
    parent->SetPosition({1, 0, 0});
    // The second move in the same round must not add a second entry.
    parent->SetPosition({2, 0, 0});
    std::vector<Transform*> changed = world.TakeChangedTransforms();
    // Only the parent was moved, but the child's world position changed with it. The parent comes
    // first.
    EXPECT_EQ(changed, (std::vector<Transform*>{parent, child}));
    // Taking the list also clears the flag, ready for the next round.
    EXPECT_FALSE(parent->changed());
}

TEST(Transform, EveryTransformBelowAMoveIsReportedAlsoAfterSecondMovesAndLateChildren) {
    World world;
    Transform* parent = Watched(world, "parent");
    Transform* child = Watched(world, "child", parent);
    world.TakeChangedTransforms();
    parent->SetPosition({1, 0, 0});
    // The child is already listed through its parent, so moving it as well changes neither the
    // list nor its order.
    child->SetPosition({2, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    Transform* late = Watched(world, "late", parent);
    EXPECT_EQ(world.TakeChangedTransforms(), (std::vector<Transform*>{parent, child, late}));
    // Being created under watch is enough to be reported, even though nothing moved in this round.
    Transform* grandchild = Watched(world, "grandchild", child);
    EXPECT_EQ(world.TakeChangedTransforms(), (std::vector<Transform*>{grandchild}));
    child->SetPosition({3, 0, 0});
    EXPECT_EQ(world.TakeChangedTransforms(), (std::vector<Transform*>{child, grandchild}));
    late->SetPosition({0, 1, 0});
    parent->SetPosition({0, 0, 1});
    // The order is that of first marking: late moved before its parent and so leads, and the
    // parent's move then adds just those not yet listed.
    EXPECT_EQ(world.TakeChangedTransforms(), (std::vector<Transform*>{late, parent, child, grandchild}));
}

TEST(Transform, UnwatchedTransformsAreLeftOutButWhatMovesWithThemIsListed) {
    World world;
    Transform* root = world.CreateGameObject("root")->transform();
    Transform* part = world.CreateGameObject("part", root)->transform();
    Transform* sense = Watched(world, "sense", root);
    world.TakeChangedTransforms();
    root->SetPosition({1, 0, 0});
    EXPECT_EQ(world.TakeChangedTransforms(), (std::vector<Transform*>{sense}));
    // Unwatched, part was left out of the list, but its flag is cleared along with the others.
    EXPECT_FALSE(part->changed());

    // Watched after its move in this round, it is listed all the same, and only once.
    root->SetPosition({2, 0, 0});
    // The flag is set by the root's move whether or not the transform is watched.
    EXPECT_TRUE(part->changed());
    Watch(part);
    part->SetPosition({0, 1, 0});
    // Watching part and then moving it must give one entry; sense was listed earlier in the round,
    // so it leads.
    EXPECT_EQ(world.TakeChangedTransforms(), (std::vector<Transform*>{sense, part}));

    // No longer watched, it is no longer listed.
    part->SetPhysicsLinks(nullptr);
    root->SetPosition({3, 0, 0});
    EXPECT_EQ(world.TakeChangedTransforms(), (std::vector<Transform*>{sense}));
}

// Moves walk down only where something is watched; what comes under watch later, by being
// watched, re-parented or created, is listed all the same, and what leaves is not.
TEST(Transform, WatchedTransformsDeepBelowUnwatchedOnesFollowEveryWayTheTreeChanges) {
    World world;
    Transform* root = world.CreateGameObject("root")->transform();
    Transform* middle = world.CreateGameObject("middle", root)->transform();
    Transform* deep = Watched(world, "deep", middle);
    Transform* elsewhere = world.CreateGameObject("elsewhere")->transform();
    Transform* carried = Watched(world, "carried", elsewhere);
    world.TakeChangedTransforms();

    root->SetPosition({1, 0, 0});
    EXPECT_TRUE(middle->changed());
    EXPECT_EQ(world.TakeChangedTransforms(), (std::vector<Transform*>{deep}));

    // Re-parented under the moving root: it moves with it, and no longer with its old parent.
    carried->SetParent(middle);
    // Re-parenting may itself report carried; draining keeps that apart from the moves that
    // follow.
    world.TakeChangedTransforms();
    root->SetPosition({2, 0, 0});
    // Moving the former parent must not bring carried in again; its single entry comes from the
    // root's move.
    elsewhere->SetPosition({0, 0, 5});
    EXPECT_EQ(world.TakeChangedTransforms(), (std::vector<Transform*>{deep, carried}));

    // A transform made below a moved one and watched in the same round is listed once.
    root->SetPosition({3, 0, 0});
    Transform* late = world.CreateGameObject("late", middle)->transform();
    // Created below an already moved transform, it starts out as changed, so watching it
    // afterwards has to list it.
    EXPECT_TRUE(late->changed());
    Watch(late);
    root->SetPosition({4, 0, 0});
    EXPECT_EQ(world.TakeChangedTransforms(), (std::vector<Transform*>{deep, carried, late}));

    // Unwatched, destroyed or moved away, they are no longer listed with the root.
    deep->SetPhysicsLinks(nullptr);
    world.Destroy(late->gameObject());
    // Destruction completes at the end of a step, so late leaves the tree only here.
    world.Step(0.02f);
    carried->SetParent(elsewhere);
    world.TakeChangedTransforms();
    root->SetPosition({5, 0, 0});
    // The three watched transforms left in three ways: unwatched, destroyed and moved elsewhere.
    // The root now has nothing watched below it.
    EXPECT_TRUE(world.TakeChangedTransforms().empty());
    elsewhere->SetPosition({0, 0, 6});
    // Carried was never unwatched, only moved, so it must follow its new parent's moves again.
    EXPECT_EQ(world.TakeChangedTransforms(), (std::vector<Transform*>{carried}));
}

TEST(Transform, GetComponentOfTransformAnswersTheTransform) {
    World world;
    GameObject* o = world.CreateGameObject("o");
    // Nothing added the transform through AddComponent, yet the generic lookup must find it and
    // return the same pointer as transform().
    EXPECT_EQ(o->GetComponent<Transform>(), o->transform());
}

}  // namespace
