/*
 * Carries one forecast at a time from button press to displayed answer. Forecast starts it and
 * sets waiting_, Update polls while that flag is set and shows the result, and OnDestroy cancels
 * what is still running. The forecaster is looked up afresh at each step instead of being kept, so
 * each step copes with there being none.
 */
#include "hud/NightForecastPanel.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace {

std::string OneDecimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

}  // namespace

void NightForecastPanel::Start() {
    if (forecastButton) forecastButton->onClick.AddListener(this, &NightForecastPanel::Forecast);
}

NightForecaster* NightForecastPanel::Forecaster() { return world().system<NightForecast>().forecaster(); }

void NightForecastPanel::Show(const std::string& text) {
    if (resultText) resultText->text = text;
}

void NightForecastPanel::Forecast() {
    NightForecaster* forecaster = Forecaster();
    if (!forecaster) {
        Show("No forecast: this game has no way to play the night ahead");
        return;
    }
    if (waiting_) return;  // one at a time; the text already says it runs
    std::string why;
    if (!forecaster->Start(why)) {
        Show("No forecast: " + why);
        return;
    }
    // Set only after a successful start, so a refused one can be tried again with the next press.
    waiting_ = true;
    Show(kRunning);
}

void NightForecastPanel::Update() {
    if (!waiting_) return;
    NightForecaster* forecaster = Forecaster();
    // With the forecaster gone no answer can come; clearing the flag lets the button work again.
    if (!forecaster) {
        waiting_ = false;
        return;
    }
    if (std::optional<ForecastResult> result = forecaster->Poll()) {
        waiting_ = false;
        Show(result->error.empty() ? Describe(*result)
                                   : "No forecast: " + result->error);
    }
}

void NightForecastPanel::OnDestroy() {
    // Cancels only a forecast this panel started and has not yet seen answered.
    if (!waiting_) return;
    if (NightForecaster* forecaster = Forecaster()) forecaster->Cancel();
    waiting_ = false;
}

std::string NightForecastPanel::Describe(const ForecastResult& r) {
    const int night = r.night;
    // Adding 0.5 before the cast rounds to the nearest whole percent: 0.846 gives 85.1 and so 85.
    const int percent = static_cast<int>(r.survival() * 100 + 0.5);
    return (night > 0 ? "Night " + std::to_string(night) + ": survived " : "Survived ") + std::to_string(r.survived) +
           " of " + std::to_string(r.runs) + " (" + std::to_string(percent) + " %)\nlikely lost: " +
           OneDecimal(r.barricadesLost) + " barricades, " + OneDecimal(r.turretsLost) + " turrets, " +
           OneDecimal(r.minesLost) + " mines";
}
