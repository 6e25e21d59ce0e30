#pragma once
// A two-bone limb constraint (upper arm, forearm, hand) pulling the tip towards a target.
// The game only blends it in and out through `weight`; the front end solves the pose.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class TwoBoneIKConstraint : public Component {
public:
    float weight = 1;        // blend of the constraint, 0 (off) .. 1 (fully on); default 1
    Ref<Transform> root;     // upper bone (shoulder); default none
    Ref<Transform> mid;      // middle bone (elbow); default none
    Ref<Transform> tip;      // end bone (hand); default none
    Ref<Transform> target;   // where the tip is pulled to; default none

    // `weight` clamped to 0..1, as the solver applies it.
    float effectiveWeight() const;
};
