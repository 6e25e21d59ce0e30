/*
 * Tracks playback from a flag and a start time, without a per-frame update.
 */
#include "platform/render/ParticleSystem.h"

double ParticleSystem::Now() const { return gameObject() ? time().timeAsDouble : 0.0; }

void ParticleSystem::Play() {
    playing_ = true;
    startedAt_ = Now();
    ++playCount_;
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const {
    if (!playing_) return false;
    // With duration 5 and a start at 10, this turns false at 15.
    return main.loop || Now() - startedAt_ < main.duration;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(); }
