#pragma once
// The sky over the yard and the light of the hour, from how bright the ambient light the game
// fades is (`daylight`: its luminance, about 0.85 by day and 0.13 by night): a pale blue
// horizon by day, a warm one with a warm sun while the light fades through dusk, a deep blue
// one by night; and the few point lights of a night (the nearest street lamps, the brightest
// glows of shots and explosions).
#include "app/front/SceneFrame.h"

#include <vector>

class SkyArt {
public:
    static float Night(float daylight);       // 0 by day .. 1 by night
    static float Dusk(float daylight);        // 0..1, at its most between day and night
    static Color SunTint(float daylight);     // multiplies the sun's colour: warm at dusk, the moon's blue by night
    static Color Horizon(float daylight);     // the colour where nothing stands
    // Fills frame.lights from the glows already read and the lamps, nearest the camera's
    // target first, at most SceneFrame::kMaxLights.
    static void Lights(SceneFrame& frame, const std::vector<Vector3>& lamps, float night);
};
