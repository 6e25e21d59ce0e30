#pragma once
// The autopilot's day, as a player plays it: a short look round, the armory (a better weapon
// when it can be paid with a reserve for the defences kept back; WeaponShopper), then the supplies screen
// (keep a few grenades, then a turret, barricades and mines as the money allows), then each
// placement panel in turn (walk to a spot round the middle of the field with the movement
// stick, turn the preview to face outwards, place; a red preview means walk on to the next
// spot), back to the middle, and the next night. It reads only what the screen shows (texts,
// which controls answer, the preview's colour) and works only the controls.
//
// The day is a list of named steps run in order; each step works the controls for one frame
// and says when it is done. Another step goes in by adding it to Step and to Run's switch.
// Whenever the skill panel is open it covers the screen: every point is spent first
// (SkillSpender), whatever the step.
//
//   AutopilotDay day(world, field);
//   if (day.running() || dayScreenShown) day.Tick();
#include "app/autopilot/FieldView.h"
#include "app/autopilot/SkillSpender.h"
#include "app/autopilot/WeaponShopper.h"
#include "platform/core/Ref.h"
#include "platform/util/Vector3.h"

#include <string>
#include <string_view>

class Button;
class GameObject;
class Joystick;
class World;

class AutopilotDay {
public:
    int keepGrenades = 3;         // grenades bought up to each day when money allows; default 3
    int barricadesPerDay = 2;     // most barricades bought in one day; default 2
    int minesPerDay = 2;          // most mines bought in one day; default 2
    float lookRound = 1.0f;       // s the player looks round before shopping; default 1
    float dayLimit = 120.0f;      // s of game time after which the day ends whatever is left; default 120
    bool shops = true;            // false: after the look round the night starts with what stands; default true

    AutopilotDay(World& world, const FieldView& field) : world_(world), field_(field), skills_(world), armory_(world) {}

    // Works the controls for the coming frame.
    void Tick();
    // A day is under way: started and its night not yet asked for.
    bool running() const { return step_ != Step::Idle; }
    // Forgets the day (a scene is loading).
    void Reset();
    // The armory visit's policy (its reserve for the defences) may be tuned before the run.
    WeaponShopper& armory() { return armory_; }

private:
    enum class Step {
        Idle,
        LookRound,
        VisitArmory,
        OpenSupplies,
        BuyGrenades,
        BuyTurret,
        BuyBarricades,
        BuyMines,
        CloseSupplies,
        PlaceBarricades,
        PlaceTurrets,
        PlaceMines,
        WalkHome,
        StartNight,
    };
    // Where a placement stands in its own little routine.
    enum class Placing { Open, Walk, Settle, Look, Turn, Place, Close };

    bool Run(Step step);
    void Next();
    bool LookRound();
    bool OpenSupplies();
    bool BuyGrenades();
    bool BuyTurret();
    bool BuyBarricades();
    bool BuyMines();
    bool CloseSupplies();
    bool Place(std::string_view kind, std::string_view openButton, float radius, float firstAngle, float step,
               bool typed);
    bool WalkHome();
    bool StartNight();

    // Shopping by what the supplies screen shows.
    int Money() const;
    int Price(std::string_view item) const;
    int Owned(std::string_view item) const;
    bool Buy(std::string_view item);
    // Placing: the spot of slot `slot` on a ring, the walk there, and the preview seen.
    Vector3 Spot(float radius, float firstAngle, float step, int slot) const;
    bool WalkTo(const Vector3& point, float within);
    // Turns the player with the look stick; true once it faces `direction` (flat, unit).
    bool Face(const Vector3& direction);
    GameObject* ActivePreview(std::string_view kind) const;
    int Count(std::string_view kind, std::string_view text) const;

    Button* ShownButton(std::string_view name) const;
    bool Shown(std::string_view name) const;
    bool Tap(std::string_view name);
    std::string TextOf(std::string_view name) const;
    Joystick* Stick();
    Joystick* LookStick();

    World& world_;
    const FieldView& field_;
    SkillSpender skills_;
    WeaponShopper armory_;
    Ref<Joystick> stick_;
    Ref<Joystick> lookStick_;
    Step step_ = Step::Idle;
    double stepStartedAt_ = 0;   // game time the current step began
    double dayStartedAt_ = 0;
    int boughtToday_ = 0;        // purchases of the current buying step
    Placing placing_ = Placing::Open;
    int slot_ = 0;               // the ring slot tried now
    int tries_ = 0;              // slots tried in the current placement step
    int settleFrames_ = 0;
    int emptyTypes_ = 0;         // types in a row seen with no stock
    double walkStartedAt_ = 0;
};
