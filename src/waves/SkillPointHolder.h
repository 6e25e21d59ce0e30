#pragma once
// The owner of the player's unspent skill points as both sides see it: the score adds points
// (SkillPointReceiver), and after a survived night the wave spawner opens the skill panel when
// a point is left. The skill panel's setup component derives from this class and answers
// from its own in-memory point count.
#include "economy/SkillPointReceiver.h"

class SkillPointHolder : public SkillPointReceiver {
public:
    // Points earned and not yet spent; 0 or more.
    virtual int UnspentSkillPoints() const = 0;
};
