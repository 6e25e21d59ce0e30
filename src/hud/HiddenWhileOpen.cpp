#include "hud/HiddenWhileOpen.h"

#include "platform/core/GameObject.h"

#include <algorithm>

void HiddenWhileOpen::LateUpdate() {
    if (!target) return;
    const bool open = std::any_of(screens.begin(), screens.end(),
                                  [](const Ref<GameObject>& s) { return s && s->activeInHierarchy(); });
    if (target->activeSelf() == open) target->SetActive(!open);
}
