#pragma once
// The small count of the night's zombies still to kill: those released and standing plus
// those the spawner has yet to release. Empty while nothing is left (by day).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;
class ZombieSpawner;

class ZombiesLeftText : public Behaviour {
public:
    Ref<ZombieSpawner> spawner;  // knows the night's zombies
    Ref<Text> text;              // "Zombies left: 12"

    void Update() override;
    // The count the text shows; 0 or more.
    int Left() const;
};
