// The camera holds the whole circle the gun aims within on the screen, whatever its shape: seen
// through the matrices the renderer draws with, every point of the circle round the player
// lands inside the window, in the share of it the HUD leaves clear.
#include "FrontFixture.h"

#include "app/front/CameraMatrices.h"
#include "app/front/SceneReader.h"
#include "player/ThirdPersonCharacterController.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

TEST_F(FrontTest, TheAutoAimCircleIsOnScreenAtEveryShape) {
    GameObject* player = world->FindWithTag("Oyuncu");
    const float radius = player->GetComponent<ThirdPersonCharacterController>()->autoDetectionRadius;
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{720, 1600},
                               std::pair{2560, 1080}, std::pair{1000, 1000}}) {
        Resize(w, h);
        world->Step();
        SceneFrame frame;
        SceneReader::Read(*world, frame);
        const CameraMatrices m = CameraMatrices::For(frame.camera, w, h);
        const Vector3 centre = player->transform()->position();
        for (int k = 0; k < 72; ++k) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / 72;
            float x, y, ppm;
            ASSERT_TRUE(m.Project(centre + Vector3{radius * std::cos(a), 0, radius * std::sin(a)}, x, y, ppm));
            EXPECT_GT(x, 0.02f * static_cast<float>(w)) << w << "x" << h << " at " << k;
            EXPECT_LT(x, 0.98f * static_cast<float>(w)) << w << "x" << h << " at " << k;
            EXPECT_GT(y, 0.1f * static_cast<float>(h)) << "under the readouts at " << w << "x" << h;
            EXPECT_LT(y, 0.9f * static_cast<float>(h)) << "over the banner at " << w << "x" << h;
        }
        // The player in the middle, not shrunk to nothing: a person of 1.8 m is some 30 pixels tall or more.
        float px, py, ppm;
        ASSERT_TRUE(m.Project(centre, px, py, ppm));
        EXPECT_NEAR(px, static_cast<float>(w) * 0.5f, 2);
        EXPECT_NEAR(py, static_cast<float>(h) * 0.5f, static_cast<float>(h) * 0.05f);
        EXPECT_GT(ppm * 1.8f, 28) << w << "x" << h;
    }
}

}  // namespace
