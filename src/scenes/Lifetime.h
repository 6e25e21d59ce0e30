#pragma once
// Removes its object a fixed time after the object starts: the bullets that hit nothing and the
// labels pickups leave behind would otherwise stay in the scene for ever.
#include "platform/core/Behaviour.h"

class Lifetime : public Behaviour {
public:
    float seconds = 5;            // s from the first frame to removal; default 5, >= 0
    bool onlyOnceDetached = false;  // count from the moment the object has no parent any more; default false

    void Start() override;
    void Update() override;

private:
    bool scheduled_ = false;
};
