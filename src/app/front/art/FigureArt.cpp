#include "app/front/art/FigureArt.h"

#include "app/front/SceneReader.h"
#include "app/front/art/ArtPieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr int kLimb = static_cast<int>(ArtMesh::Limb);
constexpr int kBall = static_cast<int>(ArtMesh::Ball);
constexpr int kCube = static_cast<int>(PrimitiveType::Cube);

// Writes parts into the opaque or the blended lists, with the figure's shine.
struct PartWriter {
    SceneFrame& frame;
    bool fading;
    float alpha;
    float shineRange, shineIntensity;

    void Put(int mesh, const Vector3& at, const Quaternion& r, const Vector3& size, Color c) const {
        MeshInstance m;
        m.model = SceneReader::Compose(at, r, ArtPieces::MeshScale(mesh, size));
        c.a *= alpha;
        m.color = c;
        m.shineRange = shineRange;
        m.shineIntensity = shineIntensity;
        (fading ? frame.translucent : frame.opaque)[static_cast<size_t>(mesh)].push_back(m);
    }
    // A limb hanging from `joint` along -y of `r`.
    void Limb(const Vector3& joint, const Quaternion& r, float length, float thickness, const Color& c) const {
        Put(kLimb, joint + r * Vector3{0, -length / 2, 0}, r, {thickness, length + thickness * 0.6f, thickness}, c);
    }
};

Color Shade(const Color& c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

Color Lift(const Color& c, float k) {
    return Color(std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a);
}

}  // namespace

float FigureArt::Fallen(float sunk) { return std::clamp(sunk / 0.2f, 0.0f, 1.0f); }
float FigureArt::Faded(float sunk) { return std::clamp((sunk - 0.3f) / 0.45f, 0.0f, 1.0f); }

