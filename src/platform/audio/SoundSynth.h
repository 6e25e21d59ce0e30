#pragma once
// A few lines of synthesis for each kind of sound the game makes, so no recorded audio ships.
// Every recipe is deterministic: the same arguments give the same samples on every machine.
// Samples are mono floats in -1..1 at `rate` samples per second.
//
//   std::vector<float> bang = SoundSynth::Shot(48000, {.seconds = 0.3f, .brightness = 4000});
#include <cstdint>
#include <vector>

class SoundSynth {
public:
    struct Burst {
        float seconds = 0.3f;        // length of the sound
        float brightness = 3000;     // low-pass corner of the noise, Hz
        float decay = 18;            // envelope fall per second (e-folds)
        float body = 0;              // share of a low sine thump under the noise, 0..1
        float bodyHz = 90;           // pitch of the thump
        uint32_t seed = 1;           // noise seed
    };

    static std::vector<float> Shot(int rate, const Burst& b);    // a gunshot: a bright noise crack
    static std::vector<float> Clicks(int rate, float seconds, int count, uint32_t seed);  // reload clicks
    static std::vector<float> Thud(int rate, float seconds, uint32_t seed);  // a hit or an impact
    static std::vector<float> Boom(int rate, float seconds, uint32_t seed);  // explosions and mines
    static std::vector<float> Groan(int rate, float seconds, float hz, uint32_t seed);  // a zombie's voice
    static std::vector<float> Chime(int rate, float seconds, bool rising);  // rising: a purchase; falling: a refusal
    static std::vector<float> Whoosh(int rate, float seconds, uint32_t seed);  // a pickup flying home
    static std::vector<float> Drone(int rate, float seconds);   // a quiet loop for the night; ends where it starts

    // FNV-1a of a text, for seeds and small variations that must not change between runs.
    static uint32_t Hash(const char* text);
};
