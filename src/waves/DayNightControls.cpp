/*
 * Each frame the cycle's night flag decides which of two groups is active.
 */
#include "waves/DayNightControls.h"

#include "platform/core/GameObject.h"
#include "waves/AmbientColorChanger.h"

namespace {

void Show(const Ref<GameObject>& group, bool shown) {
    // SetActive runs only on a change, not every frame.
    if (group && group->activeSelf() != shown) group->SetActive(shown);
}

}  // namespace

void DayNightControls::LateUpdate() {
    if (!cycle) return;
    const bool night = cycle->nightTransitionStarted;
    Show(dayOnly, !night);
    Show(nightOnly, night);
}
