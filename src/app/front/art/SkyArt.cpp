/*
 * Derives two weights, night and dusk, from the daylight and blends fixed colours by them, then
 * chooses the frame's point lights. Lights must run after the frame's camera, lights and particles
 * are filled, and once a frame, since it dims the lights in place and appends to them.
 */
#include "app/front/art/SkyArt.h"

#include <algorithm>
#include <cmath>

namespace {

Color Mix(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1);
}

const Color kDaySky(0.66f, 0.76f, 0.88f);
const Color kDuskSky(0.88f, 0.56f, 0.38f);
const Color kNightSky(0.05f, 0.06f, 0.14f);
const Color kDuskSun(1.0f, 0.72f, 0.48f);
const Color kMoon(0.5f, 0.62f, 1.0f);
const Color kLamp(1.0f, 0.78f, 0.45f);

}  // namespace

// 0 from 0.6 up, 1 from 0.2 down; 0.4 gives 0.5.
float SkyArt::Night(float daylight) { return std::clamp((0.6f - daylight) / 0.4f, 0.0f, 1.0f); }

// Peaks at 0.42 and reaches 0 at 0.16 and 0.68, so it overlaps the night ramp.
float SkyArt::Dusk(float daylight) { return std::clamp(1 - std::abs(daylight - 0.42f) / 0.26f, 0.0f, 1.0f); }

// Warm through dusk, and the cold blue of the moon by night.
Color SkyArt::SunTint(float daylight) {
    // Dusk is mixed last so that it wins the overlap: at 0.42 the result is wholly kDuskSun,
    // though Night is already 0.45.
    return Mix(Mix(Color(1, 1, 1), kMoon, Night(daylight)), kDuskSun, Dusk(daylight));
}

Color SkyArt::Horizon(float daylight) {
    const Color dayOrNight = Mix(kDaySky, kNightSky, Night(daylight));
    return Mix(dayOrNight, kDuskSky, Dusk(daylight) * 0.8f);
}

void SkyArt::Lights(SceneFrame& frame, const std::vector<Vector3>& lamps, float night) {
    if (!frame.camera.present) return frame.lights.clear();
    const Vector3 target = frame.camera.position + frame.camera.rotation * Vector3::forward() * 20.0f;
    // Squared distance over the ground, enough for sorting; the 400 below therefore means 20 m.
    auto flat = [&](const Vector3& p) { return (p.x - target.x) * (p.x - target.x) + (p.z - target.z) * (p.z - target.z); };
    // The scene's own lights (blasts) first, the nearest first; then muzzle flashes and the
    // nearest lamps by night. A light shows most at night; by day a blast still flashes.
    std::sort(frame.lights.begin(), frame.lights.end(),
              [&](const PointLight& a, const PointLight& b) { return flat(a.position) < flat(b.position); });
    const float k = 0.4f + 0.6f * night;
    for (PointLight& l : frame.lights) l.color = Color(l.color.r * k, l.color.g * k, l.color.b * k, 1);
    // Already sorted, so the cut drops the farthest.
    if (frame.lights.size() > static_cast<size_t>(SceneFrame::kMaxLights)) frame.lights.resize(SceneFrame::kMaxLights);
    if (night <= 0.05f) return;
    for (const Billboard& b : frame.particles) {
        // Glows stop two short of the limit, which leaves room for lamps.
        if (static_cast<int>(frame.lights.size()) >= SceneFrame::kMaxLights - 2) break;
        // The size limit also passes over a blast's flash, which HitArt::Effect draws at 3 or
        // more.
        if (b.size < 0.2f || b.size >= 2.0f || b.color.a < 0.85f || flat(b.position) > 400) continue;
        frame.lights.push_back({b.position, 4.0f, Color(b.color.r * night, b.color.g * night, b.color.b * night * 0.7f, 1)});
    }
    std::vector<Vector3> near = lamps;
    std::sort(near.begin(), near.end(), [&](const Vector3& a, const Vector3& b) { return flat(a) < flat(b); });
    for (const Vector3& lamp : near) {
        if (static_cast<int>(frame.lights.size()) >= SceneFrame::kMaxLights) break;
        frame.lights.push_back({lamp, 16.0f, Color(kLamp.r * night * 1.6f, kLamp.g * night * 1.6f, kLamp.b * night * 1.6f, 1)});
    }
}
