#include "garage/RotateWithSlider.h"

#include "garage/Camber.h"
#include "platform/log/Debug.h"
#include "platform/store/PlayerPrefs.h"

void RotateWithSlider::Awake() {
    if (!slider) {
        Debug::LogWarning(name() + ": no slider is set; the camber cannot be adjusted.");
        return;
    }
    slider->onValueChanged.AddListener(this, &RotateWithSlider::OnSliderChanged);
    previousValue = slider->value();
    if (sayi == 0 || sayi == 1) slider->SetValue(Camber::Stored(sayi));
}

void RotateWithSlider::OnSliderChanged(float value) {
    if (sayi != 0 && sayi != 1) return;
    Wheel = FindWithTag(Camber::WheelTag(sayi));
    // An absolute angle, not a turn by the change: a wheel set shown since the last change
    // would otherwise carry the old set's angle on top of its own.
    if (!Camber::Apply(world(), sayi, value))
        Debug::LogWarning(name() + ": no wheel tagged " + std::string(Camber::WheelTag(sayi)) +
                          " is in the scene; the camber is stored only.");
    previousValue = value;
    PlayerPrefs::SetFloat(Camber::Key(sayi), value);
    PlayerPrefs::Save();
}
