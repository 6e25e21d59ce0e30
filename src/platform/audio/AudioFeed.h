#pragma once
// Turns what the scene's audio sources play into the mixer's voices as the listener hears
// them: the main camera is the ear (its right hand is the right channel), a source's volume,
// its voice's volume scale, the distance fade of its 3D settings and equal-power panning
// give each voice its two gains. Main thread, once a frame.
//
//   AudioFeed::Collect(world, bank, voices);
//   mixer.Publish(voices, AudioListener::effectiveVolume(), paused);
#include "platform/audio/Mixer.h"
#include "platform/util/Vector3.h"

#include <vector>

class AudioSource;
class ClipBank;
class World;

class AudioFeed {
public:
    struct Ear {
        Vector3 position;
        Vector3 right = Vector3::right();
    };

    // Replaces `out` with the voices of every active, enabled, unmuted source in `world`.
    static void Collect(const World& world, ClipBank& bank, std::vector<MixVoice>& out);
    // The same for one source heard from `ear` (appended to `out`).
    static void Collect(const AudioSource& source, const Ear& ear, ClipBank& bank, std::vector<MixVoice>& out);

    // Volume factor of a source `distance` metres away: 1 within minDistance, 0 at and beyond
    // maxDistance, the rolloff curve between.
    static float DistanceGain(const AudioSource& source, float distance);
};
