/*
 * The button, the per-frame menu check and disabling all change the speed through Set, which keeps
 * the flag and the caption in step.
 */
#include "hud/GameSpeed.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

// Turning it on is refused while a menu is open; turning it off always works.
void GameSpeed::Toggle() { Set(!fast_ && !MenuOpen()); }

void GameSpeed::Update() {
    if (fast_ && MenuOpen()) Set(false);
}

void GameSpeed::OnDisable() { Set(false); }

int GameSpeed::StepsPerFrame(const World& world) {
    for (const GameSpeed* s : world.FindObjectsOfType<GameSpeed>())
        if (s->fast_ && s->enabled()) return kFast;
    return 1;
}

void GameSpeed::Set(bool fast) {
    fast_ = fast;
    if (caption) caption->text = fast ? kOn : kOff;
}

bool GameSpeed::MenuOpen() const {
    for (const Ref<GameObject>& m : menus)
        if (m && m->activeInHierarchy()) return true;
    return false;
}
