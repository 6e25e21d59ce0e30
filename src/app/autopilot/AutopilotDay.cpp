/*
 * Plays one in-game day as a state machine advanced a frame at a time. Each Tick runs the current
 * step once through Run; when it reports done, Next releases the sticks, clears the per-step
 * counters and moves on to the following Step value, so the order of the enum is the order of the
 * day. The placement steps run a second, smaller machine in placing_ that spans many frames. What
 * the day knows comes from objects looked up by name and from field_, which is const here, so the
 * caller has to refresh it before ticking.
 */
#include "app/autopilot/AutopilotDay.h"

#include "common/SceneNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/util/Mathf.h"
#include "scenes/PlacementBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// The order is the order of preference: BuyTurret takes the first entry the money covers. The same
// goes for kBarricades in BuyBarricades.
constexpr std::array<std::string_view, 6> kTurrets = {"Sniper", "LMG", "Rifle", "Shotgun", "Smg", "Pistol"};
constexpr std::array<std::string_view, 4> kBarricades = {"electric", "bombed", "armored", "wooden"};
constexpr int kSlotsPerRing = 8;        // spots on one ring round the middle
constexpr int kMostTries = 24;          // spots tried in one placement step before giving up
constexpr float kWalkLimit = 6.0f;      // s to reach a spot before it counts as out of reach
constexpr float kWithin = 0.35f;        // m from a spot that counts as there
constexpr int kSettleFrames = 3;        // frames to stand still before looking at the preview
constexpr float kRingStep = 2.5f;       // m between two rings of spots
constexpr int kMostTypes = 6;           // types a placement panel cycles through at most

// A number as the screen shows it: digits with thousands commas, or "Owned: 3".
int NumberIn(const std::string& text) {
    int value = 0;
    bool any = false;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        value = value * 10 + (c - '0');
        any = true;
        // Stops before int can overflow: value is at most 100000000 when another digit comes in,
        // giving at most 1000000009.
        if (value > 100000000) break;
    }
    // "1,250" gives 1250. A text without digits gives -1, so callers can tell a missing number
    // from a real 0.
    return any ? value : -1;
}

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

}  // namespace

void AutopilotDay::Reset() {
    // The counters may keep old values here, because the next day starts in LookRound, which uses
    // none of them, and Next clears them on leaving it. The stick references are dropped so that
    // they are looked up again.
    step_ = Step::Idle;
    stick_ = Ref<Joystick>();
    lookStick_ = Ref<Joystick>();
}

void AutopilotDay::Tick() {
    const double now = world_.time().timeAsDouble;
    if (step_ == Step::Idle) {
        step_ = Step::LookRound;
        dayStartedAt_ = stepStartedAt_ = now;
    }
    // A day that does not end (a control that never answers) must not hold the run.
    if (now - dayStartedAt_ > dayLimit && step_ < Step::WalkHome) {
        for (std::string_view close : {SceneNames::SuppliesClose}) Tap(close);
        // Closing a panel that is not on screen is harmless, since Tap does nothing when no button
        // is found.
        for (std::string_view kind : {SceneNames::BarricadeKind, SceneNames::TurretKind, SceneNames::MineKind})
            Tap(SceneNames::PlacementControl(kind, "CloseButton"));
        step_ = Step::WalkHome;
    }
    if (skills_.Play()) return;  // the skill panel covers the screen until every point is spent
    if (Run(step_)) Next();
}

void AutopilotDay::Next() {
    if (Joystick* s = Stick()) s->Release();
    if (Joystick* look = LookStick()) look->Release();
    step_ = step_ == Step::StartNight ? Step::Idle : static_cast<Step>(static_cast<int>(step_) + 1);
    // Leaving LookRound leads to VisitArmory, so this is the one place where a day without
    // shopping skips ahead to the night.
    if (!shops && step_ == Step::VisitArmory) step_ = Step::StartNight;
    armory_.NewDay();
    stepStartedAt_ = world_.time().timeAsDouble;
    // Cleared at every change of step, so each buying step counts only its own purchases and the
    // barricade and mine limits do not share one count.
    boughtToday_ = 0;
    placing_ = Placing::Open;
    slot_ = 0;
    tries_ = 0;
    emptyTypes_ = 0;
}

