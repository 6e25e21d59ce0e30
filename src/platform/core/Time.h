#pragma once
// The world's clock. Game code reads it through Component::time(); timeScale,
// targetFrameRate and vSyncCount are writable requests.
#include <cstdint>

struct Time {
    float time = 0;               // scaled seconds since the world started
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledTime = 0;       // real seconds since the world started
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float timeScale = 1;          // 0 pauses game time; default 1, limits >= 0
    float fixedDeltaTime = 0.02f; // physics step, seconds
    int frameCount = 0;           // frames begun so far
    int targetFrameRate = -1;     // frame-rate request for the window; -1 means platform default
    int vSyncCount = 1;           // vertical-sync request for the window: 0 off, 1 every refresh
    double timeAsDouble = 0;      // `time` at double precision; timers compare against this
    double unscaledTimeAsDouble = 0;
};
