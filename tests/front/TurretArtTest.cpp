// Turrets drawn as their kind's gun that kicks back on each shot, and every weapon's own
// tracer and muzzle flash.
#include "app/front/SceneReader.h"
#include "app/front/art/TurretArt.h"
#include "app/front/art/WeaponLooks.h"
#include "defences/AutoTurret.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

// Two looks are alike only when all four fields agree, so one clear difference is enough to tell
// guns apart: the same streak and flash with 1 ray against 6 counts as different.
bool Alike(const WeaponLook& a, const WeaponLook& b) {
    return std::abs(a.length - b.length) < 0.05f && std::abs(a.width - b.width) < 0.005f &&
           std::abs(a.flashSize - b.flashSize) < 0.05f && a.rays == b.rays;
}

TEST(WeaponLooks, EveryGunAndTurretKindShootsInItsOwnLook) {
    const std::array<const char*, 7> guns = {"Pistol", "Smg", "Shotgun", "Rifle", "Lmg", "Minigun", "Sniper"};
    for (size_t i = 0; i < guns.size(); ++i) {
        EXPECT_EQ(WeaponLooks::Of(guns[i]).name, guns[i]);
        // With j below i, each pair is compared once and no gun is compared with itself: 21 pairs
        // for the seven names.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Alike(WeaponLooks::Of(guns[i]), WeaponLooks::Of(guns[j]))) << guns[i] << " " << guns[j];
    }
    EXPECT_EQ(WeaponLooks::Of("LMG").name, "Lmg") << "the turret's spelling";
    EXPECT_EQ(WeaponLooks::Of("Rifle(Clone)").name, "Rifle");
    EXPECT_EQ(WeaponLooks::Of("Laser").name, "Pistol") << "an unknown gun shoots like a pistol";
    EXPECT_EQ(WeaponLooks::OfTurret(5).name, "Sniper");
    EXPECT_EQ(WeaponLooks::OfTurret(4).name, "Lmg");
    EXPECT_EQ(WeaponLooks::OfTurret(9).name, "Pistol");
    EXPECT_GT(WeaponLooks::Of("Sniper").length, WeaponLooks::Of("Smg").length * 2) << "a heavy round's long streak";
    EXPECT_GT(WeaponLooks::Of("Shotgun").rays, WeaponLooks::Of("Rifle").rays) << "a shotgun's round burst";
}

// The instances drawn within `within` metres of `at`, and their mean position.
struct Near {
    size_t count = 0;
    Vector3 mean;
};
// An instance counts by its origin, not its extent, so a long part whose origin lies outside the
// radius is left out even if it reaches in. Only the opaque lists are searched.
Near Around(const SceneFrame& frame, const Vector3& at, float within) {
    Near n;
    for (const auto& list : frame.opaque)
        for (const MeshInstance& m : list) {
            // Elements 12 to 14 of the model matrix hold its translation.
            const Vector3 p{m.model[12], m.model[13], m.model[14]};
            if (Vector3::Distance(p, at) > within) continue;
            ++n.count;
            n.mean += p;
        }
    // With nothing in range the mean keeps its initial value instead of being divided by zero.
    if (n.count) n.mean = n.mean / static_cast<float>(n.count);
    return n;
}

TEST_F(SceneTest, ATurretIsItsKindsGunAndKicksBackOnEachShot) {
    World& w = Load();
    w.Step();
    GameObject* sniper = w.Instantiate(w.FindTemplate("Turret_Sniper"), {0, 576, 12}, Quaternion::Euler(-90, 0, 0));
    // Six metres from the sniper, well beyond the 1.2 m radius used below, so the two guns' parts
    // are counted apart.
    GameObject* pistol = w.Instantiate(w.FindTemplate("Turret_Pistol"), {6, 576, 12}, Quaternion::Euler(-90, 0, 0));
    ASSERT_TRUE(sniper && pistol);
    w.Step();
    AutoTurret* turret = sniper->GetComponent<AutoTurret>();
    const Transform* barrel = turret->gunPivot->Find("Barrel");
    ASSERT_TRUE(barrel);
    SceneFrame still;
    SceneReader::Read(w, still);
    // Taken before the shot, as the baseline for both later comparisons.
    const Near gun = Around(still, barrel->position(), 1.2f);
    EXPECT_GE(gun.count, 4u) << "receiver, barrel, scope, stock";
    EXPECT_NE(gun.count, Around(still, pistol->GetComponent<AutoTurret>()->gunPivot->Find("Barrel")->position(), 1.2f).count)
        << "a sniper's gun is not a pistol's";

    turret->muzzleFlash->Play();  // a shot
    w.Step();
    SceneFrame kicked;
    SceneReader::Read(w, kicked);
    const Vector3 forward = barrel->forward();
    const Near back = Around(kicked, barrel->position(), 1.2f);
    // Projecting on the barrel's forward leaves only movement along it: an offset of 0.30 m must
    // fall below 0.28 m. Offsets are taken from the barrel's transform, so the drawn parts have to
    // move relative to it; moving both together would show no kick.
    EXPECT_LT(Vector3::Dot(back.mean - barrel->position(), forward), Vector3::Dot(gun.mean - barrel->position(), forward) - 0.02f)
        << "the gun kicked back along its barrel";
    // Twice the recoil time leaves a margin for the return. The 0.01 m tolerance below is half the
    // smallest kick accepted above, so a gun stuck back would fail.
    w.Advance(TurretArt::kRecoilSeconds * 2);
    SceneFrame home;
    SceneReader::Read(w, home);
    const Near settled = Around(home, barrel->position(), 1.2f);
    EXPECT_NEAR(Vector3::Dot(settled.mean - barrel->position(), forward), Vector3::Dot(gun.mean - barrel->position(), forward), 0.01f)
        << "and ran back out";
}

}  // namespace
