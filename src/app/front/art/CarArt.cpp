#include "app/front/art/CarArt.h"

#include "app/front/SceneReader.h"
#include "app/front/art/ArtPieces.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

constexpr int kCube = static_cast<int>(PrimitiveType::Cube);
constexpr int kCylinder = static_cast<int>(PrimitiveType::Cylinder);
constexpr int kBall = static_cast<int>(ArtMesh::Ball);
constexpr int kLimb = static_cast<int>(ArtMesh::Limb);

const Color kTrim(0.07f, 0.07f, 0.08f);
const Color kChrome(0.72f, 0.74f, 0.78f);

// The body in its box (width x, height y, length z): a rounded hull (a capsule lying along the
// car for the nose and tail, a core between), swollen arches over the wheels, a sill, bumpers,
// a grille and tail lamps.
const std::array<ArtPart, 14> kBody = {{
    {kLimb, {0, 0.02f, 0}, {0.98f, 1.0f, 0.9f}, {90, 0, 0}},                        // hull, nose to tail
    {kCube, {0, 0.02f, 0}, {0.97f, 0.9f, 0.72f}},                                   // core, flat sides
    {kBall, {-0.45f, 0.05f, 0.31f}, {0.16f, 0.95f, 0.2f}, {}, {0.95f, 0.95f, 0.95f, 1}},  // arches
    {kBall, {0.45f, 0.05f, 0.31f}, {0.16f, 0.95f, 0.2f}, {}, {0.95f, 0.95f, 0.95f, 1}},
    {kBall, {-0.45f, 0.05f, -0.31f}, {0.16f, 0.95f, 0.2f}, {}, {0.95f, 0.95f, 0.95f, 1}},
    {kBall, {0.45f, 0.05f, -0.31f}, {0.16f, 0.95f, 0.2f}, {}, {0.95f, 0.95f, 0.95f, 1}},
    {kCube, {0, -0.42f, 0}, {1.01f, 0.16f, 0.6f}, {}, kTrim, true},                      // sill
    {kLimb, {0, -0.3f, 0.47f}, {0.3f, 0.96f, 0.06f}, {0, 0, 90}, kTrim, true},            // front bumper
    {kLimb, {0, -0.3f, -0.47f}, {0.3f, 0.96f, 0.06f}, {0, 0, 90}, kTrim, true},           // rear bumper
    {kCube, {0, 0.05f, 0.49f}, {0.46f, 0.3f, 0.03f}, {}, Color(0.04f, 0.04f, 0.05f), true},  // grille
    {kCube, {0, 0.13f, 0.495f}, {0.48f, 0.04f, 0.03f}, {}, kChrome, true},               // grille's chrome
    {kCube, {-0.36f, 0.12f, -0.495f}, {0.18f, 0.16f, 0.02f}, {}, Color(0.75f, 0.05f, 0.04f), true},  // tail lamps
    {kCube, {0.36f, 0.12f, -0.495f}, {0.18f, 0.16f, 0.02f}, {}, Color(0.75f, 0.05f, 0.04f), true},
    {kCube, {0, 0.45f, 0}, {0.9f, 0.12f, 0.2f}, {}, {1.03f, 1.03f, 1.03f, 1}},           // waist under the cabin
}};

// The cabin's pillars and frame in its box, in the body's paint.
const std::array<ArtPart, 6> kPillars = {{
    {kCube, {-0.47f, 0, 0.36f}, {0.06f, 1.05f, 0.05f}, {-28, 0, 0}},  // windscreen pillars
    {kCube, {0.47f, 0, 0.36f}, {0.06f, 1.05f, 0.05f}, {-28, 0, 0}},
    {kCube, {-0.48f, 0, -0.05f}, {0.05f, 1.0f, 0.05f}},               // door pillars
    {kCube, {0.48f, 0, -0.05f}, {0.05f, 1.0f, 0.05f}},
    {kCube, {-0.47f, 0, -0.42f}, {0.06f, 1.05f, 0.12f}, {22, 0, 0}},  // rear pillars
    {kCube, {0.47f, 0, -0.42f}, {0.06f, 1.05f, 0.12f}, {22, 0, 0}},
}};

