#pragma once
// The player scene with the skill panel added: four rows of five step buttons (each with its
// own image), the points text, the completion cover and the skill sound; the skill setup on
// the (inactive) panel, given to the score as its point receiver; the day screen's SKILLS
// control. Rebuilt at every reload.
//
//   SkillScene k;
//   k.s.Load();
//   k.s.score->AddScore(100);    // one point
//   k.Open();                    // what the wave spawner does after the night
//   k.Step(2, 0)->Click();
#include "player/PlayerScene.h"
#include "skills/ExampleSkillSetup.h"
#include "skills/SkillTreeManager.h"
#include "skills/SkillsDayButton.h"

#include <array>

class SkillScene {
public:
    PlayerScene s;
    GameObject* panel = nullptr;
    SkillTreeManager* tree = nullptr;
    ExampleSkillSetup* setup = nullptr;
    std::array<std::array<Button*, 5>, 4> buttons{};
    Text* pointsText = nullptr;
    GameObject* block = nullptr;
    AudioSource* sound = nullptr;
    Button* skillsButton = nullptr;
    SkillsDayButton* reopener = nullptr;
    std::function<void()> beforeStart;  // more scene data of a test

    SkillScene() {
        s.beforeStart = [this] {
            Build();
            if (beforeStart) beforeStart();
        };
    }

    Button* Step(int row, int step) const { return buttons[static_cast<size_t>(row)][static_cast<size_t>(step)]; }
    // The panel opens, as the spawner opens it after a night; its starts run in that frame.
    void Open() {
        panel->SetActive(true);
        s.Step();
    }
    static int Level(int row) { return EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SkillRowLevelKey(row), 0); }
    static void StoreLevel(int row, int level) {
        EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SkillRowLevelKey(row), level);
        EncryptedPlayerPrefs::Save();
    }
    static bool Green(const Button* b) { return b->image()->color == SkillTreeManager::kTakenColor; }
    static bool White(const Button* b) { return b->image()->color == SkillTreeManager::kOpenColor; }

private:
    void Build() {
        World& w = s.world;
        panel = w.CreateGameObject("SkillPanel");
        panel->SetActive(false);
        tree = panel->AddComponent<SkillTreeManager>();
        for (int r = 0; r < 4; ++r) {
            SkillTreeManager::SkillRow row;
            for (int j = 0; j < 5; ++j) {
                GameObject* o = w.CreateGameObject("Step" + std::to_string(r) + std::to_string(j), panel->transform());
                o->AddComponent<Image>();
                Button* b = o->AddComponent<Button>();
                buttons[static_cast<size_t>(r)][static_cast<size_t>(j)] = b;
                row.buttons.emplace_back(b);
            }
            tree->skillRows.push_back(std::move(row));
        }
        pointsText = w.CreateGameObject("Points", panel->transform())->AddComponent<Text>();
        block = w.CreateGameObject("Block", panel->transform());
        block->SetActive(false);
        sound = w.CreateGameObject("SkillSound", panel->transform())->AddComponent<AudioSource>();
        sound->clip = AudioClip::Create("skill", 0.3f);
        sound->playOnAwake = false;

        setup = panel->AddComponent<ExampleSkillSetup>();
        setup->skillTreeManager = tree;
        setup->characterController = s.controller;
        setup->playerHealth = s.health;
        setup->skillPointsText = pointsText;
        setup->skillSound = sound;
        setup->block = block;
        s.score->skillSetup = setup;

        // The day screen's SKILLS control, which also brings back the points kept.
        skillsButton = w.CreateGameObject("SkillsButton")->AddComponent<Button>();
        reopener = w.CreateGameObject("SkillsReopener")->AddComponent<SkillsDayButton>();
        reopener->skillSetup = setup;
        reopener->button = skillsButton;
    }
};
