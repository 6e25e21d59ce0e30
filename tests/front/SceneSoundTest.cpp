// The window's sound: what the scene plays reaches the mixed output, scaled by the listener's
// volume, silent while paused, with a drone by night; and the SDL device opens on SDL's
// dummy driver and mixes from its own thread.
#include "app/front/SceneSound.h"
#include "app/front/SdlAudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

#include <stdlib.h>
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// The mixer is built with this rate and Energy sizes its buffer from it, so the two agree on how
// long a second is: 0.2 s is 9600 frames, or 19200 floats.
constexpr int kRate = 48000;

// A listener on the main camera and a gun at z = 3, fully spatial so that distance counts. The
// white ambient light makes it day, which keeps the night drone out of the measured energy.
struct SoundScene {
    World world;
    AudioSource* gun = nullptr;
    SoundScene() {
        GameObject* ear = world.CreateGameObject("camera");
        ear->tag = "MainCamera";
        ear->AddComponent<Camera>();
        GameObject* g = world.CreateGameObject("gun");
        g->transform()->SetPosition({0, 0, 3});
        gun = g->AddComponent<AudioSource>();
        gun->spatialBlend = 1;
        world.system<RenderSettings>().ambientLight = Color::white();
    }
};

// Mean energy of `seconds` of output after one update.
double Energy(SceneSound& sound, World& world, bool paused, float seconds = 0.2f) {
    sound.Update(world, paused);
    // Two floats per frame, left and right, while Render counts frames: hence the doubling here
    // and the halving in the call.
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
    sound.Render(out.data(), out.size() / 2);
    double e = 0;
    for (float s : out) e += static_cast<double>(s) * s;
    return e / static_cast<double>(out.size());
}

class SceneSoundTest : public ::testing::Test {
protected:
    // Volume and pause are static, so a value left by one test would mute or scale the next.
    void TearDown() override {
        AudioListener::volume = 1;
        AudioListener::pause = false;
    }
};

TEST_F(SceneSoundTest, AGunshotIsAudibleAndTheVolumeSettingScalesIt) {
    struct Case {
        float volume;
        double low, high;  // energy relative to full volume
    };
    double full = 0;
    // Full volume must come first, since it sets the level the others are measured against. Energy
    // goes with the square of the volume: 0.5 gives 0.25 of full, inside 0.2 to 0.3.
    for (const Case c : {Case{1, 1, 1}, Case{0.5f, 0.2, 0.3}, Case{0, 0, 0}}) {
        SoundScene scene;
        SceneSound sound(kRate);
        AudioListener::volume = c.volume;
        scene.gun->PlayOneShot(AudioClip::Create("pistol_shot", 0.3f));
        const double e = Energy(sound, scene.world, false);
        if (c.volume == 1) {
            full = e;
            EXPECT_GT(e, 1e-4) << "a shot three metres away is heard";
        } else {
            EXPECT_GE(e, full * c.low - 1e-12) << c.volume;
            EXPECT_LE(e, full * c.high + 1e-12) << c.volume;
        }
    }
}

TEST_F(SceneSoundTest, APausedGameIsSilent) {
    SoundScene scene;
    SceneSound sound(kRate);
    scene.gun->PlayOneShot(AudioClip::Create("pistol_shot", 0.3f));
    EXPECT_EQ(Energy(sound, scene.world, true), 0.0);
    // The argument is false in the next call, so only the listener's own flag can keep it silent.
    AudioListener::pause = true;
    EXPECT_EQ(Energy(sound, scene.world, false), 0.0);
}

TEST_F(SceneSoundTest, TheNightDronesAndTheDayIsQuiet) {
    SoundScene scene;
    SceneSound sound(kRate);
    EXPECT_EQ(Energy(sound, scene.world, false), 0.0);
    // Nothing else changes between the two measurements, so the darker light alone must bring the
    // drone.
    scene.world.system<RenderSettings>().ambientLight = Color(0.02f, 0.02f, 0.08f, 1);
    EXPECT_GT(Energy(sound, scene.world, false, 1.0f), 1e-4);
}

TEST_F(SceneSoundTest, TheSdlDeviceOpensOnTheDummyDriverAndStopsCleanly) {
    // Must come before Open, because SDL picks its driver when audio starts; the 1 replaces a
    // value already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ostringstream err;
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(err);
    ASSERT_TRUE(device) << err.str();
    SoundScene scene;
    scene.gun->PlayOneShot(AudioClip::Create("pistol_shot", 0.3f));
    device->Update(scene.world, false);  // the callback thread mixes it meanwhile
    // The device was declared before the scene and would otherwise outlive it, with its thread
    // still mixing. Closing it here also puts anything written to err during shutdown ahead of the
    // check below.
    device.reset();
    EXPECT_EQ(err.str(), "");
}

}  // namespace
