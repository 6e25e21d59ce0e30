/*
 * Rewrites the label on every update from the spawner's queue plus the class-wide living count,
 * which is floored at 0 before adding.
 */
#include "waves/ZombiesLeftText.h"

#include "platform/ui/Text.h"
#include "waves/ZombieSpawner.h"

#include <algorithm>
#include <string>

int ZombiesLeftText::Left() const {
    if (!spawner) return 0;
    return std::max(0, *ZombieSpawner::activeZombies) + spawner->queuedZombies();
}

void ZombiesLeftText::Update() {
    if (!text) return;
    const int left = Left();
    text->text = left > 0 ? "Zombies left: " + std::to_string(left) : std::string();
}
