/*
 * Works out the target's state afresh each frame, an open screen winning over anything in
 * `onlyWith`, and calls SetActive only when that state differs.
 */
#include "hud/HiddenWhileOpen.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace {
bool AnyShown(const std::vector<Ref<GameObject>>& objects) {
    return std::any_of(objects.begin(), objects.end(), [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); });
}
}  // namespace

void HiddenWhileOpen::LateUpdate() {
    if (!target) return;
    const bool shown = !AnyShown(screens) && (onlyWith.empty() || AnyShown(onlyWith));
    if (target->activeSelf() != shown) target->SetActive(shown);
}
