#pragma once
// The coming night played in advance, for the day screen's forecast control. The game only
// asks and reads the answer; how the night is played elsewhere (by the app: headless games
// in worker processes, each on a copy of the data folder) is the installed forecaster's
// business. With none installed (tests, replays) the control says a forecast is not to be had.
//
//   NightForecaster* f = world.system<NightForecast>().forecaster();
//   if (f && f->Start(why)) ... later: if (auto r = f->Poll()) show(*r);
#include "platform/core/WorldSystem.h"

#include <memory>
#include <optional>
#include <string>

struct ForecastResult {
    int night = 0;                // the night played (0: no game got to it)
    int runs = 0;                 // games that played the night to an end (its end or a death)
    int survived = 0;             // of them, those in which the player never died
    double barricadesLost = 0;    // mean barricades destroyed in a game
    double turretsLost = 0;       // mean turrets destroyed
    double minesLost = 0;         // mean mines set off
    std::string error;            // not empty: no forecast could be made, and why

    double survival() const { return runs > 0 ? static_cast<double>(survived) / runs : 0; }
};

class NightForecaster {
public:
    virtual ~NightForecaster() = default;
    // Starts a forecast of the night the data folder leads to now; false (and why) when none can start.
    virtual bool Start(std::string& why) = 0;
    // The result once the forecast is done (then it is idle again); never blocks.
    virtual std::optional<ForecastResult> Poll() = 0;
    virtual bool running() const = 0;
    // Gives up the forecast under way, if any.
    virtual void Cancel() = 0;
};

class NightForecast : public WorldSystem {
public:
    explicit NightForecast(World&) {}
    void Install(std::shared_ptr<NightForecaster> forecaster) { forecaster_ = std::move(forecaster); }
    NightForecaster* forecaster() const { return forecaster_.get(); }

private:
    std::shared_ptr<NightForecaster> forecaster_;
};
