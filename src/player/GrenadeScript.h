#pragma once
// The thrown grenade's own sound: the first time it hits something it plays one impact clip
// drawn at random; later bounces are silent. The player controller times its explosion.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

class AudioSource;

class GrenadeScript : public Behaviour {
public:
    std::vector<AudioClipPtr> grenadeImpactSounds;  // impact sounds, one drawn at random; empty is silent
    Ref<AudioSource> audioSource;                   // plays the impact; a flat one is added at start when none is set

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    bool impactPlayed() const { return hasPlayedImpactSound; }

private:
    bool hasPlayedImpactSound = false;  // the impact sound has been played
};
