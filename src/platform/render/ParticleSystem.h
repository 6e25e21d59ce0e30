#pragma once
// A particle effect (muzzle flash, explosion, sparks). Headless there are no particles;
// the system tracks whether it plays and how often it was started. A non-looping effect
// stops by itself `main.duration` seconds of game time after Play.
//
//   atesParticle->Play();   // restarts from the beginning when already playing
#include "platform/core/Component.h"
#include "platform/util/Color.h"

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5;                  // seconds of one emission cycle, > 0; default 5
        bool loop = true;                    // repeat the cycle until stopped; default true
        Color startColor = Color::white();   // colour of new particles; default white
        float startLifetime = 5;             // seconds a particle lives, >= 0; default 5
        float startSize = 1;                 // metres; default 1
        float startSpeed = 5;                // metres per second; default 5
    };

    MainModule main;           // the main settings
    bool playOnAwake = true;   // start playing when the object becomes active; default true

    void Play();
    void Stop();
    bool isPlaying() const;
    bool isStopped() const { return !isPlaying(); }
    int playCount() const { return playCount_; }  // Play calls so far

    void OnEnable() override;
    void OnDisable() override;

private:
    double Now() const;
    bool playing_ = false;
    double startedAt_ = 0;
    int playCount_ = 0;
};
