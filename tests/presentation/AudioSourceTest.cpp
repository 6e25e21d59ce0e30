/*
 * Plays sounds without a sound device and checks which voices a source holds as game time moves.
 * Play drives one main voice from the source's clip, while PlayOneShot adds voices beside it; both
 * appear in voices() until they end or are stopped. World::Advance moves the positions, scaled by
 * pitch and by the world's time scale. AudioListener's pause and volume are class-wide, so the
 * tests that change them put them back for those that follow.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lists the voices in the source's own order and marks one-shots with a star, so kind and order
// can be compared in one go.
std::vector<std::string> ClipNames(const AudioSource& s) {
    std::vector<std::string> out;
    for (const AudioSource::Voice& v : s.voices()) out.push_back(v.clipName + (v.oneShot ? "*" : ""));
    return out;
}

AudioSource* MakeSource(World& world) {
    auto* s = world.CreateGameObject("speaker")->AddComponent<AudioSource>();
    return s;
}

TEST(AudioSource, HelloWorldPlayLastsTheClipsLength) {
    World world;
    AudioSource* s = MakeSource(world);
    s->clip = AudioClip::Create("zombie_attack", 0.5f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // 0.45 s lies inside the 0.5 s clip, and 0.1 s more makes 0.55 s, past its end.
    world.Advance(0.45f);
    EXPECT_TRUE(s->isPlaying());
    world.Advance(0.1f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->voices().empty());
}

TEST(AudioSource, OneShotsOverlapWhilePlayReplacesTheMainVoice) {
    World world;
    AudioSource* s = MakeSource(world);
    AudioClipPtr shot = AudioClip::Create("shot", 1.0f);
    s->PlayOneShot(shot);
    s->PlayOneShot(shot, 0.5f);
    EXPECT_EQ(ClipNames(*s), (std::vector<std::string>{"shot*", "shot*"}));
    // The volume given with the call belongs to that voice.
    EXPECT_FLOAT_EQ(s->voices()[1].volume, 0.5f);

    s->clip = AudioClip::Create("hit1", 1.0f);
    s->Play();
    s->clip = AudioClip::Create("hit2", 1.0f);
    s->Play();
    // The second Play replaced "hit1", and the main voice stands first although both one-shots
    // began earlier.
    EXPECT_EQ(ClipNames(*s), (std::vector<std::string>{"hit2", "shot*", "shot*"}));
    // Two one-shots and two Plays; the replaced voice still counts.
    EXPECT_EQ(s->playCount(), 4);

    s->Stop();
    // No time has passed, so the 1 s one-shots would still be sounding if Stop ended the main
    // voice alone.
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, PlayRestartsTheMainVoiceFromItsBeginning) {
    World world;
    AudioSource* s = MakeSource(world);
    s->clip = AudioClip::Create("engine", 1.0f);
    s->Play();
    world.Advance(0.8f);
    s->Play();
    // 1.6 s have passed since the first Play, more than the clip's length, so it still sounds only
    // because the second Play began again at 0.
    world.Advance(0.8f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->voices()[0].position, 0.8f, 0.02f);
}

TEST(AudioSource, IsPlayingEndsAfterLengthOverAbsolutePitch) {
    struct Case {
        float length, pitch, stillPlayingAt, stoppedAt;
    };
    // A 1.25 s reload sound at pitch 0.75 lasts 1.6667 s; negative pitch plays backwards, as long.
    const Case cases[] = {{1.25f, 0.75f, 1.6f, 1.7f}, {1.0f, 2.0f, 0.45f, 0.55f}, {1.0f, -2.0f, 0.45f, 0.55f}};
    // Each case gets a fresh world, so no voice or clock carries over. At pitch 2 or -2 a 1 s clip
    // lasts 0.5 s, between the two sample times.
    for (const Case& c : cases) {
        World world;
        AudioSource* s = MakeSource(world);
        s->clip = AudioClip::Create("reload", c.length);
        s->pitch = c.pitch;
        s->Play();
        world.Advance(c.stillPlayingAt);
        EXPECT_TRUE(s->isPlaying()) << "pitch " << c.pitch;
        world.Advance(c.stoppedAt - c.stillPlayingAt);
        EXPECT_FALSE(s->isPlaying()) << "pitch " << c.pitch;
    }
}

TEST(AudioSource, PitchChangedMidPlayCountsFromThen) {
    World world;
    AudioSource* s = MakeSource(world);
    s->clip = AudioClip::Create("c", 1.0f);
    s->Play();
    world.Advance(0.5f);  // half the clip at pitch 1
    s->pitch = 0.5f;      // the other half now takes a second
    // 0.9 s at half pitch adds 0.45 s, so the position is about 0.95 of 1 s; the next 0.2 s adds
    // 0.1 and passes the end.
    world.Advance(0.9f);
    EXPECT_TRUE(s->isPlaying());
    world.Advance(0.2f);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, GameTimeDrivesPlaybackSoAPausedGameHoldsTheSound) {
    World world;
    AudioSource* s = MakeSource(world);
    s->clip = AudioClip::Create("c", 0.5f);
    s->Play();
    world.time().timeScale = 0;
    // Four times the clip's length, but at time scale 0 none of it reaches the voice.
    world.Advance(2.0f);
    EXPECT_TRUE(s->isPlaying());
    world.time().timeScale = 1;
    world.Advance(0.6f);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, ListenerPauseHoldsEverySource) {
    World world;
    AudioSource* s = MakeSource(world);
    s->clip = AudioClip::Create("c", 0.5f);
    s->Play();
    AudioListener::pause = true;
    world.Advance(1.0f);
    // Stored first, so that the class-wide pause is lifted before anything is checked.
    bool playingWhilePaused = s->isPlaying();
    AudioListener::pause = false;
    EXPECT_TRUE(playingWhilePaused);
    // The whole 0.5 s is still to play, as the paused second did not count.
    world.Advance(0.6f);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, LoopingMainVoicePlaysUntilStopped) {
    World world;
    AudioSource* s = MakeSource(world);
    s->clip = AudioClip::Create("spin", 0.3f);
    s->loop = true;
    s->Play();
    world.Advance(2.0f);
    ASSERT_TRUE(s->isPlaying());
    // The position wraps at the clip's length: after 2 s of a 0.3 s clip it is about 0.2, not 2.
    EXPECT_LT(s->voices()[0].position, 0.3f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, SwitchingOffStopsAndPlayOnAwakeStartsTheClipWhenSwitchedOn) {
    World world;
    GameObject* o = world.CreateGameObject("TempAudio");
    // Off while the clip is assigned, so that switching on has something to start.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("explosion", 2.0f);
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    o->SetActive(false);
    EXPECT_FALSE(s->isPlaying());

    LogCapture capture;
    // The object is still off here, so Play must refuse and log instead of starting a voice.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(capture.Contains("Can not play a disabled audio source"));
}

TEST(AudioSource, OneShotWithoutAClipWarnsAndPlaysNothing) {
    World world;
    AudioSource* s = MakeSource(world);
    LogCapture capture;
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(capture.Contains("PlayOneShot was called with a null AudioClip."));
}

TEST(AudioListener, VolumeIsClassWideAndReadsClamped) {
    EXPECT_FLOAT_EQ(AudioListener::volume, 1);
    AudioListener::volume = 0;
    EXPECT_FLOAT_EQ(AudioListener::effectiveVolume(), 0);
    // The field keeps what it was given; the clamp is applied on reading through
    // effectiveVolume().
    AudioListener::volume = 3;
    EXPECT_FLOAT_EQ(AudioListener::effectiveVolume(), 1);
    // Back to the value this test expects at its start, since the field outlives the test.
    AudioListener::volume = 1;
}

TEST(AudioClip, NegativeLengthIsStoredAsZero) {
    EXPECT_FLOAT_EQ(AudioClip::Create("x", -1)->length, 0);
    EXPECT_EQ(AudioClip::Create("boom", 2.5f)->name, "boom");
}

}  // namespace
