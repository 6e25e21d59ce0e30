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
const Color kLamp(1.0f, 0.78f, 0.45f);

}  // namespace

float SkyArt::Night(float daylight) { return std::clamp((0.6f - daylight) / 0.4f, 0.0f, 1.0f); }

float SkyArt::Dusk(float daylight) { return std::clamp(1 - std::abs(daylight - 0.42f) / 0.26f, 0.0f, 1.0f); }

Color SkyArt::SunTint(float daylight) { return Mix(Color(1, 1, 1), kDuskSun, Dusk(daylight)); }

Color SkyArt::Horizon(float daylight) {
    const Color dayOrNight = Mix(kDaySky, kNightSky, Night(daylight));
    return Mix(dayOrNight, kDuskSky, Dusk(daylight) * 0.8f);
}

void SkyArt::Lights(SceneFrame& frame, const std::vector<Vector3>& lamps, float night) {
    frame.lights.clear();
    if (night <= 0.05f || !frame.camera.present) return;
    const Vector3 target = frame.camera.position + frame.camera.rotation * Vector3::forward() * 20.0f;
    // The brightest glows first: explosions, then muzzle flashes.
    std::vector<const Billboard*> glows;
    for (const Billboard& b : frame.particles)
        if (b.size >= 0.3f && b.color.a > 0.2f) glows.push_back(&b);
    std::sort(glows.begin(), glows.end(), [](const Billboard* a, const Billboard* b) { return a->size > b->size; });
    for (const Billboard* b : glows) {
        if (static_cast<int>(frame.lights.size()) >= SceneFrame::kMaxLights / 2) break;
        const float k = night * 2.5f;
        frame.lights.push_back({b->position, std::clamp(b->size * 5.0f, 4.0f, 14.0f),
                                Color(b->color.r * k, b->color.g * k, b->color.b * k, 1)});
    }
    std::vector<Vector3> near = lamps;
    auto flat = [&](const Vector3& p) { return (p.x - target.x) * (p.x - target.x) + (p.z - target.z) * (p.z - target.z); };
    std::sort(near.begin(), near.end(), [&](const Vector3& a, const Vector3& b) { return flat(a) < flat(b); });
    for (const Vector3& lamp : near) {
        if (static_cast<int>(frame.lights.size()) >= SceneFrame::kMaxLights) break;
        frame.lights.push_back({lamp, 16.0f, Color(kLamp.r * night * 1.6f, kLamp.g * night * 1.6f, kLamp.b * night * 1.6f, 1)});
    }
}
