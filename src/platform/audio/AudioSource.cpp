/*
 * Tracks playback as arithmetic on game time: a voice stores a position and the time at which it
 * held, and readers extrapolate from that pair without changing it. Advance moves the pair up to
 * now and drops finished voices; it runs on Update and before a new voice starts. A main voice
 * stays at the front of the list, which is how Play finds the one to replace.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioListener.h"
#include "platform/log/Debug.h"

#include <cmath>

double AudioSource::Now() const { return gameObject() ? time().timeAsDouble : 0.0; }

// A source may be started while its object is being built (before OnEnable has run), but
// not while it or its object is switched off.
bool AudioSource::CanPlay() const { return gameObject() && enabled() && gameObject()->activeInHierarchy(); }

// During a pause the stored position stands still while Advance still renews syncedAt, so paused
// time is not added on resuming. Otherwise position 3 synced 0.5 s ago at pitch -2 gives 4.
double AudioSource::PositionNow(const ActiveVoice& v) const {
    if (AudioListener::pause) return v.position;
    return v.position + (Now() - v.syncedAt) * std::fabs(pitch);
}

bool AudioSource::Finished(const ActiveVoice& v, double position) const {
    // A looping clip of zero length counts as finished, which also keeps fmod from dividing by
    // zero.
    if (!v.oneShot && loop && v.clip->length > 0) return false;
    return position >= v.clip->length;
}

void AudioSource::Play() {
    if (!clip) return;
    if (!CanPlay()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    Advance();
    if (!voices_.empty() && !voices_.front().oneShot) voices_.erase(voices_.begin());
    // The serial is the count before the increment, so the first voice gets 0.
    voices_.insert(voices_.begin(), ActiveVoice{clip, false, 1.0f, 0.0, Now(), playCount_});
    ++playCount_;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!CanPlay()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    Advance();
    voices_.push_back(ActiveVoice{oneShotClip, true, volumeScale, 0.0, Now(), playCount_});
    ++playCount_;
}

void AudioSource::Stop() { voices_.clear(); }

bool AudioSource::isPlaying() const {
    for (const ActiveVoice& v : voices_)
        if (!Finished(v, PositionNow(v))) return true;
    return false;
}

std::vector<AudioSource::Voice> AudioSource::voices() const {
    std::vector<Voice> out;
    for (const ActiveVoice& v : voices_) {
        double pos = PositionNow(v);
        if (Finished(v, pos)) continue;
        float length = v.clip->length;
        // Position 5 in a looping 2 s clip reads as 1.
        if (!v.oneShot && loop && length > 0) pos = std::fmod(pos, static_cast<double>(length));
        out.push_back({v.clip->name, v.oneShot, v.volumeScale, static_cast<float>(pos), length, v.clip, v.serial});
    }
    return out;
}

// Brings every voice up to now at the current pitch and drops the finished ones, so a
// pitch change counts from the frame it was made.
void AudioSource::Advance() {
    double now = Now();
    for (ActiveVoice& v : voices_) {
        v.position = PositionNow(v);
        v.syncedAt = now;
        if (!v.oneShot && loop && v.clip->length > 0)
            v.position = std::fmod(v.position, static_cast<double>(v.clip->length));
    }
    std::erase_if(voices_, [this](const ActiveVoice& v) { return Finished(v, v.position); });
}

void AudioSource::Update() { Advance(); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
