/*
 * Checks how the mixer turns published snapshots of voices into interleaved stereo samples. A test
 * publishes a list with a master volume and a pause flag, renders some frames, then compares
 * samples or counts the audible ones. The mixer keeps play positions between snapshots by voice
 * key, so several tests publish and render in turns. Global allocation is replaced for the whole
 * program so that the last test can count it.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numeric>
#include <vector>

// Counts every allocation the process makes while `counting` is on, to prove the audio
// callback's path never allocates.
namespace {
// Off by default, so allocations by the test framework and by test setup go uncounted.
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
}  // namespace

// Array new forwards here by default, so arrays are counted too. malloc(0) may return null without
// being out of memory, hence the request for at least one byte. The deletes below must hand this
// memory to free.
void* operator new(std::size_t n) {
    if (counting.load()) allocations.fetch_add(1);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kRate = 1000;  // a small rate keeps the sample arithmetic readable

std::vector<float> Constant(size_t frames, float value) { return std::vector<float>(frames, value); }

// The voice holds a bare pointer into the samples, so the vector must outlive every render that
// uses the voice.
MixVoice VoiceOf(uint64_t key, const std::vector<float>& samples, float gain = 1) {
    MixVoice v;
    v.key = key;
    v.clip = {samples.data(), static_cast<uint32_t>(samples.size()), kRate};
    v.gainLeft = v.gainRight = gain;
    return v;
}

std::vector<float> Render(Mixer& m, size_t frames) {
    std::vector<float> out(frames * 2, -7.0f);  // garbage the mixer must overwrite
    m.Render(out.data(), frames);
    return out;
}

// Stereo frames with any sound in them.
size_t AudibleFrames(const std::vector<float>& out) {
    size_t n = 0;
    for (size_t f = 0; f < out.size() / 2; ++f)
        if (std::fabs(out[2 * f]) > 1e-6f || std::fabs(out[2 * f + 1]) > 1e-6f) ++n;
    return n;
}

TEST(Mixer, HelloWorldOneVoicePlaysItsSamplesOnBothChannels) {
    Mixer m(kRate);
    const auto clip = Constant(100, 0.5f);
    const MixVoice v = VoiceOf(1, clip);
    m.Publish({&v, 1}, 1, false);
    const auto out = Render(m, 10);
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.5f);
}

TEST(Mixer, OverlappingOneShotsSumAndTheMasterVolumeScalesThem) {
    const auto clip = Constant(100, 0.25f);
    const MixVoice two[2] = {VoiceOf(1, clip), VoiceOf(2, clip)};
    struct Case {
        float master;
        float expected;
    };
    // Two voices of 0.25 sum to 0.5 before the master volume; index 39 is the right channel of the
    // last of 20 frames.
    for (const Case c : {Case{1, 0.5f}, Case{0.5f, 0.25f}, Case{0, 0}}) {
        Mixer m(kRate);
        m.Publish(two, c.master, false);
        const auto out = Render(m, 20);
        EXPECT_FLOAT_EQ(out[0], c.expected) << "master " << c.master;
        EXPECT_FLOAT_EQ(out[39], c.expected) << "master " << c.master;
    }
}

TEST(Mixer, ASumBeyondFullScaleIsClampedNotWrapped) {
    Mixer m(kRate);
    const auto clip = Constant(50, 0.8f);
    const MixVoice two[2] = {VoiceOf(1, clip), VoiceOf(2, clip)};
    m.Publish(two, 1, false);
    EXPECT_FLOAT_EQ(Render(m, 4)[0], 1.0f);
}

TEST(Mixer, PitchChangesHowLongAClipLasts) {
    const auto clip = Constant(100, 1);
    struct Case {
        float pitch;
        size_t audible;
    };
    // A pitch of 2 uses up 100 samples in 50 frames and 0.5 stretches them over 200. A pitch of -1
    // lasts as long as 1; the clip is constant, so this says nothing about direction.
    for (const Case c : {Case{1, 100}, Case{2, 50}, Case{0.5f, 200}, Case{-1, 100}}) {
        Mixer m(kRate);
        MixVoice v = VoiceOf(1, clip);
        v.pitch = c.pitch;
        m.Publish({&v, 1}, 1, false);
        EXPECT_EQ(AudibleFrames(Render(m, 400)), c.audible) << "pitch " << c.pitch;
    }
}

TEST(Mixer, ResamplingInterpolatesBetweenSamples) {
    Mixer m(kRate);
    const std::vector<float> ramp = {0, 0.1f, 0.2f, 0.3f};
    MixVoice v = VoiceOf(1, ramp);
    v.pitch = 0.5f;
    m.Publish({&v, 1}, 1, false);
    // At half pitch, output frame n reads position n / 2, so frame 3 falls at 1.5, between 0.1 and
    // 0.2.
    const auto out = Render(m, 4);
    EXPECT_FLOAT_EQ(out[2], 0.05f);  // halfway between the first two samples
    EXPECT_FLOAT_EQ(out[6], 0.15f);
}

TEST(Mixer, AVoiceKeepsItsPositionAcrossSnapshotsAndAnEndedOneNeverRestarts) {
    Mixer m(kRate);
    std::vector<float> ramp(30);
    std::iota(ramp.begin(), ramp.end(), 0.0f);
    for (float& s : ramp) s /= 100;
    const MixVoice v = VoiceOf(7, ramp);
    m.Publish({&v, 1}, 1, false);
    Render(m, 10);
    m.Publish({&v, 1}, 1, false);  // the scene still lists it: it goes on, not from the start
    EXPECT_FLOAT_EQ(Render(m, 1)[0], 0.10f);
    // Eleven of the 30 samples are used by now, so 40 more frames run past the end. The key stays
    // listed afterwards, and the mixer must still remember that it finished.
    Render(m, 40);                 // past its end
    m.Publish({&v, 1}, 1, false);  // the scene's clock lags a little behind the device's
    EXPECT_EQ(AudibleFrames(Render(m, 40)), 0u);
}

TEST(Mixer, AVoiceTheSceneDropsFadesOutWithinFiveMilliseconds) {
    Mixer m(48000);
    const auto clip = Constant(48000, 1);
    MixVoice v = VoiceOf(1, clip);
    // VoiceOf sets the rate to 1000; left at that, the clip would be stretched 48 times on this
    // mixer.
    v.clip.sampleRate = 48000;
    m.Publish({&v, 1}, 1, false);
    Render(m, 64);
    m.Publish({}, 1, false);  // Play() replaced it, or Stop()
    const auto out = Render(m, 480);
    EXPECT_GT(out[0], 0.9f);                // no click: it starts from full
    // 5 ms at 48000 frames a second is 240 frames, with one to spare.
    EXPECT_LE(AudibleFrames(out), 241u);    // and is gone after 5 ms
}

TEST(Mixer, LoopsWrapUntilTheSceneStopsThem) {
    Mixer m(kRate);
    const std::vector<float> clip = {0.1f, 0.2f, 0.3f};
    MixVoice v = VoiceOf(1, clip);
    v.loop = true;
    m.Publish({&v, 1}, 1, false);
    const auto out = Render(m, 7);
    EXPECT_FLOAT_EQ(out[2 * 3], 0.1f);
    EXPECT_FLOAT_EQ(out[2 * 6], 0.1f);
}

TEST(Mixer, APausedGameIsSilentAndHoldsEveryVoiceWhereItIs) {
    Mixer m(kRate);
    std::vector<float> ramp(50);
    // Starting at 1 leaves no silent sample in the ramp, so a voice that went on playing through
    // the pause could not pass for silence.
    std::iota(ramp.begin(), ramp.end(), 1.0f);
    for (float& s : ramp) s /= 100;
    const MixVoice v = VoiceOf(1, ramp);
    m.Publish({&v, 1}, 1, false);
    Render(m, 5);
    m.Publish({&v, 1}, 1, true);
    EXPECT_EQ(AudibleFrames(Render(m, 100)), 0u);
    m.Publish({&v, 1}, 1, false);
    EXPECT_FLOAT_EQ(Render(m, 1)[0], 0.06f);  // the sixth sample, where the pause caught it
}

TEST(Mixer, GainsPanTheVoiceBetweenTheChannels) {
    Mixer m(kRate);
    const auto clip = Constant(10, 1);
    MixVoice v = VoiceOf(1, clip);
    v.gainLeft = 0.2f;
    v.gainRight = 0.9f;
    m.Publish({&v, 1}, 1, false);
    const auto out = Render(m, 1);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[1], 0.9f);
}

TEST(Mixer, TheCallbackPathNeverAllocates) {
    Mixer m(48000);
    const auto clip = Constant(48000, 0.1f);
    std::vector<MixVoice> voices;
    // Ten voices over the limit, so publishing too many is checked for allocations as well.
    for (uint64_t k = 0; k < Mixer::kMaxVoices + 10; ++k) voices.push_back(VoiceOf(k, clip));
    std::vector<float> out(2 * 512);
    allocations = 0;
    counting = true;
    for (int frame = 0; frame < 50; ++frame) {
        m.Publish(voices, 1, false);  // the main thread's side does not allocate either
        m.Render(out.data(), 512);
        // Dropping voices midway also runs their fade-outs under the count; erase shifts the
        // elements in place and allocates nothing itself.
        if (frame == 25) voices.erase(voices.begin(), voices.begin() + 100);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
