/*
 * Makes the manager objects of a scene and hands them the HUD elements, player parts and fellow
 * managers they work with. One Managers value carries the links between the steps: CreateEconomy
 * makes it with money and score, CreateNightLoop reads the money and adds spawner and cycle, and
 * CreateSettings adds the settings. The economy therefore comes before the night loop, which also
 * needs the finished HUD and player. The service and pickup-sound steps take only the world and
 * hand nothing back.
 */
#include "scenes/ManagerBuilder.h"

#include "common/SceneNames.h"
#include "economy/MoneyManager.h"
#include "economy/PlacedPrefabsDatabase.h"
#include "economy/SaveManager.h"
#include "economy/ScoreManager.h"
#include "hud/ScreenshotManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "player/PlayerHealth.h"
#include "player/SettingsManager.h"
#include "player/ThirdPersonCharacterController.h"
#include "scenes/DefenceTemplates.h"
#include "scenes/Hud.h"
#include "scenes/PlayerBuilder.h"
#include "services/AdBootstrap.h"
#include "services/AdManager.h"
#include "services/BannerManager.h"
#include "services/FirebaseInit.h"
#include "services/RewardedAdManager.h"
#include "waves/AmbientColorChanger.h"
#include "waves/DayNightControls.h"
#include "waves/RunStoryKeeper.h"
#include "waves/ZombiesLeftText.h"
#include "waves/ZombieSpawner.h"

#include <string>

// No pointer is kept, since no other step here wires anything to these components. With an object
// each, one that removes its object leaves the others alone.
void ManagerBuilder::CreateServices(World& world) {
    world.CreateGameObject("AdManager")->AddComponent<AdManager>();
    world.CreateGameObject("RewardedAdManager")->AddComponent<RewardedAdManager>();
    world.CreateGameObject("BannerManager")->AddComponent<BannerManager>();
    world.CreateGameObject("AdBootstrap")->AddComponent<AdBootstrap>();
    world.CreateGameObject("FirebaseInit")->AddComponent<FirebaseInit>();
    world.CreateGameObject("ScreenshotManager")->AddComponent<ScreenshotManager>();
}

// Spawner, cycle and settings are still null in the result; the later steps fill them in.
Managers ManagerBuilder::CreateEconomy(World& world, const Hud& hud, const DefenceTemplates& defences) {
    Managers m;
    GameObject* moneyObject = world.CreateGameObject("MoneyManager");
    moneyObject->tag = SceneNames::MoneyManagerTag;
    m.money = moneyObject->AddComponent<MoneyManager>();
    m.money->moneyText = hud.moneyText;
    m.score = world.CreateGameObject("ScoreManager")->AddComponent<ScoreManager>();
    m.score->scoreText = hud.scoreText;

    world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    // Apart from the keeper: a later scene's copy of the keeper removes its own object.
    PlacedPrefabsDatabase* table = world.CreateGameObject("PlacedPrefabsDatabase")->AddComponent<PlacedPrefabsDatabase>();
    // Name and template are paired by index alone, so both lists in DefenceTemplates must keep the
    // same order: entry 1 is "Barikat_" plus BarricadeNames()[1], with barricades[1].
    for (size_t i = 0; i < defences.barricades.size(); ++i)
        table->prefabs.push_back({std::string("Barikat_") + DefenceTemplates::BarricadeNames()[i], defences.barricades[i]});
    for (size_t i = 0; i < defences.turrets.size(); ++i)
        table->prefabs.push_back({std::string("Turret_") + DefenceTemplates::TurretNames()[i], defences.turrets[i]});
    // There is a single kind of mine, so its name needs no prefix and no index.
    table->prefabs.push_back({"Mine", defences.mine});
    return m;
}

