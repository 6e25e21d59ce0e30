#pragma once
// A smoothed frame-rate readout for the desktop, with two debugging keys: 1 runs the game six
// times faster, 2 back at normal speed. Asks for 60 frames a second with vertical sync.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class FPSDisplay : public Behaviour {
public:
    Ref<Text> fpsText;  // the readout; scene, may be absent

    void Start() override;
    void Update() override;

    float smoothedFrameTime() const { return deltaTime; }

private:
    float deltaTime = 0;  // smoothed unscaled frame time, seconds
};
