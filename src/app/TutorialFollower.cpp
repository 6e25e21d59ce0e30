/*
 * Follows the tutorial by tapping where its pointing hand is. Tick finds the lowest numbered hand,
 * waits a moment and then sends a press, release and click to the object under it.
 */
#include "app/TutorialFollower.h"

#include "common/SceneNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

namespace {
constexpr int kHands = 12;
}

GameObject* TutorialFollower::ShownHand() const {
    for (int step = 1; step <= kHands; ++step)
        if (GameObject* hand = world_.Find(SceneNames::TutorialHand(step))) return hand;
    return nullptr;
}

bool TutorialFollower::Tick() {
    GameObject* hand = ShownHand();
    if (!hand) {
        seen_ = nullptr;
        return false;
    }
    const double now = world_.time().timeAsDouble;
    // A new hand starts the wait afresh. Seen at 10.0 s with the default times, it is tapped from
    // 10.3 s, and again a second later if it is still there.
    if (seen_.get() != hand) {
        seen_ = hand;
        tapAt_ = now + lookTime;
    }
    if (now >= tapAt_) {
        TapAt(hand);
        tapAt_ = now + retryPause;
    }
    return true;
}

// A finger's tap on the fingertip: press, release and click on what is under it.
void TutorialFollower::TapAt(GameObject* hand) {
    const Vector3 tip = hand->transform()->position();
    PointerEventData tap;
    tap.position = tap.pressPosition = {tip.x, tip.y};
    GameObject* target = EventSystem::Raycast(world_, tap.position);
    if (!target) return;
    tap.pointerPress = EventSystem::PointerDown(target, tap);
    EventSystem::PointerUp(target, tap);
    EventSystem::PointerClick(target, tap);
}
