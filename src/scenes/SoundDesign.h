#pragma once
// The game's sounds, synthesised from each clip's name and length when the sound device first
// needs them: every weapon and turret kind has a gunshot voice of its own, reloads click, hits
// thud, explosions boom, zombies groan, purchases chime, pickups whoosh.
//
//   ClipBank bank(rate, &SoundDesign::Make);
#include "platform/audio/AudioClip.h"

#include <vector>

class SoundDesign {
public:
    static std::vector<float> Make(const AudioClip& clip, int sampleRate);
};
