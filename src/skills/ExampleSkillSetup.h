#pragma once
// The skill points and what every step of the skill tree does. Each score threshold passed
// adds one point (AddSkillPoint); after a night with a point unspent the wave spawner opens
// the skill panel, the object this component sits on. Each point buys the next step of one
// row; the step applies at once to the player and the panel closes itself 1 s after the last
// point is spent. Once all twenty steps are taken the tree is complete: "SkillsCompleted" = 1,
// `block` covers the rows, no point is accepted again and the panel never opens again.
//
// The steps set absolute values (they do not multiply with each other):
//   row 0 movement speed factor  1.1  1.2  1.3  1.4  1.5
//   row 1 reload speed factor    1.1  1.2  1.3  1.4  1.5
//   row 2 maximum health         150  200  300  400  500   (the health fraction is kept)
//   row 3 health per regen tick  1    1.5  2.25 3    5
//
// Unspent points are kept in the scrambled "SKILL_POINTS" as they change, so a revive, a
// restart or a quit with a point unspent finds it again at the next scene start
// (RestoreSkillPoints, called by the day screen's SKILLS control at its start).
#include "platform/core/Ref.h"
#include "platform/sched/Routine.h"
#include "waves/SkillPointHolder.h"

#include <array>
#include <cstdint>
#include <functional>

class AudioSource;
class GameObject;
class PlayerHealth;
class SkillTreeManager;
class Text;
class ThirdPersonCharacterController;

class ExampleSkillSetup : public SkillPointHolder {
public:
    static constexpr int kRows = 4;
    static constexpr int kSteps = 5;
    static constexpr std::array<float, kSteps> kMovementSpeedSteps{1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    static constexpr std::array<float, kSteps> kReloadSpeedSteps{1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    static constexpr std::array<float, kSteps> kMaxHealthSteps{150, 200, 300, 400, 500};
    static constexpr std::array<float, kSteps> kRegenSteps{1, 1.5f, 2.25f, 3, 5};
    static constexpr float kAutoCloseDelay = 1.0f;  // s from the last point spent to the panel hiding

    Ref<SkillTreeManager> skillTreeManager;                   // the rows
    Ref<ThirdPersonCharacterController> characterController;  // receives the speed and reload steps
    Ref<PlayerHealth> playerHealth;                           // receives the health and regeneration steps
    int32_t skillPoints = 0;        // unspent points, >= 0; the stored count once restored
    Ref<Text> skillPointsText;      // skillPoints in plain decimal
    Ref<AudioSource> skillSound;    // played on every point spent; may be absent
    Ref<GameObject> block;          // shown once the tree is complete
    bool skillsCompleted = false;   // every step taken
    RoutineHandle autoCloseCR;      // the pending auto-close, or none

    // The first time the panel is shown: a complete tree hides the panel; otherwise the
    // steps are bound and the buttons painted.
    void Start() override;
    // Adds amount points and refreshes the panel; nothing once the tree is complete.
    void AddSkillPoint(int amount) override;
    int UnspentSkillPoints() const override { return skillPoints; }
    // The points kept from an earlier scene, unless the tree is complete. Runs once per scene
    // start, before any point of this scene is added.
    void RestoreSkillPoints();

private:
    void InitializeSkillActions();
    void UseSkillPoint(const std::function<void()>& effect);
    void UpdateUI();
    void StorePoints() const;
    Routine AutoCloseSkillPanel();
    void ApplyMovementSpeed(float m);
    void ApplyReloadSpeed(float m);
    void SetMaxHealth(float value);
    void SetRegen(float value);
};
