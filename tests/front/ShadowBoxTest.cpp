// The sun's shadow map fitted round the view: every point the camera sees at the heights the
// frame's things span that the old fixed box shadowed is still in the map, so no shadow a
// player saw is lost, while a portrait view's map shrinks to what it shows.
#include "FrontFixture.h"

#include "app/front/SceneReader.h"
#include "app/front/ShadowBox.h"

#include <cmath>

namespace {

class ShadowBoxTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        SceneReader::Read(*world, frame);
        ASSERT_TRUE(frame.camera.present);
        ASSERT_TRUE(frame.hasSun);
        GameObject* p = world->FindWithTag("Oyuncu");
        ASSERT_NE(p, nullptr);
        player = p->transform()->position();
    }

    // Where the ray through a point of the window (-1..1 each way, +y up) meets the height y;
    // false when it does not, ahead of the camera and short of its far clip.
    bool Seen(const SceneCamera& cam, int width, int height, float nx, float ny, float y, Vector3& out) const {
        const float t = std::tan(cam.fieldOfView * 3.14159265f / 360.0f);
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const Vector3 dir = cam.rotation * Vector3{nx * t * aspect, ny * t, 1};
        if (std::abs(dir.y) < 1e-4f) return false;
        const float k = (y - cam.position.y) / dir.y;
        if (k <= cam.nearClip || k >= cam.farClip) return false;
        out = cam.position + dir * k;
        return true;
    }
    static bool InFixedBox(const SceneCamera& cam, const Vector3& sun, const Vector3& p) {
        const Vector3 centre = cam.position + (cam.rotation * Vector3::forward()) * ShadowBox::kAhead;
        const Vector3 d = sun.normalized();
        const Quaternion turn = Quaternion::LookRotation(d, std::abs(d.y) > 0.99f ? Vector3::forward() : Vector3::up());
        const Vector3 off = p - centre;
        return std::abs(Vector3::Dot(off, turn * Vector3::right())) <= ShadowBox::kRadius &&
               std::abs(Vector3::Dot(off, turn * Vector3::up())) <= ShadowBox::kRadius;
    }
    static bool InMap(const ShadowBox& box, const Vector3& p) {
        const auto& m = box.viewProjection;
        const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        return std::abs(x) <= 1.0001f && std::abs(y) <= 1.0001f;
    }
    // Over a grid of the window at the ground and the roofs: how many seen points the fixed box
    // covered, and how many of those the fitted map misses.
    void Check(const SceneFrame& f, int width, int height, int& covered, int& missed) const {
        const SceneCamera& cam = f.camera;
        const ShadowBox box = ShadowBox::For(CameraMatrices::For(cam, width, height), f);
        float low = 0, high = 0;
        ShadowBox::Heights(f, low, high);
        covered = missed = 0;
        for (float y : {low, low + 0.3f * (high - low), low + 0.6f * (high - low), high})
            for (int i = 0; i <= 40; ++i)
                for (int j = 0; j <= 40; ++j) {
                    Vector3 p;
                    if (!Seen(cam, width, height, i / 20.0f - 1, j / 20.0f - 1, y, p) || !InFixedBox(cam, frame.sunDirection, p))
                        continue;
                    ++covered;
                    if (!InMap(box, p)) ++missed;
                }
    }

    SceneFrame frame;
    Vector3 player;
};

TEST_F(ShadowBoxTest, EveryPointTheViewSeesInTheOldBoxStaysInTheMap) {
    for (auto [w, h] : {std::pair{540, 960}, {1280, 720}, {1920, 1080}, {3000, 600}}) {
        int covered = 0, missed = 0;
        Check(frame, w, h, covered, missed);
        EXPECT_GT(covered, 1000) << w << "x" << h;
        EXPECT_EQ(missed, 0) << w << "x" << h;
    }
}

TEST_F(ShadowBoxTest, TheHeightsSpanTheGroundAndWhatStandsOnIt) {
    float low = 0, high = 0;
    ShadowBox::Heights(frame, low, high);
    EXPECT_LT(low, player.y);
    EXPECT_GT(high, player.y + 1.5f);  // the player's head, at least
    EXPECT_LT(high - low, 60.0f);
    SceneFrame empty;
    ShadowBox::Heights(empty, low, high);
    EXPECT_GT(low, high);  // nothing to light: the fixed box
}

TEST_F(ShadowBoxTest, APortraitViewGetsAMapOfWhatItShows) {
    const ShadowBox box = ShadowBox::For(CameraMatrices::For(frame.camera, 540, 960), frame);
    EXPECT_TRUE(box.fitted);
    EXPECT_LT(box.width * box.height, 0.7f * 4 * ShadowBox::kRadius * ShadowBox::kRadius);
    EXPECT_GT(box.width, 5.0f);
    EXPECT_GT(box.height, 5.0f);
}

TEST_F(ShadowBoxTest, AViewAlongTheGroundToTheHorizonLosesNothing) {
    SceneFrame level = frame;
    level.camera.rotation = Quaternion::LookRotation(Vector3::forward(), Vector3::up());
    const ShadowBox box = ShadowBox::For(CameraMatrices::For(level.camera, 1280, 720), level);
    EXPECT_LE(box.width, 2 * ShadowBox::kRadius);
    EXPECT_LE(box.height, 2 * ShadowBox::kRadius);
    int covered = 0, missed = 0;
    Check(level, 1280, 720, covered, missed);
    EXPECT_GT(covered, 100);
    EXPECT_EQ(missed, 0);
}

TEST_F(ShadowBoxTest, AFrameOfNothingKeepsTheFixedBox) {
    SceneFrame empty;
    empty.camera = frame.camera;
    empty.sunDirection = frame.sunDirection;
    const ShadowBox box = ShadowBox::For(CameraMatrices::For(empty.camera, 540, 960), empty);
    EXPECT_FALSE(box.fitted);
    EXPECT_FLOAT_EQ(box.width, 2 * ShadowBox::kRadius);
    EXPECT_FLOAT_EQ(box.height, 2 * ShadowBox::kRadius);
}

}  // namespace
