#include "app/autopilot/FieldView.h"

#include "common/SceneNames.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The box test written out in full, with no shortcut: the point taken into the box's frame.
bool InsideGrownBox(const FieldView::Blocker& b, const Vector3& point, float margin) {
    const Vector3 local = Quaternion::Inverse(b.rotation) * (point - b.centre);
    return std::fabs(local.x) <= b.halfExtents.x + margin && std::fabs(local.z) <= b.halfExtents.z + margin;
}

FieldView::Blocker Box(const Vector3& centre, const Quaternion& rotation, const Vector3& half) {
    FieldView::Blocker b;
    b.centre = centre;
    b.rotation = rotation;
    b.halfExtents = half;
    return b;
}

}  // namespace

// Every point of a fine grid round boxes turned in several ways gets the answer of the full
// test, right up to the grown edges and corners, where a shortcut would go wrong first.
TEST(FieldViewBlocker, CoversExactlyTheGrownBoxWhateverItsTurn) {
    const FieldView::Blocker boxes[] = {
        Box({3, 0.5f, -2}, Quaternion::identity(), {1, 0.5f, 1}),                // a defence's square
        Box({-4, 1, 6}, Quaternion::Euler(0, 37, 0), {2.5f, 1, 0.4f}),           // a long wall, turned
        Box({0, 2, 0}, Quaternion::Euler(0, 90, 0), {0.2f, 2, 3}),               // a quarter turn
        Box({1, 0, 1}, Quaternion::Euler(20, 45, 10), {1, 1, 2}),                // tilted: no shortcut
        Box({5, 0, 5}, Quaternion(0, 0.3826834f, 0, 0.9238795f), {1.5f, 1, 1}),  // 45 degrees, written out
    };
    int inside = 0, outside = 0;
    for (const FieldView::Blocker& b : boxes)
        for (float margin : {0.0f, 0.7f})
            for (float x = -8; x <= 8; x += 0.05f)
                for (float z = -8; z <= 8; z += 0.05f) {
                    const Vector3 p{b.centre.x + x, 0, b.centre.z + z};
                    const bool expected = InsideGrownBox(b, p, margin);
                    ASSERT_EQ(b.Covers(p, margin), expected) << "box at " << b.centre << ", point " << p
                                                             << ", margin " << margin;
                    (expected ? inside : outside) += 1;
                }
    EXPECT_GT(inside, 1000);  // the grid reaches well into every box
    EXPECT_GT(outside, 1000);
}

// A blocker left out as out of reach covers none of the points round the player that the walk
// planner asks about, out to the reach itself; and one just beyond the reach is kept while a
// far one is left out.
TEST(FieldViewBlocker, OutOfReachOnlyWhenNoPointWithinReachIsCovered) {
    const FieldView::Blocker boxes[] = {
        Box({3, 0.5f, -2}, Quaternion::identity(), {1, 0.5f, 1}),
        Box({-4, 1, 6}, Quaternion::Euler(0, 37, 0), {2.5f, 1, 0.4f}),
        Box({1, 0, 1}, Quaternion::Euler(20, 45, 10), {1, 1, 2}),  // tilted: never left out
    };
    constexpr float kReach = 2.5f, kMargin = 0.7f;
    int left = 0;
    for (const FieldView::Blocker& b : boxes)
        for (float x = -10; x <= 10; x += 0.25f)
            for (float z = -10; z <= 10; z += 0.25f) {
                const Vector3 around{b.centre.x + x, 0, b.centre.z + z};
                if (!b.OutOfReach(around, kReach, kMargin)) continue;
                ++left;
                for (int i = 0; i < 48; ++i) {
                    const float a = 2 * 3.14159265f * static_cast<float>(i) / 48;
                    for (float step : {0.8f, 1.6f, kReach}) {
                        const Vector3 p = around + Vector3{std::sin(a), 0, std::cos(a)} * step;
                        ASSERT_FALSE(b.Covers(p, kMargin)) << "box at " << b.centre << ", around " << around;
                    }
                }
            }
    EXPECT_GT(left, 1000);
    EXPECT_FALSE(boxes[2].OutOfReach({40, 0, 40}, kReach, kMargin));
    EXPECT_TRUE(boxes[0].OutOfReach({3 + 1.7f + kReach + 0.5f, 0, -2 + 1.7f}, kReach, kMargin));
    EXPECT_FALSE(boxes[0].OutOfReach({3 + 1.7f + kReach, 0, -2}, kReach, kMargin));
}

// The blockers' boxes are remembered between looks: a box taken away, one put in its place and
// one given to an object that had none must all show at the next look at the blockers.
TEST(FieldView, BlockersFollowBoxesTakenAwayAndAdded) {
    World world;
    world.CreateGameObject("Player")->tag = std::string(SceneNames::PlayerTag);
    GameObject* rock = world.CreateGameObject("Rock");
    rock->tag = std::string(SceneNames::ObstacleTag);
    rock->AddComponent<BoxCollider>()->size = {2, 1, 2};
    GameObject* crate = world.CreateGameObject("Crate");
    crate->tag = std::string(SceneNames::ObstacleTag);
    crate->transform()->SetPosition({10, 0, 0});

    FieldView view(world);
    // Blockers are looked at on the first look and then every so many frames.
    auto lookAtBlockers = [&] {
        for (int i = 0; i < 30; ++i) ASSERT_TRUE(view.Refresh());
    };
    ASSERT_TRUE(view.Refresh());
    ASSERT_EQ(view.blockers().size(), 1u);
    EXPECT_FLOAT_EQ(view.blockers()[0].halfExtents.x, 1);

    world.Destroy(rock->GetComponent<BoxCollider>());
    world.Step(1 / 60.0f);
    rock->AddComponent<BoxCollider>()->size = {4, 1, 4};
    crate->AddComponent<BoxCollider>()->size = {6, 1, 6};
    lookAtBlockers();
    ASSERT_EQ(view.blockers().size(), 2u);
    EXPECT_FLOAT_EQ(view.blockers()[0].halfExtents.x, 2);
    EXPECT_FLOAT_EQ(view.blockers()[1].halfExtents.x, 3);
    EXPECT_FLOAT_EQ(view.blockers()[1].centre.x, 10);

    world.Destroy(rock);
    world.Step(1 / 60.0f);
    lookAtBlockers();
    ASSERT_EQ(view.blockers().size(), 1u);
    EXPECT_FLOAT_EQ(view.blockers()[0].centre.x, 10);
}
