/*
 * Registers the game scene and builds it in one pass, each builder taking what earlier ones
 * returned. Templates come first, then the HUD and economy, the player and camera, the night loop,
 * and finally the shop, placement and tutorial, which need most of the rest. The sequence carries
 * two kinds of dependency: pointers that must already exist, and component starts that must follow
 * the controller's. Moving a call can therefore compile and still change which start values win.
 */
#include "scenes/GameScene.h"

#include "platform/core/World.h"
#include "skills/ExampleSkillSetup.h"
#include "scenes/ArmoryBuilder.h"
#include "scenes/CombatTemplates.h"
#include "scenes/CrowdDetail.h"
#include "scenes/DefenceTemplates.h"
#include "scenes/ComingWaveBuilder.h"
#include "scenes/FlagBuilder.h"
#include "scenes/HudBindings.h"
#include "scenes/HudBuilder.h"
#include "scenes/HudEffects.h"
#include "scenes/HudWideLayout.h"
#include "scenes/LevelBuilder.h"
#include "scenes/ManagerBuilder.h"
#include "scenes/PickupTemplates.h"
#include "scenes/PlacementBuilder.h"
#include "scenes/PlayerBuilder.h"
#include "common/SceneNames.h"
#include "scenes/SkillPanelBuilder.h"
#include "scenes/TutorialBuilder.h"
#include "skills/SkillTreeManager.h"
#include "scenes/ZombieTemplates.h"

#include <string>

int GameScene::Register(World& world) { return world.RegisterScene(std::string(SceneNames::Scene), &GameScene::Build); }

void GameScene::Build(World& world) {
    // First of all: a fresh start's erase must come before any component reads the store.
    TutorialManager* tutorial = TutorialBuilder::CreateManager(world);
    const Level level = LevelBuilder::Build(world);
    FlagBuilder::Build(world);

    // These four go from parts to users: the zombie templates take the pickups, and the defence
    // templates take the bullet that the turrets fire.
    const std::array<GameObject*, PickupTemplates::kKindCount> pickups = PickupTemplates::Ensure(world);
    const CombatTemplates combat = CombatTemplates::Ensure(world);
    const std::vector<GameObject*> zombies = ZombieTemplates::Ensure(world, pickups);
    const DefenceTemplates defences = DefenceTemplates::Ensure(world, combat.bullet);

    const Hud hud = HudBuilder::Build(world);
    HudEffects::AddDebugReadout(world, hud.canvas->transform());
    ManagerBuilder::CreateServices(world);
    Managers managers = ManagerBuilder::CreateEconomy(world, hud, defences);

    const PlayerRig player = PlayerBuilder::Build(world, level.playerStart, hud, combat, managers.score);
    Transform* camera = PlayerBuilder::BuildCamera(world, player.player->transform());
    CrowdDetail::Apply(world, player.player->transform(), camera);
    ManagerBuilder::CreateNightLoop(world, managers, hud, player, level.spawnPoints, zombies);
    ComingWaveBuilder::Build(world, hud.mainPanel->transform(), managers.spawner);
    ManagerBuilder::CreateSettings(world, managers, hud);  // after the player: its Start must follow the controller's
    ManagerBuilder::CreatePickupSounds(world);
    // After the player: the shop items' starts must follow the controller's.
    ExampleSkillSetup* skills = SkillPanelBuilder::Build(world, hud, player, managers);
    ArmoryBuilder::BuildShop(world, hud, player.weapons, player.controller, managers.money, skills);
    PlacementBuilder::Build(world, hud, player, defences, managers.money);
    HudEffects::AddStarFlashes(world, hud);

    // The zombie templates were obtained before this scene had a player, score or money, so those
    // links are filled in here, once all of them exist.
    ZombieTemplates::BindToScene(zombies, player.player->transform(), managers.score, managers.money, hud.damageRed);
    HudBindings::Bind(hud, player, managers);
    // The manager created at the top gets its links only now. Without a skill setup it receives a
    // null skill tree instead of reading through a null pointer.
    TutorialBuilder::Build(world, tutorial, hud, managers.cycle, skills ? skills->skillTreeManager.get() : nullptr,
                           managers.money);
    HudWideLayout::Build(hud.canvas);  // last: every screen it places is built
}
