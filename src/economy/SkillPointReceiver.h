#pragma once
// What the score needs of the skill tree: somewhere to put the point a passed threshold
// awards. The skill tree's point owner (ExampleSkillSetup) derives from it; tests use a counter.
#include "platform/core/Behaviour.h"

class SkillPointReceiver : public Behaviour {
public:
    // Adds amount unspent skill points and refreshes the skill UI; does nothing once every
    // skill is taken.
    virtual void AddSkillPoint(int amount) = 0;
};