// What shows through the glass: two seats and a steering wheel.
const std::array<ArtPart, 6> kInside = {{
    {kCube, {-0.22f, -0.2f, 0.0f}, {0.32f, 0.5f, 0.08f}, {-12, 0, 0}, Color(0.12f, 0.1f, 0.09f), true},
    {kCube, {0.22f, -0.2f, 0.0f}, {0.32f, 0.5f, 0.08f}, {-12, 0, 0}, Color(0.12f, 0.1f, 0.09f), true},
    {kBall, {-0.22f, 0.12f, -0.02f}, {0.18f, 0.2f, 0.06f}, {}, Color(0.14f, 0.12f, 0.1f), true},  // head rests
    {kBall, {0.22f, 0.12f, -0.02f}, {0.18f, 0.2f, 0.06f}, {}, Color(0.14f, 0.12f, 0.1f), true},
    {kCylinder, {-0.22f, -0.15f, 0.3f}, {0.22f, 0.02f, 0.22f}, {60, 0, 0}, kTrim, true},           // steering wheel
    {kCube, {0, -0.35f, 0.38f}, {0.9f, 0.2f, 0.18f}, {}, Color(0.09f, 0.09f, 0.1f), true},        // dashboard
}};

// A wheel in its cylinder's box (axis y across the car): the tyre, a rim face each side, a hub.
const std::array<ArtPart, 5> kWheel = {{
    {kCylinder, {0, 0, 0}, {1, 1, 1}, {}, Color(0.06f, 0.06f, 0.065f), true},
    {kCylinder, {0, 0, 0}, {1.02f, 0.55f, 1.02f}, {}, Color(0.1f, 0.1f, 0.1f), true},  // tread band
    {kCylinder, {0, 0.5f, 0}, {0.64f, 0.12f, 0.64f}},                                 // rims
    {kCylinder, {0, -0.5f, 0}, {0.64f, 0.12f, 0.64f}},
    {kCylinder, {0, 0, 0}, {0.2f, 1.35f, 0.2f}, {}, {0.8f, 0.8f, 0.8f, 1}},            // hub caps
}};

Color Lift(const Color& c, float k) { return Color(std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a); }

Color SiblingColor(const Transform& t, const char* name, const Color& fallback) {
    const Transform* parent = t.parent();
    const Transform* body = parent ? parent->Find(name) : nullptr;
    const Renderer* r = body ? body->gameObject()->GetComponent<Renderer>() : nullptr;
    return r ? r->color() : fallback;
}

int TrailingNumber(const std::string& name) {
    size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
    return i < name.size() ? std::stoi(name.substr(i)) : 0;
}

}  // namespace

Color CarArt::Glass(const Color& tint) {
    // Clear glass mirrors a pale room; the tint darkens and colours it as it thickens, and even
    // the faintest tint leaves the pane visible as glass.
    const float k = std::clamp(tint.a, 0.0f, 1.0f);
    const Color clear(0.55f, 0.62f, 0.68f);
    const float mix = 0.35f + 0.6f * k;
    return Color(clear.r + (tint.r * 0.8f - clear.r) * mix, clear.g + (tint.g * 0.8f - clear.g) * mix,
                 clear.b + (tint.b * 0.8f - clear.b) * mix, 0.45f + 0.5f * k);
}

bool CarArt::Dress(SceneFrame& frame, const GameObject& part, std::string_view material, const Color& color) {
    const Transform& t = *part.transform();
    const std::string& name = part.name;
    if (material == "araba" && name == "Body") Body(frame, t, color);
    else if (material == "Cam" && name == "Cabin") Cabin(frame, t, color, SiblingColor(t, "Body", Color(0.6f, 0, 0)));
    else if ((material == "rubber" || material == "rim") && name == "Tyre") Wheel(frame, t, color, material == "rubber");
    else if (material == "sticker") Sticker(frame, t, color, TrailingNumber(name));
    else return false;
    return true;
}

void CarArt::Body(SceneFrame& frame, const Transform& t, const Color& paint) {
    ArtPieces::Place(frame, t.position(), t.rotation(), t.lossyScale(), Lift(paint, 1.0f), kBody);
}

