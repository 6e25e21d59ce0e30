// The markers over the field: arrows at the edge toward zombies out of view, one per direction,
// and health bars over the damaged zombies in view.
#include "app/front/CameraMatrices.h"
#include "app/front/FieldMarkers.h"
#include "common/Palette.h"
#include "support/PaletteScope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

FieldMarkers::Seen At(uint64_t id, float x, float y, int health, bool inView) {
    FieldMarkers::Seen s;
    s.id = id;
    s.at = {x, y};
    s.head = {x, y - 40};
    s.pixelsPerMetre = 30;
    s.inView = inView;
    s.health = health;
    return s;
}

// A camera up and behind the player at the origin, looking down on him across +z.
CameraMatrices Overhead() {
    SceneCamera c;
    c.present = true;
    c.position = {0, 30, -20};
    c.rotation = Quaternion::LookRotation(Vector3{0, 0, 0} - c.position);
    return CameraMatrices::For(c, 540, 960);
}

TEST(FieldMarkers, AZombieBehindTheCameraStillGetsAnArrowTowardTheBottom) {
    const CameraMatrices m = Overhead();
    const FieldMarkers::Projection project = [&m](const Vector3& p, float& x, float& y, float& ppm) {
        return m.Project(p, x, y, ppm);
    };
    float x, y, ppm;
    const Vector3 fled{6, 0, -120};  // far past the camera, as a crowd runs from a dead player
    ASSERT_FALSE(m.Project(fled, x, y, ppm));
    FieldMarkers::Seen s;
    ASSERT_TRUE(FieldMarkers::Locate(project, fled, {0, 0, 0}, 540, 960, s));
    EXPECT_FALSE(s.inView);
    EXPECT_GT(s.at.y, 960);  // below the screen
    FieldMarkers markers;
    const auto plan = markers.Make({s}, 540, 960);
    ASSERT_EQ(plan.arrows.size(), 1u);
    EXPECT_GT(plan.arrows[0].direction.y, 0.9f);
    EXPECT_GT(plan.arrows[0].tip.y, 900);
    // One in front of the camera is placed where it is drawn.
    FieldMarkers::Seen near;
    ASSERT_TRUE(FieldMarkers::Locate(project, {0, 0, 0}, {0, 0, 0}, 540, 960, near));
    EXPECT_TRUE(near.inView);
    EXPECT_NEAR(near.at.x, 270, 1);
}

TEST(FieldMarkers, TheEdgePointIsWhereTheRayLeavesTheShrunkScreen) {
    const Vector2 right = FieldMarkers::EdgePoint({270, 480}, {1, 0}, 540, 960, 30);
    EXPECT_FLOAT_EQ(right.x, 510);
    EXPECT_FLOAT_EQ(right.y, 480);
    const Vector2 up = FieldMarkers::EdgePoint({270, 480}, {0, -1}, 540, 960, 30);
    EXPECT_FLOAT_EQ(up.y, 30);
    // Toward a corner of a tall screen the sides are met first.
    const float s = std::sqrt(0.5f);
    const Vector2 corner = FieldMarkers::EdgePoint({270, 480}, {s, s}, 540, 960, 30);
    EXPECT_FLOAT_EQ(corner.x, 510);
    EXPECT_NEAR(corner.y, 720, 0.01f);
}

TEST(FieldMarkers, AZombieOutOfViewGetsAnArrowTowardItAndOneInViewNone) {
    FieldMarkers markers;
    const auto plan = markers.Make({At(1, 900, 480, 100, false), At(2, 300, 400, 100, true)}, 540, 960);
    ASSERT_EQ(plan.arrows.size(), 1u);
    EXPECT_NEAR(plan.arrows[0].direction.x, 1, 1e-5f);
    EXPECT_NEAR(plan.arrows[0].tip.x, 540 - FieldMarkers::kEdgeMargin, 1e-3f);
    EXPECT_TRUE(plan.bars.empty()) << "no hit yet, no bar";
}

TEST(FieldMarkers, ACrowdOneWayGetsOneArrowTheNearestsAndTwoWaysTwo) {
    FieldMarkers markers;
    const auto plan = markers.Make({At(1, 1200, 490, 100, false), At(2, 700, 485, 100, false),
                                    At(3, 900, 480, 100, false), At(4, 270, -600, 100, false)},
                                   540, 960);
    ASSERT_EQ(plan.arrows.size(), 2u);
    float nearestRight = 1e9f;
    for (const auto& a : plan.arrows)
        if (a.direction.x > 0.9f) nearestRight = a.distance;
    EXPECT_NEAR(nearestRight, 430, 1) << "the arrow speaks for the nearest of its direction";
}

TEST(FieldMarkers, AHitZombieGetsABarOfTheHealthItHasLeft) {
    FieldMarkers markers;
    markers.Make({At(7, 300, 400, 80, true)}, 540, 960);  // first seen at 80: its full health
    auto plan = markers.Make({At(7, 300, 400, 80, true)}, 540, 960);
    EXPECT_TRUE(plan.bars.empty());
    plan = markers.Make({At(7, 300, 400, 20, true)}, 540, 960);
    ASSERT_EQ(plan.bars.size(), 1u);
    EXPECT_FLOAT_EQ(plan.bars[0].share, 0.25f);
    EXPECT_FLOAT_EQ(plan.bars[0].centre.y, 360);
    // A new zombie under the same id after the old one left is a new zombie.
    markers.Make({}, 540, 960);
    plan = markers.Make({At(7, 300, 400, 20, true)}, 540, 960);
    EXPECT_TRUE(plan.bars.empty());
}

TEST(FieldMarkers, BarsRunRedToGreenByDefaultAndOrangeToBlueForColourBlindEyes) {
    {
        PaletteScope palette("default");
        const Color hurt = FieldMarkers::BarColour(0), healthy = FieldMarkers::BarColour(1);
        EXPECT_EQ(hurt, Color(1.0f, 0.25f, 0.15f, 0.95f));
        EXPECT_EQ(healthy, Color(0.2f, 0.9f, 0.15f, 0.95f));
    }
    PaletteScope palette("colour-blind");
    const Color hurt = FieldMarkers::BarColour(0), healthy = FieldMarkers::BarColour(1);
    EXPECT_EQ(hurt, Color(Palette::kOrange.r, Palette::kOrange.g, Palette::kOrange.b, 0.95f));
    EXPECT_EQ(healthy, Color(Palette::kBlue.r, Palette::kBlue.g, Palette::kBlue.b, 0.95f));
    const Color half = FieldMarkers::BarColour(0.5f);
    EXPECT_GT(half.b, hurt.b);
    EXPECT_LT(half.b, healthy.b);
}

}  // namespace
