#pragma once
// Test scene for the night loop, with a memory preference store and the class-wide wave
// state reset.
#include "common/RegisteredZombie.h"
#include "common/ZombieRegistry.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/util/Random.h"
#include "services/AdManager.h"
#include "waves/AmbientColorChanger.h"
#include "waves/SkillPointHolder.h"
#include "waves/ZombieSpawner.h"
#include "support/TestWorld.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A plain zombie: health, its kind, and the death report the game's zombie makes.
class TestZombie : public RegisteredZombie {
public:
    int kind = -1;             // template position it was made from
    int health = 100;          // hit points
    float bodyLifetime = 4.0f; // seconds the body stays after death; 0 keeps it
    bool isDead = false;

    int CurrentHealth() const override { return health; }
    bool IsDead() const override { return isDead; }
    using RegisteredZombie::TakeDamage;
    KillSource killedBy = KillSource::Other;  // what dealt the killing hit

    void TakeDamage(int32_t damage, KillSource source) override {
        if (isDead) return;
        health -= damage;
        if (health > 0) return;
        killedBy = source;
        Die();
    }

    void Die() {
        if (isDead) return;
        isDead = true;
        health = 0;
        ZombieSpawner::ZombieDied(world(), killedBy);
        if (bodyLifetime > 0) Destroy(gameObject(), bodyLifetime);
    }
};

// Unspent points held in memory, as the skill panel's setup keeps them.
class TestSkillPoints : public SkillPointHolder {
public:
    int skillPoints = 0;
    void AddSkillPoint(int amount) override { skillPoints += amount; }
    int UnspentSkillPoints() const override { return skillPoints; }
};

// The game scene cut down to the night loop: the spawner with its seventeen templates and two
// spawn points, the day and night cycle with its texts, buttons and panels, and the skill
// panel. It is a registered scene, so a reload builds it again (the fields then point at the
// new objects).
class WaveTestScene {
public:
    TestWorld game{{.seed = 7, .settings = std::nullopt}};
    MemoryPreferenceStore& store = game.store;
    World& world = game.world;
    std::vector<GameObject*> templates;
    int buildCount = 0;

    ZombieSpawner* spawner = nullptr;
    AmbientColorChanger* cycle = nullptr;
    TestSkillPoints* skills = nullptr;
    GameObject* skillPanel = nullptr;
    GameObject* banner = nullptr;
    GameObject* nextNightButton = nullptr;
    GameObject* loadingPanel = nullptr;
    GameObject* weaponPanel = nullptr;
    std::array<GameObject*, 5> dayButtons{};
    Text* nightText = nullptr;
    Text* nightSayiText = nullptr;
    Text* loadingText = nullptr;
    AmbientMode ambientMode = AmbientMode::Flat;
    bool withAds = false;  // the scene carries the interstitial manager
    // More scene objects of a test, added at the end of every build (a reload has them too).
    std::function<void(WaveTestScene&)> buildExtras;
    // The interstitial manager that kept the class-wide instance.
    AdManager* ads() const { return AdManager::Instance.get(); }

    explicit WaveTestScene(int templateCount = ZombieSpawner::kRuleTemplateCount, bool interstitials = false,
                           std::function<void(WaveTestScene&)> extras = {})
        : withAds(interstitials), buildExtras(std::move(extras)) {
        for (int i = 0; i < templateCount; ++i) {
            GameObject* t = world.CreateTemplate("Z" + std::to_string(i));
            t->tag = "Zombie";
            t->AddComponent<TestZombie>()->kind = i;
            templates.push_back(t);
        }
        world.RegisterScene("Game", [this](World&) { Build(); });
        world.LoadScene(0);
    }
    WaveTestScene(const WaveTestScene&) = delete;
    WaveTestScene& operator=(const WaveTestScene&) = delete;

