#pragma once
// Runs the inverse-kinematics pass of every live Animator once per frame, after LateUpdate
// (the World's IK pass). Created by the first Animator that wakes up:
// world.system<AnimatorSystem>().
#include "platform/core/WorldSystem.h"

#include <vector>

class Animator;
class World;

class AnimatorSystem : public WorldSystem {
public:
    explicit AnimatorSystem(World&) {}
    void IKPass() override;

    // Engine-internal: an Animator joins while it is enabled on an active object, so the pass
    // walks the live animators only instead of searching the whole scene every frame.
    void Add(Animator* animator);
    void Remove(Animator* animator);

private:
    std::vector<Animator*> live_;  // creation order
};
