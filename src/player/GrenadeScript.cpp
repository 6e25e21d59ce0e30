/*
 * Makes sure there is an audio source at start, then plays one random impact clip on the first
 * collision.
 */
#include "player/GrenadeScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/util/Random.h"

void GrenadeScript::Start() {
    if (audioSource) return;
    AudioSource* source = gameObject()->AddComponent<AudioSource>();
    source->spatialBlend = 0;
    audioSource = source;
}

void GrenadeScript::OnCollisionEnter(const Collision& /*collision*/) {
    if (hasPlayedImpactSound) return;
    // Set before the checks below, so a first hit with no clips or source still uses up the one
    // chance.
    hasPlayedImpactSound = true;
    if (grenadeImpactSounds.empty() || !audioSource) return;
    const int pick = Random::Range(0, static_cast<int>(grenadeImpactSounds.size()));
    audioSource->clip = grenadeImpactSounds[static_cast<size_t>(pick)];
    audioSource->Play();
}
