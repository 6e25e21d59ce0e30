#pragma once
// The autopilot's way through the first-run tutorial: it looks for the pointing hand on the
// screen and taps where the fingertip is, as a new player would, through the same pointer
// events a finger makes. It knows nothing of the tutorial's steps; the hands lead.
//
//   if (follower.Tick()) return;   // a hand is shown: the rest of the screen waits
#include "platform/core/Ref.h"

#include <string_view>

class GameObject;
class World;

class TutorialFollower {
public:
    float lookTime = 0.3f;    // s a hand is looked at before the tap; default 0.3
    float retryPause = 1.0f;  // s before a hand that is still there is tapped again; default 1

    explicit TutorialFollower(World& world) : world_(world) {}

    // True while a hand is shown (and, when it is time, taps under its fingertip).
    bool Tick();

private:
    GameObject* ShownHand() const;
    static int HandStep(std::string_view name);
    void TapAt(GameObject* hand);

    World& world_;
    Ref<GameObject> seen_;    // the hand being looked at
    double tapAt_ = 0;        // when it is tapped
};
