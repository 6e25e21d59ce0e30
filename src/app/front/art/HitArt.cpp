#include "app/front/art/HitArt.h"

#include "app/front/SceneReader.h"
#include "app/front/art/ArtPieces.h"
#include "platform/core/Transform.h"
#include "platform/context/GameContext.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

constexpr int kLimb = static_cast<int>(ArtMesh::Limb);
constexpr int kBall = static_cast<int>(ArtMesh::Ball);
constexpr size_t kRing = static_cast<size_t>(ArtMesh::Ring);

struct Seen {
    float born = 0, last = 0;
};
// What the window has seen of this game's hits.
struct HitsSeen {
    std::unordered_map<const void*, Seen> seen;
    float swept = 0;
};

}  // namespace

float HitArt::Age(const void* key, float now) {
    HitsSeen& memory = GameContext::Current().Get<HitsSeen>();
    auto& seen = memory.seen;
    float& swept = memory.swept;
    auto [it, fresh] = seen.try_emplace(key, Seen{now, now});
    // A clock that went back is another world (a new game): start the effect afresh.
    if (!fresh && (now < it->second.last || now - it->second.last > 1.0f)) it->second.born = now;
    it->second.last = now;
    if (now - swept > 2.0f || now < swept) {
        std::erase_if(seen, [&](const auto& e) { return now - e.second.last > 2.0f || now < e.second.last; });
        swept = now;
    }
    return now - seen[key].born;
}

void HitArt::Tracer(SceneFrame& frame, const Transform& t, const WeaponLook& look) {
    const Vector3 forward = t.parent() ? t.parent()->forward() : t.forward();
    const Quaternion along = t.rotation();  // the shape's long axis runs along the flight
    ArtPieces::Add(frame, kLimb, t.position() - forward * (look.length * 0.45f), along, {look.width, look.length, look.width},
                   look.tracer);
    frame.particles.push_back({t.position(), look.width * 7, Color(look.tracer.r, look.tracer.g, look.tracer.b, 0.8f)});
}

void HitArt::MuzzleFlash(SceneFrame& frame, const Vector3& at, const Vector3& forward, const WeaponLook& look) {
    frame.particles.push_back({at, look.flashSize, look.flash});
    // The rays fan out ahead of the muzzle: one long tongue for few rays, a round burst for many.
    Vector3 side = Vector3::Cross(forward, Vector3::up());
    side = side.magnitude() > 1e-3f ? side.normalized() : Vector3::right();
    const Vector3 up = Vector3::Cross(side, forward);
    const float spread = 0.15f * static_cast<float>(look.rays);
    for (int i = 0; i < look.rays; ++i) {
        const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(look.rays);
        const Vector3 dir = (forward + (side * std::cos(a) + up * std::sin(a)) * spread).normalized();
        const float reach = look.flashSize * (i % 2 ? 0.45f : 0.7f);
        frame.particles.push_back({at + dir * reach, look.flashSize * 0.35f, look.flash});
    }
}

void HitArt::Blood(SceneFrame& frame, const Vector3& chest, float size, float intensity, float time, float phase) {
    // A few drops flying out and down, faster the harder the hit.
    const float t = std::fmod(time * 3.0f + phase, 1.0f);
    for (int i = 0; i < 4; ++i) {
        const float a = phase * 6.28f + static_cast<float>(i) * 1.7f;
        const float out = (0.2f + 0.5f * t) * size;
        const Vector3 at = chest + Vector3{std::cos(a) * out, (0.25f - 0.6f * t * t) * size, std::sin(a) * out};
        const float r = (0.07f + 0.04f * static_cast<float>(i % 2)) * size * intensity;
        ArtPieces::Add(frame, kBall, at, Quaternion::identity(), {r, r, r}, Color(0.45f, 0.03f, 0.02f));
    }
}

float HitArt::Effect(SceneFrame& frame, const Vector3& at, float size, const Color& color, float age, float distance,
                     bool blast) {
    if (!blast && size < kBlastSize) {  // a muzzle flash or a spark: a bright star over the glow
        frame.particles.push_back({at, size * 1.8f, Color(1, 0.95f, 0.8f, 0.9f)});
        return 0;
    }
    // The blast: a flash that shrinks, and a ring of dust running out over the ground.
    size = std::max(size, kBlastSize);
    const float flash = std::clamp(1 - age / 0.5f, 0.0f, 1.0f);
    if (flash > 0) frame.particles.push_back({at + Vector3{0, 0.8f, 0}, size * (1.5f + flash), Color(1, 0.9f, 0.6f, flash)});
    const float run = age / kRingSeconds;
    if (run < 1) {
        MeshInstance ring;
        const float across = size * (0.8f + 4.0f * run);
        ring.model = SceneReader::Compose({at.x, at.y + 0.05f, at.z}, Quaternion::identity(), {across, 1, across});
        ring.color = Color(std::min(1.0f, color.r + 0.3f), std::min(1.0f, color.g + 0.3f), std::min(1.0f, color.b + 0.3f),
                           0.7f * (1 - run));
        frame.translucent[kRing].push_back(ring);
        MeshInstance scorch = ring;  // a wider, fainter second front
        const float wide = across * 1.25f;
        scorch.model = SceneReader::Compose({at.x, at.y + 0.04f, at.z}, Quaternion::identity(), {wide, 1, wide});
        scorch.color = Color(0.9f, 0.85f, 0.75f, 0.3f * (1 - run));
        frame.translucent[kRing].push_back(scorch);
    }
    if (age > kShakeSeconds) return 0;
    const float near = std::clamp(1 - distance / 40.0f, 0.0f, 1.0f);
    return 0.35f * near * (1 - age / kShakeSeconds);
}

void HitArt::Shake(SceneFrame& frame, float metres, float time) {
    if (metres <= 0 || !frame.camera.present) return;
    const float m = std::min(metres, 0.6f);
    frame.camera.position += Vector3{std::sin(time * 67.0f) * m, std::sin(time * 53.0f + 1.3f) * m * 0.6f,
                                     std::cos(time * 59.0f) * m};
}
