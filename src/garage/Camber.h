#pragma once
// The camber of the two adjustable wheels, kept as slider values in degrees under "CamberNew"
// (front-left, the wheel tagged "WheelFL") and "CamberNew2" (back-right, "WheelBR"). A camber is
// an absolute angle about the wheel's local z axis: whichever wheel set is shown, the wheel
// stands at exactly the stored angle, however often sets or sliders changed before.
#include <string_view>

class World;

class Camber {
public:
    static constexpr int kWheels = 2;  // sayi 0 = front-left, 1 = back-right

    static std::string_view Key(int sayi);
    static std::string_view WheelTag(int sayi);
    // The stored slider value of wheel sayi (0 when none is stored).
    static float Stored(int sayi);
    // Turns the shown wheel sayi to `degrees`; false when no such wheel is active in the scene.
    static bool Apply(const World& world, int sayi, float degrees);
    // Applies both stored values to the wheels shown now.
    static void ApplyStored(const World& world);
};
