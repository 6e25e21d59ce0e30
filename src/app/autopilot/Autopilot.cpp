#include "app/autopilot/Autopilot.h"

#include "platform/ads/MobileAds.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "common/SceneNames.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr int kDirections = 24;          // candidate headings, every 15 degrees
constexpr float kLookAhead = 2.5f;       // m ahead that must be free to walk a heading
constexpr float kBodyMargin = 0.7f;      // m kept from the sides of obstacles
constexpr float kThreatRadius = 16.0f;   // m within which zombies weigh on the choice
constexpr int kGrenadeCheckFrames = 10;  // frames between two looks for a crowd

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

}  // namespace

namespace {

bool DecidesTheFrame(const GameObject& o) {
    const std::string_view name = o.name;
    return name == SceneNames::DeadRevivePanel || name == SceneNames::DeadPanel || name == SceneNames::LoadingPanel ||
           name == SceneNames::NextNightButton || name == SceneNames::FireButton ||
           TutorialFollower::HandStep(name) <= TutorialFollower::kHands;
}

}  // namespace

Autopilot::Autopilot(World& world, Revive revive)
    : world_(world),
      screenObjects_(world, DecidesTheFrame),
      field_(world),
      day_(world, field_),
      revive_(revive),
      tutorial_(world) {}

void Autopilot::Tick() {
    if (!field_.Refresh()) {  // a scene is loading
        day_.Reset();
        return;
    }
    if (MobileAds::Of(world_).network().showingAd()) return;  // an advertisement covers the screen
    const Screens screens = LookAtScreens();
    if (screens.revive) return OnReviveScreen();
    if (screens.dead || screens.loading) {
        if (Joystick* s = Stick()) s->Release();
        if (restartRuns && screens.dead) TapWhenReady(SceneNames::RestartButton);
        return;
    }
    if (tutorial_.Tick(screens.hand)) {
        if (Joystick* s = Stick()) s->Release();
        return;
    }
    if (day_.running() || screens.nextNight)
        PlayDay();
    else
        PlayNight(screens.fire);
}

// What decides the frame, seen in one look over the objects that can (not a search each, and
// not a walk over the whole scene): the screens, the tutorial's hand and the fire button. Nothing is tapped before the last of them is
// used (the tutorial taps only when it takes the frame, and the night's steering only pushes the
// stick), so the answers are the ones the searches would give.
Autopilot::Screens Autopilot::LookAtScreens() {
    Screens s;
    int handStep = TutorialFollower::kHands + 1;
    for (GameObject* o : screenObjects_.Look()) {
        // Most of them are hidden most of the time (every tutorial hand once it is over): an
        // object not shown decides nothing, so it is passed before its name is read.
        if (o->destroyQueued() || !o->activeInHierarchy()) continue;
        const std::string_view name = o->name;
        const int step = TutorialFollower::HandStep(name);
        bool* seen = name == SceneNames::DeadRevivePanel ? &s.revive
                     : name == SceneNames::DeadPanel     ? &s.dead
                     : name == SceneNames::LoadingPanel  ? &s.loading
                     : name == SceneNames::NextNightButton ? &s.nextNight
                                                           : nullptr;
        const bool fire = !s.fire && name == SceneNames::FireButton;
        if (step >= handStep && !fire && (!seen || *seen)) continue;
        if (step < handStep) {  // the earliest step's hand, the first made on a tie
            s.hand = o;
            handStep = step;
        }
        if (fire) s.fire = o;
        if (seen) *seen = true;
    }
    return s;
}

void Autopilot::PlayDay() {
    heading_ = {};
    kiting_ = false;
    if (Button* reload = ShownButton(SceneNames::ReloadButton)) reload->Click();
    day_.Tick();
}

void Autopilot::PlayNight(GameObject* fireButton) {
    Steer();
    AimByHand(fireButton);
    MaybeThrowGrenade();
}

void Autopilot::AimByHand(GameObject* fireButton) {
    if (!fireButton) return;  // the automatic aiming has the gun
    Joystick* look = LookStick();
    if (!look) return;
    Vector3 target;
    if (!NearestZombie(aimReach, target)) {
        look->Release();
        return;
    }
    const Vector3 to = Flat(target - field_.playerPosition());
    if (to.magnitude() < 0.5f) return;
    const Vector3 aim = to.normalized();
    look->SetInput(aim.x, aim.z);
    if (Vector3::Angle(Flat(field_.playerForward()), aim) > aimTolerance) return;
    Button* fire = fireButton->GetComponent<Button>();
    if (fire && fire->IsInteractable()) fire->Click();
}

bool Autopilot::NearestZombie(float reach, Vector3& at) const {
    const Vector3 p = Flat(field_.playerPosition());
    float best = reach;
    bool found = false;
    for (const Vector3& z : field_.zombies()) {
        const float d = (Flat(z) - p).magnitude();
        if (d < best) {
            best = d;
            at = z;
            found = true;
        }
    }
    return found;
}

