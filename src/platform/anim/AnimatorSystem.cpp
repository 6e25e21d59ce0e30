/*
 * Keeps the enabled animators sorted by instance id and, in each pass, runs those that are still
 * active and have `ikPass` set.
 */
#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"

#include <algorithm>

void AnimatorSystem::IKPass() {
    // A behaviour's IK hook may switch animators off: walk a snapshot.
    std::vector<Animator*> snapshot = live_;
    for (Animator* a : snapshot)
        if (a->isActiveAndEnabled() && a->ikPass) a->RunIKPass();
}

void AnimatorSystem::Add(Animator* animator) {
    auto byCreation = [](const Animator* x, const Animator* y) { return x->instanceId() < y->instanceId(); };
    // An animator that is enabled again returns to its sorted place, not to the end.
    live_.insert(std::lower_bound(live_.begin(), live_.end(), animator, byCreation), animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    live_.erase(std::remove(live_.begin(), live_.end(), animator), live_.end());
}
