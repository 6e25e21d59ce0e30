/*
 * Turns a wheel by the change in slider value and stores the value itself as the camber. Any sayi
 * other than 0 or 1 neither restores nor adjusts anything.
 */
#include "garage/RotateWithSlider.h"

#include "garage/GarageKeys.h"
#include "platform/log/Debug.h"
#include "platform/store/PlayerPrefs.h"

namespace {
const char* WheelTag(int sayi) { return sayi == 0 ? "WheelFL" : "WheelBR"; }
std::string_view CamberKey(int sayi) { return sayi == 0 ? GarageKeys::CamberFrontLeft : GarageKeys::CamberBackRight; }
}  // namespace

void RotateWithSlider::Awake() {
    if (!slider) {
        Debug::LogWarning(name() + ": no slider is set; the camber cannot be adjusted.");
        return;
    }
    // Subscribed before the stored value is set, so a change raised by that restore reaches the
    // wheel as a drag would.
    slider->onValueChanged.AddListener(this, &RotateWithSlider::OnSliderChanged);
    // Read before the restore, so the first difference is measured from where the slider stood.
    previousValue = slider->value();
    if (sayi == 0 || sayi == 1) slider->SetValue(PlayerPrefs::GetFloat(CamberKey(sayi), 0));
}

void RotateWithSlider::OnSliderChanged(float value) {
    if (sayi != 0 && sayi != 1) return;
    Wheel = FindWithTag(WheelTag(sayi));
    // Only the difference is applied: moving from 5 to 8 turns the wheel by -3 degrees, on top of
    // its present rotation.
    if (Wheel)
        Wheel->transform()->Rotate(Vector3(0, 0, 1), -(value - previousValue), Space::Self);
    else
        Debug::LogWarning(name() + ": no wheel tagged " + WheelTag(sayi) + " is in the scene; the camber is stored only.");
    previousValue = value;
    PlayerPrefs::SetFloat(CamberKey(sayi), value);
    PlayerPrefs::Save();
}
