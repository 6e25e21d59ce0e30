/*
 * Draws a turret's two plain shapes as a pedestal and a gun, each made of parts laid out in the
 * shape's own box. Dress looks for the AutoTurret above a shape, then passes "Base" to Pedestal
 * and "Barrel" to Gun, with the part list chosen by the turret's kill source. Recoil compares a
 * flash's play count with the one it saw last, remembered in the GameContext, and Gun turns the
 * result into a shift backwards. A shot is timed from the call that notices it, so Recoil has to
 * be asked every frame.
 */
#include "app/front/art/TurretArt.h"

#include "app/front/art/ArtPieces.h"
#include "defences/AutoTurret.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/context/GameContext.h"

#include <algorithm>
#include <array>
#include <span>
#include <unordered_map>

namespace {

constexpr int kCube = static_cast<int>(PrimitiveType::Cube);
constexpr int kCylinder = static_cast<int>(PrimitiveType::Cylinder);

const Color kSteel(0.16f, 0.16f, 0.18f);
const Color kDark(0.08f, 0.08f, 0.09f);

// The pedestal in its cylinder's box (axis y up): the post, a wide foot, a collar and braces.
const std::array<ArtPart, 6> kPedestal = {{
    {kCylinder, {0, 0, 0}, {0.55f, 1, 0.55f}},
    {kCylinder, {0, -0.47f, 0}, {1.15f, 0.06f, 1.15f}, {}, {0.7f, 0.7f, 0.7f, 1}},
    {kCylinder, {0, 0.46f, 0}, {0.8f, 0.08f, 0.8f}, {}, kSteel, true},
    {kCube, {0.3f, -0.3f, 0}, {0.08f, 0.4f, 0.08f}, {0, 0, 35}, {0.8f, 0.8f, 0.8f, 1}},
    {kCube, {-0.15f, -0.3f, 0.26f}, {0.08f, 0.4f, 0.08f}, {-30, 0, -18}, {0.8f, 0.8f, 0.8f, 1}},
    {kCube, {-0.15f, -0.3f, -0.26f}, {0.08f, 0.4f, 0.08f}, {30, 0, -18}, {0.8f, 0.8f, 0.8f, 1}},
}};

// Guns in the barrel box (x across, y up, z along the shot). A barrel is a cylinder turned to
// lie along z; its size's y is its length.
ArtPart Receiver() { return {kCube, {0, 0.1f, -0.25f}, {1.4f, 1.3f, 0.45f}}; }
// `centre` and `length` are shares of the box's length, and a barrel may leave the box: the
// sniper's, centred at 0.45 and 1.4 long, runs from -0.25 to 1.15 where the box ends at 0.5.
ArtPart Barrel(float x, float y, float centre, float length, float thick) {
    return {kCylinder, {x, y, centre}, {thick, length, thick}, {90, 0, 0}, kSteel, true};
}

const std::array<ArtPart, 3> kPistol = {{Receiver(), Barrel(0, 0.15f, 0.15f, 0.6f, 0.4f),
                                          {kCube, {0, -0.5f, -0.3f}, {0.5f, 0.8f, 0.15f}, {15, 0, 0}, kDark, true}}};
const std::array<ArtPart, 3> kSmg = {{Receiver(), Barrel(0, 0.15f, 0.12f, 0.55f, 0.35f),
                                       {kCylinder, {0, -0.55f, -0.15f}, {0.9f, 0.4f, 0.9f}, {0, 0, 90}, kDark, true}}};
const std::array<ArtPart, 4> kShotgun = {{Receiver(), Barrel(-0.2f, 0.15f, 0.2f, 0.75f, 0.38f),
                                           Barrel(0.2f, 0.15f, 0.2f, 0.75f, 0.38f),
                                           {kCube, {0, -0.2f, 0.05f}, {1.0f, 0.4f, 0.3f}, {}, {0.55f, 0.35f, 0.2f, 1}, true}}};
const std::array<ArtPart, 3> kRifle = {{Receiver(), Barrel(0, 0.15f, 0.3f, 1.0f, 0.25f),
                                         {kCube, {0, 0, -0.55f}, {0.8f, 0.9f, 0.3f}, {}, {0.45f, 0.32f, 0.2f, 1}, true}}};
const std::array<ArtPart, 4> kLmg = {{Receiver(), Barrel(0, 0.15f, 0.25f, 0.85f, 0.45f),
                                       {kCube, {0, 0.35f, 0.02f}, {3.2f, 2.4f, 0.04f}, {}, {0.8f, 0.8f, 0.8f, 1}},
                                       {kCube, {0.95f, -0.2f, -0.25f}, {0.7f, 0.8f, 0.3f}, {}, {0.3f, 0.33f, 0.2f, 1}, true}}};
const std::array<ArtPart, 4> kSniper = {{Receiver(), Barrel(0, 0.15f, 0.45f, 1.4f, 0.22f),
                                          {kCylinder, {0, 0.85f, -0.2f}, {0.35f, 0.4f, 0.35f}, {90, 0, 0}, kDark, true},
                                          {kCube, {0, 0, -0.55f}, {0.7f, 0.9f, 0.3f}, {}, kDark, true}}};

// The numbers follow the turret kill sources counted from the pistol's. 0 and anything out of
// range get the pistol. The spans point at constants that last as long as the program.
std::span<const ArtPart> GunParts(int kind) {
    switch (kind) {
        case 1: return kSmg;
        case 2: return kShotgun;
        case 3: return kRifle;
        case 4: return kLmg;
        case 5: return kSniper;
        default: return kPistol;
    }
}

// Looks at `t` and up to `levels` parents above it, so levels 1 checks two transforms. A null `t`
// gives null.
const AutoTurret* TurretOf(const Transform* t, int levels) {
    for (; t && levels >= 0; t = t->parent(), --levels)
        if (const AutoTurret* turret = t->gameObject()->GetComponent<AutoTurret>()) return turret;
    return nullptr;
}

}  // namespace

