/*
 * Checks the forecast panel from click to displayed text, with a scripted forecaster standing in
 * for one that plays games. A click leads to Start, and each later World::Step brings one Poll
 * until a result or an error replaces the running text. The Panel fixture wires button, text and
 * forecaster into one World and steps it once before a test clicks.
 */
#include "hud/NightForecastPanel.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Answers as told: a Start refused or taken, then nothing for a few polls, then the result.
class ToldForecaster : public NightForecaster {
public:
    bool Start(std::string& why) override {
        // Counted before the refusal check, so refused attempts count as well.
        ++starts;
        if (!refuse.empty()) {
            why = refuse;
            return false;
        }
        running_ = true;
        pollsLeft = pollsBeforeResult;
        return true;
    }
    std::optional<ForecastResult> Poll() override {
        // The countdown moves only while a forecast runs, because || stops at a true first
        // operand. With pollsBeforeResult at 3, the polls see 3, 2 and 1 and give nothing; the
        // fourth sees 0 and gives the result.
        if (!running_ || pollsLeft-- > 0) return std::nullopt;
        // Cleared as the result is handed out, so one Start yields one result and later polls are
        // empty again.
        running_ = false;
        return result;
    }
    bool running() const override { return running_; }
    void Cancel() override {
        ++cancels;
        running_ = false;
    }

    std::string refuse;
    int pollsBeforeResult = 3, pollsLeft = 0, starts = 0, cancels = 0;
    ForecastResult result;

private:
    bool running_ = false;
};

struct Panel {
    World world;
    Button* button = nullptr;
    Text* text = nullptr;
    // The test holds its own share, so the counters stay readable after the panel is destroyed.
    std::shared_ptr<ToldForecaster> forecaster = std::make_shared<ToldForecaster>();

    explicit Panel(bool install = true) {
        button = world.CreateGameObject("ForecastButton")->AddComponent<Button>();
        text = world.CreateGameObject("ForecastText")->AddComponent<Text>();
        auto* panel = world.CreateGameObject("Day")->AddComponent<NightForecastPanel>();
        panel->forecastButton = button;
        panel->resultText = text;
        if (install) world.system<NightForecast>().Install(forecaster);
        world.Step();
    }
};

}  // namespace

TEST(NightForecastPanel, TheButtonStartsAForecastAndTheTextShowsItsResultWhenDone) {
    Panel p;
    // 17 of 20 gives the 85 %. Both 1.25 and 0.75 are exact in binary, so they are true ties and
    // round to the even digit: 1.2 and 0.8.
    p.forecaster->result = {3, 20, 17, 1.25, 0.3, 0.75, ""};
    p.button->Click();
    EXPECT_EQ(p.text->text, NightForecastPanel::kRunning);
    p.button->Click();  // a second tap while it runs starts nothing more
    EXPECT_EQ(p.forecaster->starts, 1);
    for (int i = 0; i < 3; ++i) p.world.Step();
    EXPECT_EQ(p.text->text, NightForecastPanel::kRunning);
    p.world.Step();
    EXPECT_EQ(p.text->text, "Night 3: survived 17 of 20 (85 %)\nlikely lost: 1.2 barricades, 0.3 turrets, 0.8 mines");
    p.button->Click();  // done: another may start
    EXPECT_EQ(p.forecaster->starts, 2);
}

TEST(NightForecastPanel, WhatStopsAForecastIsSaid) {
    {
        Panel p(false);
        p.button->Click();
        EXPECT_EQ(p.text->text, "No forecast: this game has no way to play the night ahead");
    }
    {
        Panel p;
        p.forecaster->refuse = "no temporary folder could be made for a game";
        p.button->Click();
        EXPECT_EQ(p.text->text, "No forecast: no temporary folder could be made for a game");
    }
    {
        Panel p;
        // With no empty polls, the first Step after the click already brings the error.
        p.forecaster->pollsBeforeResult = 0;
        p.forecaster->result.error = "no game of the forecast played its night: game 1 ended with code 1";
        p.button->Click();
        p.world.Step();
        EXPECT_EQ(p.text->text, "No forecast: no game of the forecast played its night: game 1 ended with code 1");
    }
}

TEST(NightForecastPanel, AForecastUnderWayIsGivenUpWhenThePanelGoes) {
    Panel p;
    p.button->Click();
    p.world.Destroy(p.world.FindObjectOfType<NightForecastPanel>()->gameObject());
    p.world.Step();
    EXPECT_EQ(p.forecaster->cancels, 1);
    EXPECT_FALSE(p.forecaster->running());
}
