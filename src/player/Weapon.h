#pragma once
// Marks where the left hand holds this weapon (LeftHandIK reaches for the mount).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class Weapon : public Behaviour {
public:
    Ref<Transform> LeftHandMount;  // the left hand's grip on this weapon; none means no left-hand hold
};
