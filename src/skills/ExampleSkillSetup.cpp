/*
 * Binds the skill tree's buttons to effects on the player and keeps the count of points that pays
 * for them. Start hands skillTreeManager one action per step; a click runs it through
 * UseSkillPoint, which charges a point, stores the count, applies the effect and repaints. Points
 * arrive through AddSkillPoint or, from storage, RestoreSkillPoints. skillsCompleted, backed by a
 * stored flag, shuts off both earning and spending.
 */
#include "skills/ExampleSkillSetup.h"

#include "economy/EncryptedPlayerPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/PlayerHealth.h"
#include "player/ThirdPersonCharacterController.h"
#include "skills/SkillTreeManager.h"

#include <algorithm>
#include <string>

void ExampleSkillSetup::Start() {
    if (EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SKILLS_COMPLETED_KEY, 0) == 1) {
        // Complete: the panel goes, and no point is taken here any more.
        skillsCompleted = true;
        gameObject()->SetActive(false);
        return;
    }
    skillsCompleted = false;
    InitializeSkillActions();
    // LoadUIState leaves every button inert; UpdateUI then opens each row's next step if a point
    // is held, so it must come second.
    if (skillTreeManager) skillTreeManager->LoadUIState();
    UpdateUI();
}

// Pairs kApply[r] with kValues[r], so both tables must keep the same row order: r = 2, j = 1
// becomes SetMaxHealth(200). Rows beyond kRows are left untouched.
void ExampleSkillSetup::InitializeSkillActions() {
    if (!skillTreeManager) return;
    using Apply = void (ExampleSkillSetup::*)(float);
    constexpr std::array<Apply, kRows> kApply{&ExampleSkillSetup::ApplyMovementSpeed,
                                              &ExampleSkillSetup::ApplyReloadSpeed, &ExampleSkillSetup::SetMaxHealth,
                                              &ExampleSkillSetup::SetRegen};
    const std::array<const std::array<float, kSteps>*, kRows> kValues{&kMovementSpeedSteps, &kReloadSpeedSteps,
                                                                      &kMaxHealthSteps, &kRegenSteps};
    Ref<ExampleSkillSetup> self(this);
    for (size_t r = 0; r < skillTreeManager->skillRows.size() && r < kRows; ++r) {
        std::vector<std::function<void(int)>>& actions = skillTreeManager->skillRows[r].skillActions;
        actions.assign(kSteps, nullptr);
        for (size_t j = 0; j < kSteps; ++j) {
            const Apply apply = kApply[r];
            const float value = (*kValues[r])[j];
            // The argument (the button's index) is not needed: each action knows its step.
            actions[j] = [self, apply, value](int) {
                // The action is stored in the tree and may outlive this component, hence the
                // check.
                if (ExampleSkillSetup* setup = self.get())
                    setup->UseSkillPoint([setup, apply, value] { (setup->*apply)(value); });
            };
        }
    }
}

void ExampleSkillSetup::UseSkillPoint(const std::function<void()>& effect) {
    if (skillPoints <= 0 || skillsCompleted) return;
    skillPoints -= 1;
    StorePoints();
    effect();
    if (skillSound) skillSound->Play();
    UpdateUI();

    if (skillPoints <= 0) {
        // Replaces a close still pending from an earlier last point, so the full delay counts from
        // the newest one.
        if (autoCloseCR) StopCoroutine(autoCloseCR);
        autoCloseCR = StartCoroutine(AutoCloseSkillPanel());
    }
    if (skillTreeManager && skillTreeManager->AreAllSkillsTaken()) {
        skillsCompleted = true;
        EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SKILLS_COMPLETED_KEY, 1);
        EncryptedPlayerPrefs::Save();
        if (block) block->SetActive(true);
    }
}

void ExampleSkillSetup::AddSkillPoint(int amount) {
    if (skillsCompleted) return;
    skillPoints += amount;
    StorePoints();
    UpdateUI();
}

// Reads the stored flag because skillsCompleted is set only in Start, which may not have run yet.
// A negative stored count becomes 0.
void ExampleSkillSetup::RestoreSkillPoints() {
    if (EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SKILLS_COMPLETED_KEY, 0) == 1) return;
    skillPoints = std::max(0, EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SKILL_POINTS_KEY, 0));
    UpdateUI();
}

void ExampleSkillSetup::StorePoints() const {
    // Flushed at once: a point is earned or spent rarely, and a kill right after must not lose it.
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SKILL_POINTS_KEY, skillPoints);
    EncryptedPlayerPrefs::Save();
}

void ExampleSkillSetup::UpdateUI() {
    if (skillPointsText) skillPointsText->text = std::to_string(skillPoints);
    if (skillTreeManager) skillTreeManager->RefreshUI(skillPoints > 0);
}

Routine ExampleSkillSetup::AutoCloseSkillPanel() {
    co_await Seconds{kAutoCloseDelay};
    // Cleared before hiding, so UseSkillPoint does not later stop a finished routine.
    autoCloseCR = {};
    gameObject()->SetActive(false);
}

void ExampleSkillSetup::ApplyMovementSpeed(float m) {
    if (!characterController) return;
    characterController->skillSpeedMultiplier = m;
    characterController->RecalculateMovementSpeed();
}

void ExampleSkillSetup::ApplyReloadSpeed(float m) {
    if (!characterController) return;
    characterController->reloadSpeedMultiplier = m;
    // Divides the unmodified default, so steps never compound: a default of 3 s at factor 1.5
    // gives 2 s.
    characterController->reloadTime = characterController->defaultReloadTime / m;
}

// With 60 of 150 health, a new maximum of 200 gives 60 / 150 * 200 = 80. An old maximum of zero or
// less has no fraction, so health becomes full.
void ExampleSkillSetup::SetMaxHealth(float value) {
    if (!playerHealth) return;
    PlayerHealth& h = *playerHealth;
    // The health fraction is kept: full health stays full.
    h.health = h.maxHealth > 0 ? h.health / h.maxHealth * value : value;
    h.maxHealth = value;
    if (h.healthSlider) {
        h.healthSlider->maxValue = value;
        h.healthSlider->SetValue(h.health);
    }
    h.UpdateHealthText();
}

void ExampleSkillSetup::SetRegen(float value) {
    if (playerHealth) playerHealth->healthRegenAmount = value;
}
