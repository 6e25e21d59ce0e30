#pragma once
// The lines `simulate` prints for the events of a run: a sentence each, or one JSON object
// each (see SimulateCommand.h for the members).
#include "app/report/RunObserver.h"
#include "platform/store/Json.h"

#include <string>

class RunReport {
public:
    // One event; gameSeconds is the game time since the run began.
    static std::string Line(const RunEvent& event, bool json, double gameSeconds);
    // The last line: why the run stopped, how many nights it played and how fast it ran.
    static std::string EndLine(bool json, bool runOver, int nightsPlayed, double wallSeconds, double realtimeFactor);
    // A night's kills by source, as its line carries them: {"gun":12,"Turret_Smg":3}, the
    // sources that killed nothing left out, in a fixed order.
    static Json KillsBy(const KillSources::Tally& tally);

private:
    static std::string NightStart(const RunEvent& e, bool json);
    static std::string NightEnd(const RunEvent& e, bool json, double gameSeconds);
    static std::string ReviveOffer(const RunEvent& e, bool json);
    static std::string Death(const RunEvent& e, bool json);
    static std::string Buy(const RunEvent& e, bool json);
    static std::string Place(const RunEvent& e, bool json);
    static std::string Skill(const RunEvent& e, bool json);
    static std::string Weapon(const RunEvent& e, bool json);
    static std::string Tutorial(const RunEvent& e, bool json);
};
