#pragma once
// A slider over minValue..maxValue. SetValue clamps (and rounds when wholeNumbers) and
// notifies onValueChanged only when the value changes; the player's drag is SetValue too.
//
//   healthSlider->maxValue = maxHealth;
//   healthSlider->SetValue(health);
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Slider : public Selectable {
public:
    float minValue = 0;         // lower end; default 0
    float maxValue = 1;         // upper end, >= minValue; default 1
    bool wholeNumbers = false;  // values round to whole numbers (halves to even); default false
    UIEvent<float> onValueChanged;  // the new value, after each change

    // The value, clamped into the current range (a range set after the value clamps it).
    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // (value - min) / (max - min), 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    mutable float value_ = 0;
};
