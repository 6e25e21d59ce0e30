#pragma once
// A smoothed frame-rate readout for the desktop, with two debugging keys: one runs the game six
// times faster, the other back at normal speed. Asks for 60 frames a second with vertical sync.
// The speed keys are keys of their own: on the digits they would also open the armory and the
// supplies, which the digits 1 and 2 do, and a play binding must not take them over.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Text.h"

class FPSDisplay : public Behaviour {
public:
    static constexpr KeyCode kFasterKey = KeyCode::F5;       // default of fasterKey
    static constexpr KeyCode kNormalSpeedKey = KeyCode::F6;  // default of normalSpeedKey

    Ref<Text> fpsText;                      // the readout; scene, may be absent
    KeyCode fasterKey = kFasterKey;         // sets the time scale to 6; default F5
    KeyCode normalSpeedKey = kNormalSpeedKey;  // sets the time scale back to 1; default F6

    void Start() override;
    void Update() override;

    float smoothedFrameTime() const { return deltaTime; }

private:
    float deltaTime = 0;  // smoothed unscaled frame time, seconds
};
