#pragma once
// Animation state machine of one object, as the game drives it: named boolean and float
// parameters, a replaceable controller asset (by id), an avatar (by id) and the hand and
// foot goals written during the inverse-kinematics pass. Headless it is plain state; the
// front end reads the parameters to pick a pose.
//
//   animator->SetBool("IsRunning", true);
//   animator->runtimeAnimatorController = dieAnimator;   // swap the whole state machine
//
// Once per frame, after LateUpdate, every live animator with `ikPass` set calls
// OnAnimatorIK(0) on the behaviours of its object (see AnimatorSystem); the goals set there
// are kept until the next pass starts.
#include "platform/core/Component.h"
#include "platform/util/Quaternion.h"
#include "platform/util/Vector3.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator : public Component {
public:
    std::string runtimeAnimatorController;     // controller asset id; default empty (none); may be swapped at any time
    std::string avatar;                        // avatar asset id; default empty
    bool ikPass = true;                        // run OnAnimatorIK on this object's behaviours; default true
    bool keepAnimatorStateOnDisable = false;   // false: switching the animator off resets every parameter

    // Parameters. An unknown name reads as false / 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Inverse-kinematics goals; weights are clamped to 0..1.
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;

    // Engine-internal: the IK pass of AnimatorSystem.
    void RunIKPass();
    int ikPassCount() const { return ikPassCount_; }  // passes run so far

    void OnEnable() override;
    void OnDisable() override;

private:
    struct IKGoalState {
        float positionWeight = 0;
        float rotationWeight = 0;
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
    };
    IKGoalState& goal(AvatarIKGoal g) { return goals_[static_cast<int>(g)]; }
    const IKGoalState& goal(AvatarIKGoal g) const { return goals_[static_cast<int>(g)]; }

    // An animator has a handful of parameters and the game sets them by name every frame (a
    // crowd of zombies, several each): a short list compared by length first is cheaper than a
    // tree of strings compared character by character.
    template <class V>
    using Parameters = std::vector<std::pair<std::string, V>>;
    template <class List>
    static auto Find(List& list, std::string_view name) -> decltype(&list.front().second);
    Parameters<bool> bools_;
    Parameters<float> floats_;
    IKGoalState goals_[4];
    int ikPassCount_ = 0;
};
