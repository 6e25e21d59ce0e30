#pragma once
// A sound emitter. Headless there is no device, but the source keeps what it plays as
// voices that end after their clip's length divided by |pitch| of game time (a paused
// listener or a pitch of 0 holds them).
//
//   source->clip = reloadClip; source->pitch = clip->length / reloadTime; source->Play();
//   source->PlayOneShot(shotClip);        // overlaps whatever plays
//
// Play() (re)starts `clip` as the main voice and leaves one-shots alone; Stop() silences
// everything. isPlaying() is true while any voice sounds, one-shots included. Switching
// the source or its object off stops it; with playOnAwake it starts `clip` when switched on.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

#include <string>
#include <vector>

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

class AudioSource : public Behaviour {
public:
    struct Voice {
        std::string clipName;  // the clip's name
        bool oneShot = false;  // started by PlayOneShot
        float volume = 1;      // volume scale of the voice (PlayOneShot's volumeScale; 1 for the main voice)
        float position = 0;    // clip seconds played so far
        float length = 0;      // the clip's length in clip seconds
        AudioClipPtr clip;     // the clip itself
        int serial = 0;        // which start of this source it is (playCount() when it began)
    };

    AudioClipPtr clip;                                      // the main clip; default none
    float volume = 1;                                       // 0..1; default 1
    float pitch = 1;                                        // playback speed, -3..3 (negative: backwards); default 1
    bool loop = false;                                      // the main voice repeats until stopped; default false
    bool playOnAwake = true;                                // play `clip` when switched on; default true
    bool mute = false;                                      // silenced but still playing; default false
    float spatialBlend = 0;                                 // 0 = flat 2D sound .. 1 = fully positional; default 0
    float minDistance = 1;                                  // metres within which the volume is full, > 0; default 1
    float maxDistance = 500;                                // metres where the fade ends, > minDistance; default 500
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;  // distance fade; default Logarithmic
    int priority = 128;                                     // 0 (most important) .. 256; default 128

    // Starts `clip` from its beginning, replacing the main voice; nothing without a clip or
    // on a source that is switched off (a warning).
    void Play();
    // Starts `clip` on top of whatever plays; volumeScale 0..1. A null clip logs a warning.
    void PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;

    // The voices sounding now, the main voice first, then one-shots in start order.
    std::vector<Voice> voices() const;
    int playCount() const { return playCount_; }  // voices started so far (Play and PlayOneShot)

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ActiveVoice {
        AudioClipPtr clip;
        bool oneShot;
        float volumeScale;
        double position;   // clip seconds at `syncedAt`
        double syncedAt;   // game time of the last advance
        int serial;        // playCount_ when it started
    };
    bool CanPlay() const;
    double Now() const;
    double PositionNow(const ActiveVoice& v) const;
    bool Finished(const ActiveVoice& v, double position) const;
    void Advance();

    std::vector<ActiveVoice> voices_;  // main voice (if any) first
    int playCount_ = 0;
};
