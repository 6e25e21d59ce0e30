/*
 * Fills the HUD's skill panel with a grid of step buttons and connects it to the code that spends
 * skill points. The widgets come first: each row's buttons go into SkillTreeManager in step order,
 * and ExampleSkillSetup then joins that tree to the player, the points label, the sound and the
 * cover. The score and the spawner are handed the same setup, so points and panel share one state.
 * The player and the managers must therefore be built beforehand.
 */
#include "scenes/SkillPanelBuilder.h"

#include "economy/ScoreManager.h"
#include "hud/TakenStepMark.h"
#include "platform/ui/Image.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerHealth.h"
#include "player/ThirdPersonCharacterController.h"
#include "scenes/Hud.h"
#include "scenes/ManagerBuilder.h"
#include "scenes/PlayerBuilder.h"
#include "common/SceneNames.h"
#include "scenes/UiFactory.h"
#include "skills/ExampleSkillSetup.h"
#include "skills/SkillTreeManager.h"
#include "skills/SkillsDayButton.h"
#include "waves/ZombieSpawner.h"

#include <array>
#include <string>

namespace {

const Color kGold(1, 0.84f, 0.2f);
const Color kCaption(0.1f, 0.1f, 0.12f);

// Indexed by row, in the order the tree receives the rows. The tutorial points at row 2, step 0 as
// the health pick, so moving HEALTH would send its hand to another skill.
constexpr std::array<const char*, ExampleSkillSetup::kRows> kRowNames{"SPEED", "RELOAD", "HEALTH", "REGEN"};
// Text only: no number here reaches the setup, so a changed effect needs its caption changed by
// hand. Too many entries fail to compile, but too few leave null captions.
constexpr std::array<std::array<const char*, ExampleSkillSetup::kSteps>, ExampleSkillSetup::kRows> kStepCaptions{{
    {"x1.1", "x1.2", "x1.3", "x1.4", "x1.5"},
    {"x1.1", "x1.2", "x1.3", "x1.4", "x1.5"},
    {"150", "200", "300", "400", "500"},
    {"+1", "+1.5", "+2.25", "+3", "+5"},
}};

}  // namespace

ExampleSkillSetup* SkillPanelBuilder::Build(World& world, const Hud& hud, const PlayerRig& player,
                                            const Managers& managers) {
    UiFactory ui(world);
    GameObject* panel = hud.skillPanel;
    Transform* p = panel->transform();

    ui.Label(p, "SkillPointsLabel", UiPlace::At({0.5f, 1}, {-80, -150}, {420, 80}), "SKILL POINTS", 44);
    Text* points = ui.Label(p, std::string(SceneNames::SkillPointsText), UiPlace::At({0.5f, 1}, {200, -150}, {140, 80}),
                            "0", 56, kGold);

    SkillTreeManager* tree = panel->AddComponent<SkillTreeManager>();
    GameObject* rows = ui.Group(p, "SkillRows", UiPlace::At({0.5f, 0.5f}, {0, -40}, {940, 1000}));
    for (int r = 0; r < ExampleSkillSetup::kRows; ++r) {
        // Rows run down from the middle at 330, 110, -110 and -330, so four rows sit evenly around
        // the centre. A fifth would land at -550, outside the group's half height of 500.
        const float y = 330 - 220.0f * static_cast<float>(r);
        ui.Label(rows->transform(), std::string("SkillRowName_") + std::to_string(r),
                 UiPlace::At({0, 0.5f}, {0, y}, {230, 120}), kRowNames[static_cast<size_t>(r)], 40);
        SkillTreeManager::SkillRow row;
        for (int s = 0; s < ExampleSkillSetup::kSteps; ++s) {
            const std::string name = SceneNames::SkillButton(r, s);
            // Steps start at 240, 380, 520, 660 and 800; 140 apart and 130 wide, they leave a gap
            // of 10.
            Button* step = ui.MakeButton(rows->transform(), name,
                                         UiPlace::At({0, 0.5f}, {240 + 140.0f * static_cast<float>(s), y}, {130, 130}),
                                         "", SkillTreeManager::kOpenColor);
            // A taken step keeps its green and gets a tick, under the caption, rather than the
            // grey of the steps still locked.
            GameObject* taken = ui.Panel(step->transform(), name + "Taken", UiPlace::Fill(), SkillTreeManager::kTakenColor, false);
            // This overlay covers the whole step, so it must let touches through to the button.
            taken->GetComponent<Image>()->raycastTarget = false;
            Image* tick = ui.MakeImage(taken->transform(), name + "Tick", UiPlace::At({1, 1}, {-4, -4}, {44, 44}), "icon_tick",
                                       Color(0.05f, 0.3f, 0.08f, 1));
            tick->raycastTarget = false;
            ui.Label(step->transform(), name + "Text", UiPlace::Fill(),
                     kStepCaptions[static_cast<size_t>(r)][static_cast<size_t>(s)], 34, kCaption);
            // The mark gets the same green constant the tree uses, so both agree on what a taken
            // step looks like. The tick's colour is copied from the image just made.
            TakenStepMark* mark = step->gameObject()->AddComponent<TakenStepMark>();
            mark->button = step;
            mark->mark = taken;
            mark->takenColor = SkillTreeManager::kTakenColor;
            mark->tick = tick;
            mark->tickColor = tick->color;
            // Each step starts locked; unlocking is left to the components wired below.
            step->interactable = false;
            row.buttons.emplace_back(step);
        }
        tree->skillRows.push_back(std::move(row));
    }

    // Has the same place and size as SkillRows and is made after it, so it covers the grid
    // exactly. The close button is made later still and stays on top.
    GameObject* block = ui.Panel(p, std::string(SceneNames::SkillBlock), UiPlace::At({0.5f, 0.5f}, {0, -40}, {940, 1000}),
                                 Color(0, 0, 0, 0.75f), false);
    ui.Label(block->transform(), "SkillBlockText", UiPlace::Fill(), "EVERY SKILL LEARNED", 60, kGold);
    Button* close = ui.MakeButton(p, std::string(SceneNames::SkillPanelClose), UiPlace::At({1, 1}, {-20, -20}, {120, 120}),
                                  "X");
    // The handle is tested at each click, so a click does nothing once the panel is gone.
    Ref<GameObject> target(panel);
    close->onClick.AddListener([target] {
        if (target) target->SetActive(false);
    });

    ExampleSkillSetup* setup = panel->AddComponent<ExampleSkillSetup>();
    setup->skillTreeManager = tree;
    setup->characterController = player.controller;
    setup->playerHealth = player.health;
    setup->skillPointsText = points;
    AudioSource* sound = world.CreateGameObject("SkillSound", p)->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    sound->clip = AudioClip::Create("skill_learn", 0.5f);
    setup->skillSound = sound;
    setup->block = block;

    // With the day controls, under the next night: shown while a point waits to be spent.
    Button* reopen = ui.MakeButton(hud.mainPanel->transform(), std::string(SceneNames::SkillsButton),
                                   UiPlace::At({0.5f, 1}, {0, -500}, {300, 120}), "SKILLS", Color(0.6f, 0.45f, 0.05f, 0.95f));
    reopen->gameObject()->SetActive(false);
    // Sits on the canvas, not on the button it controls, so hiding the button does not switch off
    // the component that has to show it again.
    SkillsDayButton* reopener = hud.canvas->AddComponent<SkillsDayButton>();
    reopener->skillSetup = setup;
    reopener->button = reopen;

    managers.score->skillSetup = setup;
    managers.spawner->skillSetup = setup;
    return setup;
}
