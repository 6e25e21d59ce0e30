// Every kill is credited to what dealt the killing hit, with the game's own templates: each
// turret kind to its kind, a grenade to the grenade, a mine, the two barricades that hurt.
// The wave spawner counts the night's kills by source; they add up to the kills it counted.
#include "SceneFixture.h"

#include "defences/Barikat.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/ThirdPersonCharacterController.h"
#include "scenes/DefenceTemplates.h"
#include "zombies/Zombie1Script.h"

#include <functional>
#include <numeric>
#include <string>

namespace {

using Prefs = EncryptedPlayerPrefs;

// In the open middle, away from the player and with no obstacle between it and the defence
// put beside it (+x): only what the case puts there can reach the zombie.
const Vector3 kAt{12, 576, 0};

struct Killer {
    std::string name;
    KillSource expected;
    std::function<void(World&)> place;  // puts the source beside the zombie standing at kAt
};

GameObject* Copy(World& w, const std::string& templateName, const Vector3& at) {
    GameObject* t = w.FindTemplate(templateName);
    EXPECT_NE(t, nullptr) << templateName;
    // Placed as the game places them: a turret model stands on its local z axis.
    const float pitch = templateName.starts_with("Turret_") ? 270.0f : 0.0f;
    return t ? w.Instantiate(t, at, Quaternion::Euler(pitch, 0, 0)) : nullptr;
}

std::function<void(World&)> Turret(const std::string& kind) {
    return [kind](World& w) { Copy(w, "Turret_" + kind, kAt + Vector3{4, 0, 0}); };
}

void Grenade(World& w) {
    GameObject* grenade = w.CreateGameObject("Grenade");
    grenade->transform()->SetPosition(kAt);
    ThirdPersonCharacterController* player = w.FindObjectOfType<ThirdPersonCharacterController>();
    player->StartCoroutine(player->ExplodeAfterDelay(grenade, 0.1f));
}

void BreakingBombedBarricade(World& w) {
    GameObject* b = Copy(w, "Barikat_bombed", kAt + Vector3{1.5f, 0, 0});
    w.Step();  // its health comes from its type at start
    b->GetComponent<Barikat>()->TakeDamage(1'000'000);
}

class KillCredit : public SceneTest, public ::testing::WithParamInterface<Killer> {};

}  // namespace

TEST_P(KillCredit, TheKillingHitsSourceIsCreditedWithTheKill) {
    World& w = Load();
    w.Step();
    ZombieSpawner* spawner = w.FindObjectOfType<ZombieSpawner>();
    const int killsBefore = Prefs::GetInt(Prefs::ZOMBIES_KILLED_KEY, 0);
    GameObject* copy = w.Instantiate(spawner->zombiePrefabs[0].get(), kAt, Quaternion::identity());
    Ref<Zombie1Script> zombie = copy->GetComponent<Zombie1Script>();
    zombie->health = 1;  // any hit kills: the first source to hit is the one tested
    GetParam().place(w);
    for (int i = 0; i < 60 * 10 && zombie && !zombie->isDead; ++i) w.Step();

    ASSERT_TRUE(zombie && zombie->isDead) << GetParam().name << " did not kill";
    EXPECT_EQ(zombie->killedBy, GetParam().expected);
    EXPECT_EQ(spawner->killsBy[KillSources::Index(GetParam().expected)], 1);
    EXPECT_EQ(std::accumulate(spawner->killsBy.begin(), spawner->killsBy.end(), 0), 1) << "one kill, one source";
    EXPECT_EQ(Prefs::GetInt(Prefs::ZOMBIES_KILLED_KEY, 0), killsBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, KillCredit,
    ::testing::Values(Killer{"TurretPistol", KillSource::TurretPistol, Turret("Pistol")},
                      Killer{"TurretSmg", KillSource::TurretSmg, Turret("Smg")},
                      Killer{"TurretShotgun", KillSource::TurretShotgun, Turret("Shotgun")},
                      Killer{"TurretRifle", KillSource::TurretRifle, Turret("Rifle")},
                      Killer{"TurretLMG", KillSource::TurretLMG, Turret("LMG")},
                      Killer{"TurretSniper", KillSource::TurretSniper, Turret("Sniper")},
                      Killer{"Grenade", KillSource::Grenade, Grenade},
                      Killer{"Mine", KillSource::Mine, [](World& w) { Copy(w, "Mine", kAt); }},
                      Killer{"BombedBarricade", KillSource::BarikatBombed, BreakingBombedBarricade},
                      Killer{"ElectricBarricade", KillSource::BarikatElectric,
                             [](World& w) { Copy(w, "Barikat_electric", kAt + Vector3{1.5f, 0, 0}); }}),
    [](const ::testing::TestParamInfo<Killer>& info) { return info.param.name; });

// The report names turrets as the save file does; the two lists must never drift apart.
TEST(KillSources, TurretKindsAreNamedAsTheSaveFileNamesTheirTemplates) {
    static_assert(KillSources::kTurretKinds == DefenceTemplates::kTurretKinds);
    for (int i = 0; i < KillSources::kTurretKinds; ++i)
        EXPECT_EQ(KillSources::Name(KillSources::Turret(i)),
                  std::string("Turret_") + DefenceTemplates::TurretNames()[static_cast<size_t>(i)]);
    EXPECT_EQ(KillSources::Turret(KillSources::kTurretKinds), KillSource::Other);
    EXPECT_EQ(KillSources::Turret(-1), KillSource::Other);
}