void Autopilot::OnReviveScreen() {
    if (Joystick* s = Stick()) s->Release();
    TapWhenReady(revive_ == Revive::Take ? SceneNames::ReviveButton : SceneNames::NoThanksButton);
}

void Autopilot::Steer() {
    Joystick* stick = Stick();
    if (!stick) return;
    const float nearest = field_.NearestZombieDistance();
    if (nearest < safeDistance) kiting_ = true;
    if (nearest > calmDistance) kiting_ = false;
    // Far from the middle with nothing close: walk back to the open ground there.
    const Vector3 home = Flat(field_.playerPosition()) * -1.0f;
    if (!kiting_ && home.magnitude() > arenaRadius * 0.6f && nearest > calmDistance) {
        heading_ = home.normalized();
    } else if (kiting_) {
        heading_ = ChooseEscape();
    } else {
        heading_ = {};
    }
    stick->SetInput(heading_.x, heading_.z);
}

// What every heading is weighed against, gathered once a frame: the zombies near enough to
// weigh, and the blockers that can reach a point a heading is tested at (all within kLookAhead).
Autopilot::Surroundings Autopilot::LookAround() const {
    Surroundings around;
    const Vector3 p = Flat(field_.playerPosition());
    for (const Vector3& z : field_.zombies()) {
        const Vector3 to = Flat(z) - p;
        const float dist = to.magnitude();
        if (dist > kThreatRadius || dist < 1e-4f) continue;
        around.threats.push_back({to / dist, (kThreatRadius - dist) / kThreatRadius});
    }
    for (const FieldView::Blocker& b : field_.BlockersWithin(p, kLookAhead, kBodyMargin))
        around.blockers.emplace_back(b, kBodyMargin);
    return around;
}

Vector3 Autopilot::ChooseEscape() const {
    const Surroundings around = LookAround();
    Vector3 best;
    float bestCost = std::numeric_limits<float>::infinity();
    for (int i = 0; i < kDirections; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kDirections;
        const Vector3 d{std::sin(a), 0, std::cos(a)};
        const float cost = EscapeCost(d, around);
        if (cost < bestCost) {
            bestCost = cost;
            best = d;
        }
    }
    return best;
}

float Autopilot::EscapeCost(const Vector3& d, const Surroundings& around) const {
    const Vector3 p = Flat(field_.playerPosition());
    float cost = 0;
    // Walking towards a zombie costs by how close it is and how straight at it the heading is.
    for (const Threat& t : around.threats) {
        const float facing = Vector3::Dot(d, t.way);
        cost += (facing + 1.0f) * t.closeness * t.closeness * 2.0f;
    }
    // Obstacles ahead and the edge of the field block the way.
    const std::vector<FieldView::Blocker::Probe>& near = around.blockers;
    for (float step : {0.8f, 1.6f, kLookAhead})
        if (std::any_of(near.begin(), near.end(), [&](const auto& b) { return b.Covers(p + d * step); }))
            cost += 50;
    const float out = (p + d * kLookAhead).magnitude() - arenaRadius;
    if (out > 0) cost += out * 4;
    // Keep walking the same way rather than dithering between two near-equal headings.
    cost -= Vector3::Dot(d, heading_) * 0.4f;
    return cost;
}

void Autopilot::MaybeThrowGrenade() {
    if (--grenadeCheck_ > 0) return;
    grenadeCheck_ = kGrenadeCheckFrames;
    const Vector3 landing = field_.playerPosition() + Flat(field_.playerForward()).normalized() * grenadeReach;
    if (field_.ZombiesNear(landing, grenadeBlast) < grenadeCrowd) return;
    if (Button* grenade = ShownButton(SceneNames::GrenadeButton)) grenade->Click();
}

Button* Autopilot::ShownButton(std::string_view name) const {
    GameObject* o = world_.Find(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->IsInteractable() ? b : nullptr;
}

bool Autopilot::TapWhenReady(std::string_view name) {
    const double now = world_.time().timeAsDouble;
    if (now < nextTapAt_) return false;
    Button* b = ShownButton(name);
    if (!b) return false;
    nextTapAt_ = now + retryPause;  // a tap that changes nothing is tried again a little later
    return b->Click();
}

Joystick* Autopilot::LookStick() {
    if (!lookStick_) {
        GameObject* o = world_.Find(SceneNames::LookJoystick);
        lookStick_ = o ? o->GetComponent<Joystick>() : nullptr;
    }
    return lookStick_.get();
}

Joystick* Autopilot::Stick() {
    if (!stick_) {
        GameObject* o = world_.Find(SceneNames::MovementJoystick);
        stick_ = o ? o->GetComponent<Joystick>() : nullptr;
    }
    return stick_.get();
}