bool AutopilotDay::Run(Step step) {
    switch (step) {
        case Step::Idle: return false;
        case Step::LookRound: return LookRound();
        // Play answers true while the visit goes on, the reverse of what Run reports, hence the
        // negation.
        case Step::VisitArmory: return !armory_.Play();
        case Step::OpenSupplies: return OpenSupplies();
        case Step::BuyGrenades: return BuyGrenades();
        case Step::BuyTurret: return BuyTurret();
        case Step::BuyBarricades: return BuyBarricades();
        case Step::BuyMines: return BuyMines();
        case Step::CloseSupplies: return CloseSupplies();
        case Step::PlaceBarricades:
            return Place(SceneNames::BarricadeKind, SceneNames::BarricadesButton, 6.0f, 0.0f, 45.0f, true);
        case Step::PlaceTurrets:
            return Place(SceneNames::TurretKind, SceneNames::TurretsButton, 3.5f, 45.0f, 90.0f, true);
        case Step::PlaceMines: return Place(SceneNames::MineKind, SceneNames::MinesButton, 9.0f, 22.5f, 45.0f, false);
        case Step::WalkHome: return WalkHome();
        case Step::StartNight: return StartNight();
    }
    return true;
}

// ---- shopping

bool AutopilotDay::LookRound() {
    if (Joystick* s = Stick()) s->Release();  // the night's last step stops here
    return world_.time().timeAsDouble - stepStartedAt_ >= lookRound;
}

bool AutopilotDay::OpenSupplies() {
    if (Shown(SceneNames::SuppliesPanel)) return true;
    // After a tap that answers, the next frames wait for the panel to show. If the button has not
    // answered for 2 s the step ends anyway, and buying steps that then find no price or stock
    // text finish at once on -1.
    if (!Tap(SceneNames::SuppliesButton)) return world_.time().timeAsDouble - stepStartedAt_ > 2.0;
    return false;
}

bool AutopilotDay::BuyGrenades() {
    const int owned = Owned("grenade");
    if (owned < 0 || owned >= keepGrenades || Money() < Price("grenade")) return true;
    // A purchase that went through keeps the step alive, so stock and money are read afresh next
    // frame; a tap that fails ends the step. The other buying steps return in the same way.
    return !Buy("grenade");
}

bool AutopilotDay::BuyTurret() {
    // One turret a day: the frame after a successful purchase ends the step here.
    if (boughtToday_ > 0) return true;
    for (std::string_view turret : kTurrets)
        if (Price(turret) > 0 && Money() >= Price(turret)) return !Buy(turret);
    return true;
}

bool AutopilotDay::BuyBarricades() {
    if (boughtToday_ >= barricadesPerDay) return true;
    // Half of what is left at most, so that mines and the next days' turrets still get their share.
    for (std::string_view barricade : kBarricades)
        if (Price(barricade) > 0 && Price(barricade) * 2 <= Money()) return !Buy(barricade);
    return true;
}

bool AutopilotDay::BuyMines() {
    // An unreadable price is -1 and ends the step here; without that test any amount of money
    // would seem enough.
    if (boughtToday_ >= minesPerDay || Price("mine") <= 0 || Money() < Price("mine")) return true;
    return !Buy("mine");
}

bool AutopilotDay::CloseSupplies() {
    if (!Shown(SceneNames::SuppliesPanel)) return true;
    Tap(SceneNames::SuppliesClose);
    return false;
}

bool AutopilotDay::Buy(std::string_view item) {
    if (!Tap(SceneNames::BuyButton(item))) return false;
    ++boughtToday_;
    return true;
}

int AutopilotDay::Money() const { return NumberIn(TextOf(SceneNames::MoneyText)); }

int AutopilotDay::Price(std::string_view item) const { return NumberIn(TextOf("SupplyPrice_" + std::string(item))); }

int AutopilotDay::Owned(std::string_view item) const { return NumberIn(TextOf("SupplyOwned_" + std::string(item))); }

// ---- placing

