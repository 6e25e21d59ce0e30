#pragma once
// Runs the inverse-kinematics pass of every live Animator once per frame, after LateUpdate
// (the World's IK pass). Created by the first Animator that wakes up:
// world.system<AnimatorSystem>().
#include "platform/core/WorldSystem.h"

class World;

class AnimatorSystem : public WorldSystem {
public:
    explicit AnimatorSystem(World& world) : world_(world) {}
    void IKPass() override;

private:
    World& world_;
};
