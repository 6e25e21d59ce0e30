#pragma once
// The finish of a level in the play scene: when the car reaches it, the level is recorded as
// completed ("CheckpointN"k or "LevelN"k = 1, which unlocks the next one in the garage) and
// the garage is loaded again.
#include "platform/core/Behaviour.h"

#include <string>

class LevelFinish : public Behaviour {
public:
    std::string doneKey = "CheckpointN";  // "CheckpointN" or "LevelN"
    int level = 1;                        // 1..21
    std::string carTag = "Car";           // what counts as arriving

    void OnTriggerEnter(Collider& other) override;

private:
    bool finished_ = false;
};
