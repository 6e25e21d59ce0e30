#pragma once
// The autopilot's way through the first-run tutorial: given the pointing hand shown on the
// screen, it taps where the fingertip is, as a new player would, through the same pointer
// events a finger makes. It knows nothing of the tutorial's steps; the hands lead. The
// autopilot finds the hand in the one walk over the scene it makes each frame: of the shown
// objects whose HandStep is at most kHands, the one of the lowest step, the first made on a tie.
//
//   if (follower.Tick(hand)) return;   // a hand is shown: the rest of the screen waits
#include "platform/core/Ref.h"

#include <string_view>

class GameObject;
class World;

class TutorialFollower {
public:
    float lookTime = 0.3f;    // s a hand is looked at before the tap; default 0.3
    float retryPause = 1.0f;  // s before a hand that is still there is tapped again; default 1

    explicit TutorialFollower(World& world) : world_(world) {}

    static constexpr int kHands = 12;  // the tutorial's hands, "TutorialHand1" to "TutorialHand12"

    // True while a hand is shown (and, when it is time, taps under its fingertip); `hand` is
    // the shown hand, or nullptr when there is none.
    bool Tick(GameObject* hand);

    // The step a hand of that name points at, or more than kHands when it is no hand.
    static int HandStep(std::string_view name);

private:
    void TapAt(GameObject* hand);

    World& world_;
    Ref<GameObject> seen_;    // the hand being looked at
    double tapAt_ = 0;        // when it is tapped
};
