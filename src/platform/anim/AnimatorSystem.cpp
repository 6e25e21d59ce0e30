#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

void AnimatorSystem::IKPass() {
    for (Animator* a : world_.FindObjectsOfType<Animator>())
        if (a->isActiveAndEnabled() && a->ikPass) a->RunIKPass();
}
