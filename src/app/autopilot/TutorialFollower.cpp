/*
 * Recognises the tutorial's hands by name and turns the hand it is given into timed taps. Tick
 * remembers the hand it last saw and, on the world's clock, when to tap it. TapAt then sends the
 * pointer events to whatever a raycast finds under the hand.
 */
#include "app/autopilot/TutorialFollower.h"

#include "common/SceneNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

#include <charconv>

int TutorialFollower::HandStep(std::string_view name) {
    constexpr std::string_view kPrefix = SceneNames::TutorialHandPrefix;
    if (!name.starts_with(kPrefix)) return kHands + 1;
    const std::string_view digits = name.substr(kPrefix.size());
    int step = 0;
    // The whole rest must be a number: "TutorialHand7b" stops early and is refused. An empty rest
    // gives an error, which keeps front() from being called on an empty view.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), step);
    // "TutorialHand01" is no hand: the names carry no leading zeros.
    const bool whole = error == std::errc{} && end == digits.data() + digits.size() && digits.front() != '0';
    return whole && step >= 1 && step <= kHands ? step : kHands + 1;
}

bool TutorialFollower::Tick(GameObject* hand) {
    if (!hand) {
        seen_ = nullptr;
        return false;
    }
    const double now = world_.time().timeAsDouble;
    if (seen_.get() != hand) {
        // A different hand restarts the wait, so a tap due for the last one does not land early on
        // this one.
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
