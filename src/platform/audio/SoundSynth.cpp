/*
 * Builds sounds sample by sample from seeded noise, sines or a sawtooth, shaped by envelopes and
 * in places a low-pass filter. The recipes share a path: Frames sizes the buffer, a loop fills it
 * and Normalise scales it last to a peak of the recipe's own, so levels inside a loop matter only
 * relative to each other. Noise, filter and phase state lives in locals, so no call affects the
 * next. The rate must be positive, since time is derived by dividing by it.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// xorshift32: tiny, seeded, identical everywhere.
class Noise {
public:
    // Xorshift never leaves a state of zero, so seed 0 is swapped for a nonzero constant.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state to about -1..1; a state of 2147483648 gives 0.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// One-pole low-pass; its corner may move from sample to sample.
class LowPass {
public:
    float Step(float in, float cornerHz, int rate) {
        // The share of the gap to the input closed in this step: a 3000 Hz corner at 48000 gives
        // about 0.32, a corner of 0 gives 0 and holds the output.
        const float a = 1 - std::exp(-kTwoPi * cornerHz / rate);
        out_ += a * (in - out_);
        return out_;
    }

private:
    float out_ = 0;
};

// Negative lengths give an empty buffer; 0.25 s at 48000 gives 12000 samples.
size_t Frames(int rate, float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * rate); }

// A short attack keeps every sound from starting with a click of its own.
float Attack(size_t i, int rate, float seconds = 0.002f) {
    const float t = static_cast<float>(i) / rate;
    return t < seconds ? t / seconds : 1.0f;
}

void Normalise(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    // A silent or empty buffer stays as it is, avoiding a division by zero.
    if (top <= 0) return;
    for (float& v : s) v *= peak / top;
}

}  // namespace

uint32_t SoundSynth::Hash(const char* text) {
    uint32_t h = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash between platforms. The text must be non-null and zero-terminated.
    for (; *text; ++text) h = (h ^ static_cast<unsigned char>(*text)) * 16777619u;
    return h;
}

std::vector<float> SoundSynth::Shot(int rate, const Burst& b) {
    std::vector<float> s(Frames(rate, b.seconds));
    Noise noise(b.seed);
    LowPass lp;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float env = std::exp(-b.decay * t) * Attack(i, rate);
        const float crack = lp.Step(noise.Next(), b.brightness, rate);
        // The thump decays at 0.7 of the noise's rate, so it outlasts the crack. It needs no
        // attack because a sine starts at 0.
        const float thump = std::sin(kTwoPi * b.bodyHz * t) * std::exp(-b.decay * 0.7f * t);
        s[i] = env * (crack * (1 - b.body)) + thump * b.body;
    }
    Normalise(s, 0.9f);
    return s;
}

std::vector<float> SoundSynth::Clicks(int rate, float seconds, int count, uint32_t seed) {
    std::vector<float> s(Frames(rate, seconds));
    Noise noise(seed);
    const size_t click = Frames(rate, 0.012f);
    // Three clicks start at a quarter, half and three quarters of the clip; a count of 0 leaves
    // silence. The noise runs on from click to click, so they differ, and overlapping clicks add
    // up.
    for (int c = 0; c < count; ++c) {
        // Clicks spread over the clip: the magazine out, in, and the slide.
        const size_t at = s.size() * static_cast<size_t>(c + 1) / static_cast<size_t>(count + 1);
        for (size_t i = 0; i < click && at + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            s[at + i] += noise.Next() * std::exp(-400 * t) + 0.5f * std::sin(kTwoPi * 2200 * t) * std::exp(-300 * t);
        }
    }
    Normalise(s, 0.6f);
    return s;
}

std::vector<float> SoundSynth::Thud(int rate, float seconds, uint32_t seed) {
    return Shot(rate, {.seconds = seconds, .brightness = 600, .decay = 14, .body = 0.6f, .bodyHz = 70, .seed = seed});
}

std::vector<float> SoundSynth::Boom(int rate, float seconds, uint32_t seed) {
    std::vector<float> s(Frames(rate, seconds));
    Noise noise(seed);
    LowPass lp, lp2;
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float env = std::exp(-3.5f * t) * Attack(i, rate, 0.01f);
        // The first filter's corner falls from 410 Hz towards 60 Hz, so the rumble darkens as it
        // fades.
        const float rumble = lp2.Step(lp.Step(noise.Next(), 350 * std::exp(-2 * t) + 60, rate), 400, rate);
        // Phase is accumulated because the pitch moves, from 80 Hz towards 25 Hz; multiplying the
        // current pitch by the elapsed time would bend it wrongly.
        phase += kTwoPi * (55 * std::exp(-1.5f * t) + 25) / rate;  // a falling low tone under the rumble
        s[i] = env * (rumble * 3 + 0.5f * std::sin(phase));
    }
    Normalise(s, 0.95f);
    return s;
}

std::vector<float> SoundSynth::Groan(int rate, float seconds, float hz, uint32_t seed) {
    std::vector<float> s(Frames(rate, seconds));
    Noise noise(seed);
    LowPass lp;
    float phase = 0;
    const float len = std::max(seconds, 0.01f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float shape = std::sin(std::numbers::pi_v<float> * t / len);  // swell and fade
        // A 6% vibrato rides on a pitch that drops by a quarter: 100 Hz ends near 75 Hz.
        const float f = hz * (1 + 0.06f * std::sin(kTwoPi * 5.5f * t)) * (1 - 0.25f * t / len);
        // Counted in cycles, not radians, so the fractional part below gives the sawtooth
        // directly.
        phase += f / rate;
        const float saw = 2 * (phase - std::floor(phase)) - 1;
        s[i] = shape * lp.Step(saw + 0.3f * noise.Next(), 700, rate);
    }
    Normalise(s, 0.7f);
    return s;
}

std::vector<float> SoundSynth::Chime(int rate, float seconds, bool rising) {
    std::vector<float> s(Frames(rate, seconds));
    const float notes[2] = {rising ? 880.0f : 440.0f, rising ? 1318.5f : 349.2f};
    const size_t half = s.size() / 2;
    for (size_t i = 0; i < s.size(); ++i) {
        const int n = i < half ? 0 : 1;
        // Time restarts at the second note, giving it its own attack and decay.
        const float t = static_cast<float>(i - (n ? half : 0)) / rate;
        const float env = std::exp(-(rising ? 6.0f : 9.0f) * t) * Attack(i - (n ? half : 0), rate, 0.004f);
        const float f = notes[n];
        s[i] = env * (std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2 * f * t));
    }
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> SoundSynth::Whoosh(int rate, float seconds, uint32_t seed) {
    std::vector<float> s(Frames(rate, seconds));
    Noise noise(seed);
    LowPass lp;
    const float len = std::max(seconds, 0.01f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float shape = std::sin(std::numbers::pi_v<float> * t / len);
        // The swell drives both loudness and filter corner, so the sound is loudest and brightest,
        // at 2800 Hz, halfway through.
        s[i] = shape * shape * lp.Step(noise.Next(), 300 + 2500 * shape, rate);
    }
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> SoundSynth::Drone(int rate, float seconds) {
    // Whole cycles of both tones and of the slow swell, so the loop point is seamless.
    const float len = std::max(1.0f, std::round(seconds));
    // The length can differ from the request: 2.6 s becomes 3 s and 0.3 s becomes 1 s. Tones of
    // whole hertz complete whole cycles in whole seconds.
    std::vector<float> s(Frames(rate, len));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float swell = 0.75f + 0.25f * std::sin(kTwoPi * t / len);
        s[i] = swell * (std::sin(kTwoPi * 55 * t) + 0.6f * std::sin(kTwoPi * 82 * t) + 0.2f * std::sin(kTwoPi * 110 * t));
    }
    Normalise(s, 0.25f);
    return s;
}