void CarArt::Cabin(SceneFrame& frame, const Transform& t, const Color& tint, const Color& paint) {
    const Vector3 s = t.lossyScale();
    ArtPieces::Place(frame, t.position(), t.rotation(), s, paint, kPillars);
    ArtPieces::Place(frame, t.position(), t.rotation(), s, Color(1, 1, 1), kInside);
    // The glass: a windscreen and a rear window leaning in, and the side windows, all tinted.
    const Color glass = Glass(tint);
    const struct {
        Vector3 centre, size, turn;
    } panes[] = {{{0, 0, 0.36f}, {0.94f, 1.1f, 0.02f}, {-28, 0, 0}},
                 {{0, 0, -0.42f}, {0.94f, 1.08f, 0.02f}, {22, 0, 0}},
                 {{-0.47f, 0, -0.03f}, {0.02f, 0.92f, 0.78f}, {}},
                 {{0.47f, 0, -0.03f}, {0.02f, 0.92f, 0.78f}, {}}};
    for (const auto& p : panes) {
        MeshInstance m;
        const Quaternion turn = Quaternion::Euler(p.turn.x, p.turn.y, p.turn.z);
        m.model = SceneReader::Compose(t.position() + t.rotation() * Vector3{p.centre.x * s.x, p.centre.y * s.y, p.centre.z * s.z},
                                       t.rotation() * turn, {p.size.x * s.x, p.size.y * s.y, p.size.z * s.z});
        m.color = glass;
        m.shineRange = 0.9f;  // a glint on the glass
        m.shineIntensity = 0.25f;
        frame.translucent[kCube].push_back(m);
    }
}

void CarArt::Wheel(SceneFrame& frame, const Transform& t, const Color& rim, bool plain) {
    const Vector3 scale = t.lossyScale();
    const Vector3 box{scale.x, scale.y * 2, scale.z};  // a cylinder is two long
    ArtPieces::Place(frame, t.position(), t.rotation(), box, plain ? kChrome : Lift(rim, 1.15f), kWheel);
    // Five spokes across each rim face.
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 5; ++i) {
            const Quaternion spin = t.rotation() * Quaternion::Euler(0, 36.0f * static_cast<float>(i), 0);
            ArtPieces::Add(frame, kCube, t.position() + t.rotation() * Vector3{0, side * box.y * 0.58f, 0}, spin,
                           {box.x * 0.58f, box.y * 0.06f, box.z * 0.07f}, plain ? Lift(kChrome, 0.8f) : Lift(rim, 0.8f));
        }
}

void CarArt::Sticker(SceneFrame& frame, const Transform& t, const Color& color, int number) {
    // A quad faces -z: the decal lies in its x-y plane, a hair proud of the panel it is stuck to.
    const Vector3 s = t.lossyScale();
    const Quaternion r = t.rotation();
    const Vector3 out = r * Vector3{0, 0, -0.004f};
    const Color white(0.95f, 0.95f, 0.92f);
    const auto flat = [&](int mesh, Vector3 at, Vector3 size, float spin, const Color& c, float lift) {
        ArtPieces::Add(frame, mesh, t.position() + r * Vector3{at.x * s.x, at.y * s.y, 0} + out * lift,
                       r * Quaternion::Euler(0, 0, spin), {size.x * s.x, size.y * s.y, 0.004f}, c);
    };
    switch (number % 3) {
        case 0:  // a racing roundel with its number's ring
            flat(kBall, {}, {1, 1, 0}, 0, white, 1);
            flat(kBall, {}, {0.8f, 0.8f, 0}, 0, color, 2);
            flat(kBall, {}, {0.45f, 0.45f, 0}, 0, white, 3);
            break;
        case 1:  // twin stripes
            flat(kCube, {-0.18f, 0, 0}, {0.22f, 1, 0}, 0, color, 1);
            flat(kCube, {0.18f, 0, 0}, {0.22f, 1, 0}, 0, color, 1);
            flat(kCube, {0, 0, 0}, {0.08f, 1, 0}, 0, white, 1);
            break;
        default:  // a lightning flash
            flat(kCube, {-0.12f, 0.2f, 0}, {0.25f, 0.6f, 0}, -25, color, 1);
            flat(kCube, {0.12f, -0.2f, 0}, {0.25f, 0.6f, 0}, -25, color, 1);
            flat(kCube, {0, 0, 0}, {0.5f, 0.12f, 0}, 20, color, 2);
            break;
    }
}
