#pragma once
// The day screen's SKILLS control: shown while a skill point is unspent and the skill panel is
// closed, and a tap on it opens the panel. Without it a point left over when the panel was
// closed (or kept from an earlier scene) could only be spent after the next night. At its
// start it gives the skill setup the points kept from the last scene.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Button;
class ExampleSkillSetup;
class GameObject;

class SkillsDayButton : public Behaviour {
public:
    Ref<ExampleSkillSetup> skillSetup;  // the points and the panel it sits on
    Ref<Button> button;                 // the control; its object is shown and hidden here

    void Start() override;
    void Update() override;
    // What a tap on the control does: opens the skill panel while a point is unspent.
    void OpenSkills();

private:
    bool Wanted() const;
};