bool AutopilotDay::Place(std::string_view kind, std::string_view openButton, float radius, float firstAngle,
                         float step, bool typed) {
    const std::string panel = SceneNames::PlacementPanel(kind);
    const std::string close = SceneNames::PlacementControl(kind, "CloseButton");
    if (placing_ == Placing::Open) {
        if (Shown(panel)) {
            placing_ = Placing::Walk;
            walkStartedAt_ = world_.time().timeAsDouble;
            return false;
        }
        // Nothing of this kind in stock: the button does not answer.
        return !Tap(openButton);
    }
    // Both endings come through here: Close keeps tapping the close button each frame until the
    // panel is gone, and only then is the step done.
    if (!Shown(panel)) return true;  // closed: by its button, or by the last mine
    if (tries_ >= kMostTries || placing_ == Placing::Close) {
        Tap(close);
        return false;
    }
    // The panel shows the active type's stock; a full round of empty types means none is left.
    if (typed && Count(kind, "CountActive") == 0) {
        // Every empty type seen in a row adds one. The first six looks move on to the next type
        // and the seventh closes the panel; a type with stock sets the count back to 0.
        if (++emptyTypes_ > kMostTypes)
            Tap(close);
        else
            Tap(SceneNames::PlacementControl(kind, "NextButton"));
        return false;
    }
    emptyTypes_ = 0;

    const Vector3 home{0, field_.playerPosition().y, 0};
    // The middle of the field is the origin. Home and spot both take the player's height, so the
    // direction between them is level.
    const Vector3 spot = Spot(radius, firstAngle, step, slot_);
    const Vector3 outwards = Flat(spot - home).normalized();
    auto walkOn = [&] {
        ++slot_;
        ++tries_;
        placing_ = Placing::Walk;
        walkStartedAt_ = world_.time().timeAsDouble;
    };
    switch (placing_) {
        case Placing::Walk:
            // Stand so that the preview, ahead of the player, falls on the spot, facing outwards.
            Face(outwards);
            // The player stops short of the spot by the preview's distance ahead. Facing is held
            // during the walk too, so most of the turn can be done on arrival.
            if (WalkTo(spot - outwards * PlacementBuilder::kAhead, kWithin)) {
                placing_ = Placing::Settle;
                settleFrames_ = kSettleFrames;
            } else if (world_.time().timeAsDouble - walkStartedAt_ > kWalkLimit) {
                walkOn();
            }
            return false;
        case Placing::Settle:
            if (Joystick* s = Stick()) s->Release();
            // Stand until turned outwards, then a few frames more for the preview to follow.
            if (!Face(outwards) && world_.time().timeAsDouble - walkStartedAt_ < kWalkLimit) return false;
            if (--settleFrames_ <= 0) {
                if (Joystick* look = LookStick()) look->Release();
                placing_ = Placing::Look;
            }
            return false;
        case Placing::Look:
        case Placing::Turn:
        case Placing::Place: {
            GameObject* preview = ActivePreview(kind);
            if (!preview) {
                // With no preview in the scene there is nothing to judge or place, so the panel is
                // closed and the step ends.
                placing_ = Placing::Close;
                return false;
            }
            const Renderer* r = preview->GetComponentInChildren<Renderer>();
            // Only red against green is compared; a preview without a renderer counts as
            // placeable.
            const bool red = r && r->color().r > r->color().g;
            if (red) {
                walkOn();
                return false;
            }
            // A barricade faces outwards; the preview turns only in quarter turns.
            const Vector3 at = Flat(preview->transform()->position() - home);
            // Measured from +z towards +x, as in Spot: a preview at x 4, z 0 wants 90 degrees. At
            // yaw 0 it is 90 off and gets turned; at yaw 90 it is left alone. The 45 degree bound
            // fits quarter turns, as one of the four is always that close.
            const float wanted = std::atan2(at.x, at.z) * Mathf::Rad2Deg;
            if (kind == SceneNames::BarricadeKind &&
                std::fabs(Mathf::DeltaAngle(preview->transform()->eulerAngles().y, wanted)) > 45.0f) {
                Tap(SceneNames::PlacementControl(kind, "RotateButton"));
                // Goes back to settling so that the turned preview, and its colour, are looked at
                // afresh before placing.
                placing_ = Placing::Settle;
                settleFrames_ = 2;
                return false;
            }
            Tap(SceneNames::PlacementControl(kind, "PlaceButton"));
            walkOn();
            // walkOn counted a try; taking it back leaves the limit to refused or unreachable
            // spots, while slot_ still advances.
            --tries_;  // a spot used is not a spot refused
            return false;
        }
        case Placing::Open:
        case Placing::Close: return false;
    }
    return false;
}

