#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/util/Mathf.h"

template <class List>
auto Animator::Find(List& list, std::string_view name) -> decltype(&list.front().second) {
    for (auto& [key, value] : list)
        if (key == name) return &value;
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (bool* held = Find(bools_, name)) {
        *held = value;
    } else {
        bools_.emplace_back(std::string(name), value);
    }
}

bool Animator::GetBool(std::string_view name) const {
    const bool* held = Find(bools_, name);
    return held && *held;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (float* held = Find(floats_, name)) {
        *held = value;
    } else {
        floats_.emplace_back(std::string(name), value);
    }
}

float Animator::GetFloat(std::string_view name) const {
    const float* held = Find(floats_, name);
    return held ? *held : 0.0f;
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
    // The behaviours the object has when the pass starts, in order, walked by index and not
    // copied out every frame: a hook may add components (they land after these), and none
    // leaves the list or is marked destroyed before the frame's end.
    const auto& components = gameObject()->components();
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i].get();
        if (c->isBehaviour() && !c->destroyQueued() && c->isActiveAndEnabled())
            static_cast<Behaviour*>(c)->OnAnimatorIK(0);
    }
}

void Animator::OnEnable() { world().system<AnimatorSystem>().Add(this); }

void Animator::OnDisable() {
    world().system<AnimatorSystem>().Remove(this);
    if (keepAnimatorStateOnDisable) return;
    bools_.clear();
    floats_.clear();
    for (IKGoalState& g : goals_) g = IKGoalState{};
}
