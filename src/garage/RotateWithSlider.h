#pragma once
// Camber of one adjustable wheel: the slider stands the wheel tagged "WheelFL" (sayi 0) or
// "WheelBR" (sayi 1) at its angle about the local z axis and keeps the value under "CamberNew"
// or "CamberNew2" (see Camber).
#include "platform/core/Behaviour.h"
#include "platform/ui/Slider.h"

class RotateWithSlider : public Behaviour {
public:
    int sayi = 0;               // 0 = front-left wheel, 1 = back-right wheel
    Ref<Slider> slider;         // the camber slider
    Ref<GameObject> Wheel;      // the wheel found by its tag at each change
    float previousValue = 0;    // slider value of the last change, degrees

    void Awake() override;
    void OnSliderChanged(float value);
};