Vector3 AutopilotDay::Spot(float radius, float firstAngle, float step, int slot) const {
    const int ring = slot / kSlotsPerRing;
    // Odd rings are shifted by half a step, so their spots fall between those of the ring inside.
    // For barricades (radius 6, step 45) slot 9 is ring 1, second spot: 45 + 22.5 = 67.5 degrees
    // at 6 + 2.5 = 8.5 m.
    const float angle = (firstAngle + step * static_cast<float>(slot % kSlotsPerRing) +
                         (ring % 2 ? step / 2 : 0.0f)) * std::numbers::pi_v<float> / 180.0f;
    const float r = radius + kRingStep * static_cast<float>(ring);
    return {r * std::sin(angle), field_.playerPosition().y, r * std::cos(angle)};
}

bool AutopilotDay::WalkTo(const Vector3& point, float within) {
    Joystick* stick = Stick();
    // Without a stick the walk counts as done, so callers do not wait for a movement that cannot
    // happen.
    if (!stick) return true;
    const Vector3 to = Flat(point - field_.playerPosition());
    if (to.magnitude() <= within) {
        stick->Release();
        return true;
    }
    // Slow down near the spot so as not to overshoot it.
    const Vector3 d = to.normalized() * std::clamp(to.magnitude(), 0.3f, 1.0f);
    stick->SetInput(d.x, d.z);
    return false;
}

GameObject* AutopilotDay::ActivePreview(std::string_view kind) const {
    if (kind == SceneNames::MineKind) return world_.Find(SceneNames::PreviewName(kind, ""));
    const auto names = kind == SceneNames::BarricadeKind ? std::vector<std::string_view>(kBarricades.begin(), kBarricades.end())
                                                          : std::vector<std::string_view>(kTurrets.begin(), kTurrets.end());
    for (std::string_view type : names)
        if (GameObject* o = world_.Find(SceneNames::PreviewName(kind, type))) return o;
    return nullptr;
}

int AutopilotDay::Count(std::string_view kind, std::string_view text) const {
    return NumberIn(TextOf(SceneNames::PlacementControl(kind, text)));
}

bool AutopilotDay::Face(const Vector3& direction) {
    Joystick* look = LookStick();
    if (!look) return true;
    // The stick stays pushed after this returns; releasing it is left to the Settle phase and to
    // Next.
    look->SetInput(direction.x, direction.z);
    return Vector3::Angle(Flat(field_.playerForward()), direction) < 5.0f;
}

bool AutopilotDay::WalkHome() {
    const Vector3 home{0, field_.playerPosition().y, 0};
    // Gives up after 12 s, so a blocked way back does not keep the night from starting.
    return WalkTo(home, 1.0f) || world_.time().timeAsDouble - stepStartedAt_ > 2 * kWalkLimit;
}

// While the button is shown but does not answer, the step waits and taps again each frame. It also
// ends if the button is gone.
bool AutopilotDay::StartNight() { return Tap(SceneNames::NextNightButton) || !Shown(SceneNames::NextNightButton); }

// ---- the screen

Button* AutopilotDay::ShownButton(std::string_view name) const {
    GameObject* o = world_.Find(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    // A button that is shown but disabled counts as absent, which is how Place learns from the
    // open button that there is nothing to place.
    return b && b->IsInteractable() ? b : nullptr;
}

bool AutopilotDay::Shown(std::string_view name) const { return world_.Find(name) != nullptr; }

bool AutopilotDay::Tap(std::string_view name) {
    Button* b = ShownButton(name);
    return b && b->Click();
}

std::string AutopilotDay::TextOf(std::string_view name) const {
    GameObject* o = world_.Find(name);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    // A missing object or text gives an empty string, which NumberIn turns into -1.
    return t ? t->text : std::string();
}

Joystick* AutopilotDay::LookStick() {
    if (!lookStick_) {
        GameObject* o = world_.Find(SceneNames::LookJoystick);
        lookStick_ = o ? o->GetComponent<Joystick>() : nullptr;
    }
    return lookStick_.get();
}

Joystick* AutopilotDay::Stick() {
    // Looked up by name only while the reference is empty, so the scene is not searched each frame
    // once the stick is found.
    if (!stick_) {
        GameObject* o = world_.Find(SceneNames::MovementJoystick);
        stick_ = o ? o->GetComponent<Joystick>() : nullptr;
    }
    return stick_.get();
}