// Expects m.money from CreateEconomy: the story keeper at the end copies it, and would copy null
// from a fresh Managers.
void ManagerBuilder::CreateNightLoop(World& world, Managers& m, const Hud& hud, const PlayerRig& player,
                                     const std::vector<Transform*>& spawnPoints, const std::vector<GameObject*>& zombies) {
    m.spawner = world.CreateGameObject("ZombieSpawner")->AddComponent<ZombieSpawner>();
    for (Transform* p : spawnPoints) m.spawner->spawnPoints.emplace_back(p);
    for (GameObject* z : zombies) m.spawner->zombiePrefabs.emplace_back(z);
    m.spawner->spawnDelay = kSpawnDelay;
    m.spawner->skillsGameObject = hud.skillPanel;

    m.cycle = world.CreateGameObject("AmbientColorChanger")->AddComponent<AmbientColorChanger>();
    AmbientColorChanger* c = m.cycle;
    c->NightBilgi = hud.nightBanner;
    c->SpawnScript = m.spawner;
    c->NextNightButton = hud.nextNightButton;
    c->nightText = hud.nightText;
    c->player = player.controller;
    c->nightSayiText = hud.nightSayiText;
    c->dayColor = Color(0.85f, 0.85f, 0.8f);
    c->nightColor = Color(0.12f, 0.13f, 0.25f);
    // The array counts from 0 and the fields from 1: dayButtons[0] goes to canvasButton1,
    // dayButtons[4] to canvasButton5.
    c->canvasButton1 = hud.dayButtons[0];
    c->canvasButton2 = hud.dayButtons[1];
    c->canvasButton3 = hud.dayButtons[2];
    c->canvasButton4 = hud.dayButtons[3];
    c->canvasButton5 = hud.dayButtons[4];
    c->loadingPanel = hud.loadingPanel;
    c->loadingText = hud.loadingText;
    c->weaponPanel = hud.weaponPanel;
    // Spawner and cycle point at each other, so this half of the link has to wait until the cycle
    // exists.
    m.spawner->AmbientScript = c;

    // This and the counter below sit on the canvas object instead of one of their own, so they go
    // when the HUD goes.
    DayNightControls* phase = hud.canvas->AddComponent<DayNightControls>();
    phase->cycle = c;
    phase->dayOnly = hud.dayControls;
    phase->nightOnly = hud.nightControls;
    ZombiesLeftText* left = hud.canvas->AddComponent<ZombiesLeftText>();
    left->spawner = m.spawner;
    left->text = hud.zombiesLeftText;

    RunStoryKeeper* story = world.CreateGameObject("RunStoryKeeper")->AddComponent<RunStoryKeeper>();
    story->playerHealth = player.health;
    story->spawner = m.spawner;
    story->cycle = c;
    story->moneyManager = m.money;
    story->storyText = hud.runStoryText;
}

void ManagerBuilder::CreateSettings(World& world, Managers& managers, const Hud& hud) {
    SettingsManager* s = world.CreateGameObject("SettingsManager")->AddComponent<SettingsManager>();
    s->volumeOnImage = hud.volumeOnImage;
    s->volumeOffImage = hud.volumeOffImage;
    s->autoShootOnImage = hud.autoShootOnImage;
    s->autoShootOffImage = hud.autoShootOffImage;
    managers.settings = s;
}

// Object name and clip name both derive from the tag, so changing a tag's text also changes which
// clip is asked for.
void ManagerBuilder::CreatePickupSounds(World& world) {
    for (std::string_view tag : {SceneNames::DropMoneyTag, SceneNames::DropSpeedTag, SceneNames::DropGrenadeTag,
                                 SceneNames::DropHealthTag, SceneNames::DropMineTag, SceneNames::DropInvincibleTag}) {
        GameObject* o = world.CreateGameObject("Sound_" + std::string(tag));
        o->tag = tag;
        AudioSource* s = o->AddComponent<AudioSource>();
        // Otherwise the sounds would all play as the scene starts.
        s->playOnAwake = false;
        s->clip = AudioClip::Create("pickup_" + std::string(tag), 0.6f);
    }
}
