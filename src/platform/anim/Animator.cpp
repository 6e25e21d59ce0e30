#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/util/Mathf.h"

void Animator::SetBool(std::string_view name, bool value) { bools_.Set(name, value); }

bool Animator::GetBool(std::string_view name) const {
    const bool* value = bools_.Find(name);
    return value && *value;
}

void Animator::SetFloat(std::string_view name, float value) { floats_.Set(name, value); }

float Animator::GetFloat(std::string_view name) const {
    const float* value = floats_.Find(name);
    return value ? *value : 0.0f;
}

void Animator::SetIKPositionWeight(AvatarIKGoal g, float weight) { goal(g).positionWeight = Mathf::Clamp01(weight); }
void Animator::SetIKRotationWeight(AvatarIKGoal g, float weight) { goal(g).rotationWeight = Mathf::Clamp01(weight); }
void Animator::SetIKPosition(AvatarIKGoal g, const Vector3& position) { goal(g).position = position; }
void Animator::SetIKRotation(AvatarIKGoal g, const Quaternion& rotation) { goal(g).rotation = rotation; }
float Animator::GetIKPositionWeight(AvatarIKGoal g) const { return goal(g).positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal g) const { return goal(g).rotationWeight; }
Vector3 Animator::GetIKPosition(AvatarIKGoal g) const { return goal(g).position; }
Quaternion Animator::GetIKRotation(AvatarIKGoal g) const { return goal(g).rotation; }

void Animator::RunIKPass() {
    // Goals are per pass: what the behaviours do not set this frame is released.
    for (IKGoalState& g : goals_) g = IKGoalState{};
    ++ikPassCount_;
    for (Behaviour* b : gameObject()->GetComponents<Behaviour>())
        if (b->isActiveAndEnabled()) b->OnAnimatorIK(0);
}

void Animator::OnEnable() { world().system<AnimatorSystem>().Add(this); }

void Animator::OnDisable() {
    world().system<AnimatorSystem>().Remove(this);
    if (keepAnimatorStateOnDisable) return;
    bools_.items.clear();
    floats_.items.clear();
    for (IKGoalState& g : goals_) g = IKGoalState{};
}
