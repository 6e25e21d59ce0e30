// The sound of the real game scene: the player's own shot reaches the window's mixed output,
// and the volume toggle on the settings screen silences it and brings it back.
#include "FrontFixture.h"

#include "app/front/SceneSound.h"
#include "common/SceneNames.h"
#include "platform/audio/AudioListener.h"
#include "player/ThirdPersonCharacterController.h"

#include <vector>

namespace {

constexpr int kRate = 48000;

class GameSoundTest : public FrontTest {
protected:
    void TearDown() override {
        AudioListener::volume = 1;
        AudioListener::pause = false;
        FrontTest::TearDown();
    }

    ThirdPersonCharacterController* Player() {
        return world->FindWithTag(SceneNames::PlayerTag)->GetComponent<ThirdPersonCharacterController>();
    }

    // Fires one shot and returns the mean energy of the next 0.2 s the window would play.
    double ShotEnergy() {
        world->Advance(1.0f);  // past the previous shot's fire interval and its sound
        SceneSound sound(kRate);
        sound.Update(*world, false);  // the voices already sounding are not this shot's
        std::vector<float> before(static_cast<size_t>(kRate) * 2);
        sound.Render(before.data(), before.size() / 2);

        Player()->Fire();
        sound.Update(*world, false);
        std::vector<float> out(static_cast<size_t>(0.2f * kRate) * 2);
        sound.Render(out.data(), out.size() / 2);
        double e = 0;
        for (float s : out) e += static_cast<double>(s) * s;
        return e / static_cast<double>(out.size());
    }

    void ToggleVolume() {
        Click(WindowCentre("SettingsButton"));
        ASSERT_TRUE(Shown("SettingsPanel"));
        Click(WindowCentre("VolumeToggle"));
    }
};

TEST_F(GameSoundTest, ThePlayersShotIsHeardAndTheVolumeToggleSilencesIt) {
    const double on = ShotEnergy();
    EXPECT_GT(on, 1e-5) << "the player's own shot is heard";

    ToggleVolume();
    EXPECT_EQ(AudioListener::volume, 0);
    EXPECT_EQ(ShotEnergy(), 0.0) << "volume off is silence";

    ToggleVolume();
    EXPECT_NEAR(ShotEnergy(), on, on * 0.05) << "volume on again sounds as before";
}

}  // namespace