    RenderSettings& render() { return world.system<RenderSettings>(); }
    void SetNight(int night) { EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::NIGHT_KEY, night); }
    int Night() const { return EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1); }
    void SetBodyLifetime(float seconds) {
        for (GameObject* t : templates) t->GetComponent<TestZombie>()->bodyLifetime = seconds;
    }

    // Released zombies still in the scene, in release order.
    std::vector<TestZombie*> Released() const {
        std::vector<TestZombie*> out;
        for (const Ref<GameObject>& z : spawner->spawnedZombies)
            if (z) out.push_back(z->GetComponent<TestZombie>());
        return out;
    }
    // Template positions of the released zombies, in release order.
    std::vector<int> ReleasedKinds() const {
        std::vector<int> kinds;
        for (TestZombie* z : Released()) kinds.push_back(z->kind);
        return kinds;
    }
    void KillAllReleased() {
        for (TestZombie* z : Released()) z->Die();
    }
    // Steps until the whole queue has been released.
    void ReleaseAll() {
        for (int guard = 0; spawner->isSpawning && guard < 100000; ++guard) world.Step();
    }

private:
    GameObject* Panel(const std::string& name, bool active) {
        GameObject* o = world.CreateGameObject(name);
        o->SetActive(active);
        return o;
    }
    Text* Label(const std::string& name) { return world.CreateGameObject(name)->AddComponent<Text>(); }

    void Build() {
        ++buildCount;
        render().ambientMode = ambientMode;
        if (withAds) world.CreateGameObject("AdManager")->AddComponent<AdManager>();
        GameObject* a = world.CreateGameObject("SpawnA");
        a->transform()->SetPosition({10, 576, 0});
        GameObject* b = world.CreateGameObject("SpawnB");
        b->transform()->SetPosition({-10, 576, 0});

        skillPanel = Panel("SkillPanel", false);
        skills = world.CreateGameObject("SkillSetup")->AddComponent<TestSkillPoints>();

        spawner = world.CreateGameObject("Spawner")->AddComponent<ZombieSpawner>();
        spawner->spawnPoints = {a->transform(), b->transform()};
        for (GameObject* t : templates) spawner->zombiePrefabs.emplace_back(t);
        spawner->skillsGameObject = skillPanel;
        spawner->skillSetup = skills;

        banner = Panel("NightBilgi", false);
        loadingPanel = Panel("LoadingPanel", false);
        weaponPanel = Panel("WeaponPanel", false);
        nightText = Label("NightText");
        nightSayiText = Label("NightSayiText");
        loadingText = Label("LoadingText");
        for (size_t i = 0; i < dayButtons.size(); ++i) dayButtons[i] = Panel("DayButton" + std::to_string(i + 1), true);

        cycle = world.CreateGameObject("DayNight")->AddComponent<AmbientColorChanger>();
        cycle->NightBilgi = banner;
        cycle->SpawnScript = spawner;
        cycle->nightText = nightText;
        cycle->nightSayiText = nightSayiText;
        cycle->loadingPanel = loadingPanel;
        cycle->loadingText = loadingText;
        cycle->weaponPanel = weaponPanel;
        cycle->canvasButton1 = dayButtons[0];
        cycle->canvasButton2 = dayButtons[1];
        cycle->canvasButton3 = dayButtons[2];
        cycle->canvasButton4 = dayButtons[3];
        cycle->canvasButton5 = dayButtons[4];
        spawner->AmbientScript = cycle;

        nextNightButton = world.CreateGameObject("NextNightButton");
        nextNightButton->AddComponent<Button>()->onClick.AddListener(cycle, &AmbientColorChanger::ChangeAmbientColor);
        cycle->NextNightButton = nextNightButton;
        if (buildExtras) buildExtras(*this);
    }
};

// Runs of equal kinds: {kind, count}, in order.
inline std::vector<std::pair<int, int>> Runs(const std::vector<int>& kinds) {
    std::vector<std::pair<int, int>> runs;
    for (int k : kinds) {
        if (runs.empty() || runs.back().first != k) runs.push_back({k, 0});
        ++runs.back().second;
    }
    return runs;
}
