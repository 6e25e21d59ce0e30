/*
 * Polls the skill setup's points, completion flag and panel state every frame to decide whether
 * the control shows, so no other code has to report a change.
 */
#include "skills/SkillsDayButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "skills/ExampleSkillSetup.h"

void SkillsDayButton::Start() {
    if (skillSetup) skillSetup->RestoreSkillPoints();
    if (button) button->onClick.AddListener(this, &SkillsDayButton::OpenSkills);
    Update();
}

void SkillsDayButton::Update() {
    if (!button) return;
    const bool wanted = Wanted();
    // Calls SetActive only when the state differs, not on every frame.
    if (button->gameObject()->activeSelf() != wanted) button->gameObject()->SetActive(wanted);
}

void SkillsDayButton::OpenSkills() {
    if (skillSetup && skillSetup->skillPoints > 0) skillSetup->gameObject()->SetActive(true);
    Update();
}

bool SkillsDayButton::Wanted() const {
    return skillSetup && skillSetup->skillPoints > 0 && !skillSetup->skillsCompleted &&
           !skillSetup->gameObject()->activeSelf();
}
