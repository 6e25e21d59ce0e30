#pragma once
// A clip played once at a point in the world from an object of its own, which removes itself
// when the clip has played: the sound of something that is gone the same frame (an explosion,
// a spent mine) still sounds out. The settings are the source's, each with the source's own
// default, so a caller names only what it changes:
//
//   TemporarySound{.objectName = "TempAudio", .spatialBlend = 1}.Play(world(), explosionSound, centre);
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/util/Vector3.h"

#include <string>

class World;

struct TemporarySound {
    std::string objectName = "One shot audio";  // name of the holder object; default "One shot audio"
    float volume = 1;                           // 0..1; default 1
    float spatialBlend = 0;                     // 0 = flat 2D .. 1 = fully positional; default 0
    float minDistance = 1;                      // metres of full volume, > 0; default 1
    float maxDistance = 500;                    // metres where the fade ends, > minDistance; default 500
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;  // distance fade; default Logarithmic

    // Creates the holder at `position`, starts `clip` on it and destroys it after the clip's
    // length. A null clip plays nothing and creates nothing (nullptr).
    AudioSource* Play(World& world, const AudioClipPtr& clip, const Vector3& position) const;
};
