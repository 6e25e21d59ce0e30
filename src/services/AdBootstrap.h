#pragma once
// Starts rewarded advertisements at its first frame. The RewardedAdManager must already be
// in the scene; without one rewarded advertisements stay uninitialised.
#include "platform/core/Behaviour.h"

class AdBootstrap : public Behaviour {
public:
    void Start() override;
};
