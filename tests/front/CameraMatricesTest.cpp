// Where the window puts the scene: the camera the follow camera moves, seen through the same
// matrices the renderer draws with. A wrong handedness or rotation order shows here as the
// world mirrored, the player off the middle, or the field seen from the front.
#include "FrontFixture.h"

#include "app/front/CameraMatrices.h"
#include "app/front/SceneReader.h"

#include <cmath>

namespace {

class CameraMatricesTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        SceneReader::Read(*world, frame);
        ASSERT_TRUE(frame.camera.present);
        GameObject* p = world->FindWithTag("Oyuncu");
        ASSERT_NE(p, nullptr);
        player = p->transform()->position();
        m = CameraMatrices::For(frame.camera, 540, 960);
    }
    Vector2 At(const Vector3& world) {
        float x = 0, y = 0, ppm = 0;
        EXPECT_TRUE(m.Project(world, x, y, ppm)) << world;
        return {x, y};
    }

    SceneFrame frame;
    Vector3 player;
    CameraMatrices m;
};

TEST_F(CameraMatricesTest, TheCameraStandsBehindAndAboveThePlayerAndLooksDownAtHim) {
    const Vector3 toCamera = frame.camera.position - player;
    EXPECT_GT(toCamera.y, 5.0f);   // above
    EXPECT_LT(toCamera.z, -5.0f);  // behind: the field lies ahead, along +z
    const Vector2 p = At(player + Vector3{0, 1, 0});  // the middle of the body
    EXPECT_NEAR(p.x, 270, 2);
    EXPECT_NEAR(p.y, 480, 960 * 0.1f);
}

TEST_F(CameraMatricesTest, RightIsRightAheadIsUpAndNearIsBigger) {
    const Vector2 p = At(player), right = At(player + Vector3{3, 0, 0}), ahead = At(player + Vector3{0, 0, 3}),
                  up = At(player + Vector3{0, 2, 0});
    EXPECT_GT(right.x, p.x + 20);  // not mirrored
    EXPECT_NEAR(right.y, p.y, 2);
    EXPECT_LT(ahead.y, p.y - 20);  // further away is higher on the screen
    EXPECT_NEAR(ahead.x, p.x, 1);
    EXPECT_LT(up.y, p.y - 10);     // standing up, not lying down
    float x, y, nearPpm, farPpm;
    ASSERT_TRUE(m.Project(player + Vector3{0, 0, -4}, x, y, nearPpm));
    ASSERT_TRUE(m.Project(player + Vector3{0, 0, 12}, x, y, farPpm));
    EXPECT_GT(nearPpm, farPpm * 1.1f);
}

TEST_F(CameraMatricesTest, TheFieldOfViewIsVerticalAndBehindTheCameraIsNothing) {
    // A metre at the distance d of the player spans height / (2 tan(fov / 2) d) pixels.
    const Vector3 eye = frame.camera.position;
    const Vector3 forward = frame.camera.rotation * Vector3::forward();
    const float d = Vector3::Dot(player - eye, forward);
    float x, y, ppm;
    ASSERT_TRUE(m.Project(player, x, y, ppm));
    const float expected = 960.0f / (2 * std::tan(frame.camera.fieldOfView * 3.14159265f / 360.0f) * d);
    EXPECT_NEAR(ppm, expected, expected * 0.01f);
    // A wider window shows more to the sides at the same height: the vertical angle stays.
    const CameraMatrices wide = CameraMatrices::For(frame.camera, 1920, 960);
    float wx, wy, wppm;
    ASSERT_TRUE(wide.Project(player, wx, wy, wppm));
    EXPECT_NEAR(wppm, ppm, 0.01f);
    EXPECT_FALSE(m.Project(eye - forward * 5.0f, x, y, ppm));
}

}  // namespace