void FigureArt::Add(SceneFrame& frame, const FigurePose& given, const FigureBuild& build) {
    // By night a body lifts its colours and catches a faint rim, so it stands out from the
    // dark ground; a hit's shine is brighter still.
    FigurePose pose = given;
    pose.skin = Lift(given.skin, 1 + 0.8f * given.night);
    pose.cloth = Lift(given.cloth, 1 + 0.8f * given.night);
    const float rim = 0.18f * given.night;
    if (rim > pose.shineIntensity) {
        pose.shineRange = std::max(pose.shineRange, 0.45f);
        pose.shineIntensity = rim;
    }
    const float s = pose.size;
    const float fall = pose.dead ? Fallen(pose.sunk) : 0.0f;
    const float fade = pose.dead ? Faded(pose.sunk) : 0.0f;
    if (fade >= 0.999f) return;
    const PartWriter out{frame, fade > 0.001f, 1 - fade, pose.shineRange, pose.shineIntensity};

    // The stride: faster and wider when running, still when standing or dead.
    const float pace = pose.running ? 1.6f : 1.0f;
    const float cycles = build.gait * pace * (pose.player ? 1.6f : 1.1f) * std::clamp(0.5f + pose.speed * 0.25f, 0.6f, 1.8f);
    const float phase = kTau * (pose.time * cycles + pose.phase);
    const float swing = pose.moving && !pose.dead ? 28.0f * build.stride * (pose.running ? 1.3f : 1.0f) : 0.0f;
    const float bob = pose.moving && !pose.dead ? 0.04f * s * std::abs(std::sin(phase)) : 0.0f;
    // A hit throws the body back a little; a death lays it on its back.
    const float flinch = 14.0f * given.shineIntensity;
    const float eased = fall * fall * (3 - 2 * fall);
    const Quaternion body = pose.rotation * Quaternion::Euler(-88.0f * eased, 0, 0);
    const Quaternion spine = body * Quaternion::Euler(build.hunch * (1 - eased) - flinch + (pose.running ? 8.0f : 0.0f), 0, 0);
    auto at = [&](const Quaternion& q, float x, float y, float z) { return pose.position + q * Vector3{x * s, y * s, z * s}; };

    const float hipW = 0.13f * build.shoulders, shoulderW = 0.27f * build.shoulders;
    const float limb = 0.15f * build.bulk, leg = 0.44f;
    // Legs: the thigh swings from the hip, the shin folds back as the foot lifts.
    for (int side = -1; side <= 1; side += 2) {
        const float drag = side > 0 ? 1 - build.limp * 0.6f : 1.0f;
        const float a = swing * drag * std::sin(phase + (side > 0 ? 0.0f : std::numbers::pi_v<float>));
        const float knee = pose.moving && !pose.dead ? std::max(0.0f, std::cos(phase + (side > 0 ? 0.0f : 3.14159f))) * 45.0f * drag : 4.0f;
        const Vector3 hip = at(body, side * hipW, 0.9f + bob / s, 0);
        const Quaternion thigh = body * Quaternion::Euler(-a, 0, side * 2.0f);
        out.Limb(hip, thigh, leg * s, limb * s * 1.15f, pose.cloth);
        const Vector3 kneeAt = hip + thigh * Vector3{0, -leg * s, 0};
        const Quaternion shin = thigh * Quaternion::Euler(knee, 0, 0);
        out.Limb(kneeAt, shin, leg * s, limb * s, Shade(pose.cloth, 0.85f));
        out.Put(kCube, kneeAt + shin * Vector3{0, -leg * s, 0.06f * s}, shin, {limb * s * 1.1f, 0.08f * s, 0.26f * s},
                Shade(pose.cloth, 0.45f));
    }
    // Torso and head.
    const Vector3 waist = at(body, 0, 0.92f + bob / s, 0);
    const Vector3 chest = waist + spine * Vector3{0, 0.33f * s, 0};
    out.Put(kLimb, chest, spine, {0.52f * s * build.shoulders, 0.72f * s, 0.32f * s * build.bulk}, pose.cloth);
    const Vector3 neck = waist + spine * Vector3{0, 0.68f * s, 0};
    const float headSize = 0.3f * s * build.head;
    const Quaternion nod = spine * Quaternion::Euler(pose.player ? -6.0f : 10.0f + 6 * std::sin(phase * 0.5f), 0, 0);
    const Vector3 head = neck + nod * Vector3{0, headSize * 0.55f, 0.03f * s};
    out.Put(kBall, head, nod, {headSize * 0.9f, headSize, headSize}, pose.skin);
    if (build.gear.a > 0)  // helmet or hood
        out.Put(kBall, head + nod * Vector3{0, headSize * 0.22f, -0.01f * s}, nod,
                {headSize * 1.02f, headSize * 0.62f, headSize * 1.05f}, build.gear);
    // Eyes: two small dark dots, so a figure shows which way it faces.
    for (int side = -1; side <= 1; side += 2)
        out.Put(kCube, head + nod * Vector3{side * headSize * 0.2f, headSize * 0.05f, headSize * 0.44f}, nod,
                {headSize * 0.14f, headSize * 0.1f, headSize * 0.06f},
                pose.player ? Color(0.1f, 0.1f, 0.1f) : Color(0.85f, 0.8f, 0.35f));
    // Arms: a zombie reaches forward and claws when it attacks; the player holds the gun.
    for (int side = -1; side <= 1; side += 2) {
        float raise = build.reach * (1 - eased * 0.5f);
        if (pose.attacking && !pose.dead) raise += 35.0f * std::sin(pose.time * 11.0f + (side > 0 ? 0.0f : 1.7f));
        else if (pose.moving && !pose.player) raise += 10.0f * std::sin(phase + (side > 0 ? 3.14159f : 0.0f));
        const float inward = pose.player ? side * -22.0f : side * -6.0f;
        const Vector3 shoulder = chest + spine * Vector3{side * shoulderW * s, 0.26f * s, 0};
        const Quaternion upper = spine * Quaternion::Euler(-raise, inward, side * 6.0f);
        out.Limb(shoulder, upper, 0.34f * s, limb * s, pose.cloth);
        const Vector3 elbow = shoulder + upper * Vector3{0, -0.34f * s, 0};
        const Quaternion lower = upper * Quaternion::Euler(pose.player ? -10.0f : -18.0f, 0, 0);
        out.Limb(elbow, lower, 0.32f * s, limb * s * 0.85f, pose.skin);
    }
}
