#pragma once
// A frame-rate readout for phones: asks the engine for `targetFps` with vertical sync off and
// shows "FPS: N" at the top centre four times a second, green, yellow or red by the rate.
// Without `textRef` it makes its own readout; an "FPS_Canvas" that survived an earlier scene
// is reused with its readout, so scene loads never stack frozen copies. Counts unscaled time.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class MobileFPS : public Behaviour {
public:
    float updateInterval = 0.25f;  // unscaled seconds between refreshes; default 0.25
    int targetFps = 60;            // frame rate requested from the engine; default 60
    int goodFps = 55;              // at or above: green; default 55
    int okFps = 40;                // at or above (below goodFps): yellow, below: red; default 40
    Ref<Text> textRef;             // the readout; scene, made when missing

    static constexpr Color kGood{0, 1, 0, 1};
    static constexpr Color kOk{1, 235.0f / 255, 4.0f / 255, 1};
    static constexpr Color kBad{1, 0, 0, 1};

    void Awake() override;
    void Update() override;

    float fps() const { return fps_; }

private:
    void EnsureReadout();
    void PlaceReadout();
    void Refresh();

    float accumTime = 0;   // unscaled seconds since the last refresh
    int frames = 0;        // frames since the last refresh
    float fps_ = 0;        // the last computed rate
    float nextUpdate = 0;  // unscaled time of the next refresh
    std::string sb;        // reused for the text
};
