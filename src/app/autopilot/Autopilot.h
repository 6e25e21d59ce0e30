#pragma once
// A player for headless runs. It plays only through what a player has: the movement stick
// and the buttons of the screen. It looks at the screen (which panels and buttons are shown)
// and at the field (FieldView) as a player's eyes would; while an advertisement covers the
// screen it waits for it to end.
//
// By day it tops up the magazine and plays the day (AutopilotDay: shopping, placing, then the
// next night). By
// night it keeps its distance from the zombies while the automatic aiming fires: when one
// comes within safeDistance it walks off in the direction that leads away from all of them
// and away from walls and obstacles, and stands again once they are beyond calmDistance; it
// throws a grenade into a crowd ahead. When the screen shows the look stick and the fire
// button instead (automatic fire switched off), it aims with the stick at the nearest zombie
// in reach and taps fire once the gun points at it. On the revive screen it takes the revive (watching
// the advertisement) or declines, as told; on the final death screen it waits, or (restartRuns)
// taps restart to begin a new run.
//
//   Autopilot pilot(world, Autopilot::Revive::Take);
//   for (;;) { pilot.Tick(); world.Step(); }
#include "app/autopilot/AutopilotDay.h"
#include "app/autopilot/FieldView.h"
#include "app/autopilot/TutorialFollower.h"
#include "app/autopilot/WatchedObjects.h"
#include "platform/core/Ref.h"
#include "platform/util/Vector3.h"

#include <string_view>
#include <vector>

class Button;
class GameObject;
class Joystick;
class World;

class Autopilot {
public:
    enum class Revive { Take, Decline };

    float safeDistance = 7.5f;      // m: a zombie closer than this sends the player walking; default 7.5
    float calmDistance = 10.0f;     // m: the player stands again once every zombie is this far; default 10
    float arenaRadius = 34.0f;      // m from the middle the player keeps within while kiting; default 34
    float grenadeReach = 9.0f;      // m ahead where a thrown grenade comes down; default 9
    float grenadeBlast = 5.0f;      // m round that point that count as a crowd; default 5
    int grenadeCrowd = 3;           // standing zombies in the blast that are worth a grenade; default 3
    float retryPause = 2.0f;        // s between two taps on a button that did not answer; default 2
    float aimReach = 14.5f;         // m: by hand, zombies nearer than this are aimed at; default 14.5
    float aimTolerance = 6.0f;      // degrees: by hand, fire once the facing is this close; default 6
    bool restartRuns = false;       // on the final death screen, tap restart and play a new run; default false

    Autopilot(World& world, Revive revive);

    // Looks and works the controls for the coming frame.
    void Tick();

    Revive revive() const { return revive_; }
    // The day's shopping and placing; its policy may be tuned before the run.
    AutopilotDay& day() { return day_; }
    const FieldView& field() const { return field_; }

private:
    struct Screens {
        bool revive = false, dead = false, loading = false, nextNight = false;
        GameObject* fire = nullptr;  // the fire button, shown while the player aims by hand
        GameObject* hand = nullptr;  // the tutorial's hand to follow
    };
    Screens LookAtScreens();
    void PlayDay();
    void PlayNight(GameObject* fireButton);
    void OnReviveScreen();
    void Steer();
    struct Threat {
        Vector3 way;      // unit, on the ground, from the player towards the zombie
        float closeness;  // 1 at the player, 0 at kThreatRadius
    };
    struct Surroundings {
        std::vector<Threat> threats;
        std::vector<FieldView::Blocker::Probe> blockers;  // at the body's margin
    };
    Surroundings LookAround() const;
    Vector3 ChooseEscape() const;
    float EscapeCost(const Vector3& direction, const Surroundings& around) const;
    void MaybeThrowGrenade();
    void AimByHand(GameObject* fireButton);
    // The standing zombie nearest the player within `reach`, if any.
    bool NearestZombie(float reach, Vector3& at) const;
    // The button of that name if it is on screen and answers taps, else nullptr.
    Button* ShownButton(std::string_view name) const;
    bool TapWhenReady(std::string_view name);
    Joystick* Stick();
    Joystick* LookStick();

    World& world_;
    WatchedObjects screenObjects_;  // the screens, the tutorial's hands and the fire button
    FieldView field_;
    AutopilotDay day_;
    Revive revive_;
    TutorialFollower tutorial_;  // a first run's hands lead the way
    Ref<Joystick> stick_;
    Ref<Joystick> lookStick_;
    Vector3 heading_;          // the way the player walks now; zero while standing
    bool kiting_ = false;
    double nextTapAt_ = 0;     // earliest time of the next tap on a button that did not answer
    int grenadeCheck_ = 0;     // frames until the next look for a crowd
};
