/*
 * Keeps a slider's value within its range on reading and on setting, and notifies only when the
 * constrained value changes.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/InputTap.h"

#include "platform/util/Mathf.h"

float Slider::Constrain(float v) const {
    // A reversed range collapses to minValue.
    float lo = minValue, hi = maxValue < minValue ? minValue : maxValue;
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = Mathf::Round(v);
    return v;
}

// A range changed after the value was set clamps the value from then on.
float Slider::value() const {
    value_ = Constrain(value_);
    return value_;
}

void Slider::Set(float v, bool notify) {
    // value() applies a changed range first: with 8 stored and the maximum lowered to 5, setting 5
    // does not notify.
    float previous = value();
    value_ = Constrain(v);
    if (notify && value_ != previous) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue <= minValue) return 0;
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) {
    if (InputListener* heard = InputTap::Hear()) heard->OnSlider(*this, t);
    const InputTap::Handling handling;
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}
