#pragma once
// The day screen's forecast control: the button asks for a forecast of the coming night (the
// world's NightForecast service, which the app fills) and the text says what came of it:
//   "Forecasting the night..."                  while the games play
//   "Night 3: survived 17 of 20 (85 %)\nlikely lost: 1.2 barricades, 0.3 turrets, 0.8 mines"
//   "No forecast: <why>"                        none could be made
// The answer is polled once a frame; nothing blocks the game meanwhile. A forecast under way
// is given up when the scene goes.
#include "common/NightForecast.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

class Button;
class Text;

class NightForecastPanel : public Behaviour {
public:
    Ref<Button> forecastButton;  // starts a forecast
    Ref<Text> resultText;        // what the forecast found, or that it runs

    static constexpr const char* kRunning = "Forecasting the night...";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Asks for a forecast (the button's listener).
    void Forecast();
    // The result as the text shows it.
    static std::string Describe(const ForecastResult& result);

private:
    NightForecaster* Forecaster();
    void Show(const std::string& text);

    bool waiting_ = false;  // a forecast of ours is under way
};