float TurretArt::Recoil(const ParticleSystem* flash, float now) {
    struct Shot {
        int count = 0;
        float at = -1;
    };
    // The shots the window has seen of this game's turrets.
    struct Shots {
        std::unordered_map<const ParticleSystem*, Shot> shots;
    };
    auto& shots = GameContext::Current().Get<Shots>().shots;
    if (!flash) return 0;
    // Clearing also forgets live turrets, whose next call counts as a first sight and shows no
    // kick.
    if (shots.size() > 4096) shots.clear();  // turrets of games long gone
    // A flash seen for the first time is stored with its present count, so shots fired before that
    // do not kick.
    auto [it, fresh] = shots.try_emplace(flash, Shot{flash->playCount(), -1});
    Shot& s = it->second;
    if (now < s.at) s.at = -1;  // a clock that went back: another game
    // This must come before the count is stored below, or no change would ever show. Several plays
    // between two calls make one kick.
    if (!fresh && flash->playCount() != s.count) s.at = now;
    s.count = flash->playCount();
    if (s.at < 0) return 0;
    // With a shot at 10.00 and now 10.07, half of the 0.14 s has passed and the result is 0.5.
    return std::clamp(1 - (now - s.at) / kRecoilSeconds, 0.0f, 1.0f);
}

bool TurretArt::Dress(SceneFrame& frame, const GameObject& part, const Color& color, float now) {
    // The search starts at the part's parent, so the turret may be the parent or the grandparent.
    const AutoTurret* turret = TurretOf(part.transform()->parent(), 1);
    if (!turret) return false;
    if (part.name == "Base") {
        Pedestal(frame, part, color);
        return true;
    }
    if (part.name != "Barrel") return false;
    // Relies on the turret kill sources standing in a row from TurretPistol, in the order GunParts
    // expects; a source added among them would shift the guns.
    const int kind = static_cast<int>(KillSources::Index(turret->killSource)) -
                     static_cast<int>(KillSources::Index(KillSource::TurretPistol));
    Gun(frame, part, kind, color, Recoil(turret->muzzleFlash.get(), now));
    return true;
}

void TurretArt::Pedestal(SceneFrame& frame, const GameObject& base, const Color& color) {
    const Transform* t = base.transform();
    const Vector3 s = t->lossyScale();
    // The part list spans the full height of its box, and a cylinder of y scale 1 counts as two
    // units tall, hence the doubling.
    ArtPieces::Place(frame, t->position(), t->rotation(), {s.x, s.y * 2, s.z}, color, kPedestal);
}

void TurretArt::Gun(SceneFrame& frame, const GameObject& barrel, int kind, const Color& color, float recoil) {
    const Transform* t = barrel.transform();
    const Vector3 s = t->lossyScale();
    // The kick throws the gun back along its barrel, fast out, easing home.
    const float back = kKick * s.z * recoil * recoil;
    ArtPieces::Place(frame, t->position() - t->forward() * back, t->rotation(), s, color, GunParts(kind));
}
