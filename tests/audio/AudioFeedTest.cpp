/*
 * Checks the path from sources playing in a world to the list of voices meant for a mixer, and the
 * synthesised samples behind such sounds. The feed tests use a fixture with a camera as the ear,
 * place sources around it, start one-shots and read back keys, gains and positions. Collecting
 * refills the same list, so a test saves what it wants to compare before collecting again. The
 * synthesis tests need no world and call the generators directly.
 */
#include "platform/audio/AudioFeed.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBank.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "scenes/SoundDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The bank runs at 1000 samples a second and fills a clip with a constant 0.5, so frame counts can
// be read off the clip length: 0.3 s gives 300 frames.
struct Hearing {
    World world;
    ClipBank bank{1000, [](const AudioClip& c, int rate) {
                      return std::vector<float>(static_cast<size_t>(c.length * rate), 0.5f);
                  }};
    std::vector<MixVoice> voices;

    Hearing() {
        GameObject* ear = world.CreateGameObject("camera");
        ear->tag = "MainCamera";
        ear->AddComponent<Camera>();
    }
    // A blend of 0 takes distance and side out of the gains, so tests of volume or keys use it; 1
    // makes the sound fully positional.
    AudioSource* SourceAt(Vector3 where, float blend = 1) {
        GameObject* o = world.CreateGameObject("speaker");
        o->transform()->SetPosition(where);
        auto* s = o->AddComponent<AudioSource>();
        s->spatialBlend = blend;
        s->minDistance = 1;
        s->maxDistance = 20;
        return s;
    }
    const std::vector<MixVoice>& Collect() {
        AudioFeed::Collect(world, bank, voices);
        return voices;
    }
};

TEST(AudioFeed, DistanceFadesByTheRolloffAndIsSilentFromMaxDistanceOn) {
    Hearing h;
    AudioSource* s = h.SourceAt({});
    struct Case {
        AudioRolloffMode mode;
        float distance;
        float gain;
    };
    // Linear falls from 1 at distance 1 to 0 at 20, so 10.5 gives (20 - 10.5) / 19 = 0.5.
    // Logarithmic gives 1 / 4 = 0.25 at 4, is held at 1 inside the minimum and is cut to 0 from
    // the maximum on.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 0.5f, 1},   {AudioRolloffMode::Logarithmic, 4, 0.25f},
        {AudioRolloffMode::Logarithmic, 20, 0},     {AudioRolloffMode::Logarithmic, 300, 0},
        {AudioRolloffMode::Linear, 10.5f, 0.5f},    {AudioRolloffMode::Linear, 19.9f, 0.1f / 19},
    };
    for (const Case& c : cases) {
        s->rolloffMode = c.mode;
        EXPECT_NEAR(AudioFeed::DistanceGain(*s, c.distance), c.gain, 1e-5f) << c.distance;
    }
}

TEST(AudioFeed, AOneShotBecomesOneVoiceWithAStableKeyAndItsClipsSamples) {
    Hearing h;
    AudioSource* s = h.SourceAt({0, 0, 0}, 0);
    s->PlayOneShot(AudioClip::Create("pistol_shot", 0.3f));
    ASSERT_EQ(h.Collect().size(), 1u);
    const uint64_t key = h.voices[0].key;
    EXPECT_EQ(h.voices[0].clip.frames, 300u);
    EXPECT_FLOAT_EQ(h.voices[0].gainLeft, 1);
    EXPECT_FLOAT_EQ(h.voices[0].gainRight, 1);
    h.world.Advance(0.1f);
    ASSERT_EQ(h.Collect().size(), 1u);
    EXPECT_EQ(h.voices[0].key, key);
    EXPECT_NEAR(h.voices[0].startAt, 0.1, 0.02);

    s->PlayOneShot(AudioClip::Create("pistol_shot", 0.3f));  // the same clip again: a second voice
    ASSERT_EQ(h.Collect().size(), 2u);
    EXPECT_NE(h.voices[1].key, key);
    EXPECT_EQ(h.bank.size(), 1u);  // made once
}

TEST(AudioFeed, PositionalSoundsPanTowardsTheirSideAndFadeWithDistance) {
    Hearing h;
    AudioSource* right = h.SourceAt({2, 0, 0});
    right->PlayOneShot(AudioClip::Create("a", 1));
    AudioSource* far = h.SourceAt({0, 0, 25});
    far->PlayOneShot(AudioClip::Create("b", 1));
    AudioSource* muted = h.SourceAt({0, 0, 1});
    muted->mute = true;
    muted->PlayOneShot(AudioClip::Create("c", 1));
    ASSERT_EQ(h.Collect().size(), 2u);  // the muted source is not heard
    EXPECT_GT(h.voices[0].gainRight, h.voices[0].gainLeft);
    // At 25 the source is past its maximum of 20, yet it still takes a place in the list with zero
    // gains; a muted source takes none.
    EXPECT_FLOAT_EQ(h.voices[1].gainLeft, 0);
    EXPECT_FLOAT_EQ(h.voices[1].gainRight, 0);
}

TEST(AudioFeed, TheSourceVolumeAndTheVoiceScaleMultiply) {
    Hearing h;
    AudioSource* s = h.SourceAt({}, 0);
    s->volume = 0.5f;
    s->PlayOneShot(AudioClip::Create("a", 1), 0.5f);
    ASSERT_EQ(h.Collect().size(), 1u);
    EXPECT_FLOAT_EQ(h.voices[0].gainLeft, 0.25f);
}

TEST(SoundDesign, EverySoundFamilyIsAudibleBoundedAndTheSameEveryTime) {
    for (const char* name : {"pistol_shot", "turret_shot_Sniper", "minigun_reload", "grenade_pin", "player_hit_1",
                             "grenade_explosion", "mine_explosion", "zombie3_attack_1", "buy", "buy_refused",
                             "pickup_dropMoney", "night_drone", "something_else"}) {
        const auto clip = AudioClip::Create(name, 0.8f);
        const std::vector<float> a = SoundDesign::Make(*clip, 8000);
        const std::vector<float> b = SoundDesign::Make(*clip, 8000);
        ASSERT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, b) << name;
        double energy = 0;
        for (float s : a) {
            ASSERT_LE(std::fabs(s), 1.0f) << name;
            energy += s * s;
        }
        // The mean square must pass 1e-5, a level of roughly 0.003, so a buffer of near silence
        // fails even though it is not empty.
        EXPECT_GT(energy / a.size(), 1e-5) << name;
    }
}

TEST(SoundDesign, EachWeaponKindHasAVoiceOfItsOwn) {
    const auto a = SoundDesign::Make(*AudioClip::Create("turret_shot_Pistol", 0.3f), 8000);
    const auto b = SoundDesign::Make(*AudioClip::Create("turret_shot_Sniper", 0.3f), 8000);
    EXPECT_NE(a, b);
}

TEST(SoundSynth, TheDroneLoopsWithoutAJump) {
    const auto d = SoundSynth::Drone(8000, 2);
    ASSERT_EQ(d.size(), 16000u);
    // On a loop the last sample is followed by the first, so their difference is the step heard at
    // the seam.
    EXPECT_NEAR(d.back(), d.front(), 0.02f);
}

}  // namespace
