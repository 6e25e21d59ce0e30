#include "scenes/HudWideLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WideLayout.h"
#include "common/SceneNames.h"
#include "scenes/ArmoryBuilder.h"

#include <string>
#include <unordered_map>

namespace {

// The wide design is 2560 x 1440 units; the banner takes up to 180 of them along the bottom
// and the readouts about 200 along the top. The big panels stand between the two.
constexpr float kPanelRise = 90;  // the big panels' middle above the screen's

class Places {
public:
    Places(GameObject* canvas, WideLayout* wide) : wide_(wide) {
        for (RectTransform* rt : canvas->GetComponentsInChildren<RectTransform>(true))
            byName_.emplace(rt->gameObject()->name, rt);
    }
    void Set(const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
        auto it = byName_.find(name);
        if (it != byName_.end()) wide_->Place(it->second, anchor, position, size);
    }

private:
    WideLayout* wide_;
    std::unordered_map<std::string, RectTransform*> byName_;
};

void DayControls(Places& p) {
    // Two columns of buttons under the readouts, clear of the movement stick below them; the
    // count badge beside each button keeps its room.
    const std::string_view names[5] = {SceneNames::ArmoryButton, SceneNames::SuppliesButton, SceneNames::BarricadesButton,
                                       SceneNames::TurretsButton, SceneNames::MinesButton};
    for (int i = 0; i < 5; ++i) {
        const float x = i < 3 ? 30 : 440, y = -360 - 140.0f * static_cast<float>(i < 3 ? i : i - 3);
        p.Set(std::string(names[i]), {0, 1}, {x, y}, {300, 120});
    }
    // The coming wave beside the health bar, which the buttons' column no longer leaves room under.
    p.Set("ComingWavePanel", {0, 1}, {720, -25}, {250, 200});
    p.Set(std::string(SceneNames::ForecastButton), {0.5f, 1}, {440, -335}, {300, 140});
    p.Set(std::string(SceneNames::ForecastText), {0.5f, 1}, {560, -490}, {600, 150});
    // Beside the fire button rather than up among the readouts.
    p.Set(std::string(SceneNames::GrenadeButton), {1, 0}, {-420, 545}, {170, 170});
}

void Shops(Places& p) {
    const Vector2 panel{1980, 900};
    p.Set(std::string(SceneNames::WeaponPanel), {0.5f, 0.5f}, {0, kPanelRise}, panel);
    p.Set(std::string(SceneNames::SuppliesPanel), {0.5f, 0.5f}, {0, kPanelRise}, panel);
    // Three weapons a column, six supplies a column, as the portrait lists read top to bottom.
    p.Set(std::string(SceneNames::WeaponCards), {0.5f, 1}, {0, -160}, {1940, 620});
    const auto& weapons = ArmoryBuilder::Weapons();
    for (size_t i = 0; i < weapons.size(); ++i) {
        const float x = i < 3 ? -485 : 485, y = -210.0f * static_cast<float>(i % 3);
        p.Set(SceneNames::WeaponCard(std::string(weapons[i].name)), {0.5f, 1}, {x, y}, {940, 190});
    }
    for (size_t i = 0; i < SceneNames::SupplyItems.size(); ++i) {
        const float x = i < 6 ? -485 : 485, y = -160 - 98.0f * static_cast<float>(i % 6);
        p.Set("SupplyRow_" + std::string(SceneNames::SupplyItems[i]), {0.5f, 1}, {x, y}, {940, 92});
    }
    // The skills fit in one column when the panel may stand over the readouts.
    p.Set(std::string(SceneNames::SkillPanel), {0.5f, 0.5f}, {0, kPanelRise}, {1000, 1200});
}

void Settings(Places& p) {
    // The toggles on the left, the controls as bound on the right.
    p.Set(std::string(SceneNames::SettingsPanel), {0.5f, 0.5f}, {0, kPanelRise}, {1900, 1000});
    constexpr float left = -475, right = 475;
    p.Set("SettingsTitle", {0.5f, 1}, {left, -30}, {600, 90});
    p.Set("VolumeToggle", {0.5f, 1}, {left - 215, -140}, {180, 180});
    p.Set("AutoShootToggle", {0.5f, 1}, {left + 215, -140}, {180, 180});
    p.Set("VolumeCaption", {0.5f, 1}, {left - 215, -330}, {400, 50});
    p.Set("AutoShootCaption", {0.5f, 1}, {left + 215, -330}, {400, 50});
    p.Set("FullScreenToggle", {0.5f, 1}, {left - 215, -410}, {400, 100});
    p.Set("VsyncToggle", {0.5f, 1}, {left + 215, -410}, {400, 100});
    p.Set("PaletteToggle", {0.5f, 1}, {left, -530}, {830, 90});
    p.Set("SettingsClose", {0.5f, 0}, {left, 40}, {300, 110});
    p.Set("ControlsTitle", {0.5f, 1}, {right, -40}, {600, 60});
    p.Set(std::string(SceneNames::BindingsTable), {0.5f, 1}, {right, -120}, {860, 840});
}

void GameOver(Places& p) {
    // The figures and the button on the left, the night-by-night story on the right.
    constexpr float left = -560, right = 600;
    p.Set("GameOverTitle", {0.5f, 0.5f}, {left, 480}, {900, 140});
    const char* stats[5] = {"DeathScoreText", "HighScoreText", "SurvivedDaysText", "ZombiesKilledText", "CoinSpentText"};
    for (int i = 0; i < 5; ++i) p.Set(stats[i], {0.5f, 0.5f}, {left, 320 - 100.0f * static_cast<float>(i)}, {900, 80});
    p.Set(std::string(SceneNames::RestartButton), {0.5f, 0.5f}, {left, -300}, {560, 160});
    p.Set("RunStoryText", {0.5f, 0.5f}, {right, 60}, {1040, 700});
}

}  // namespace

void HudWideLayout::Build(GameObject* canvas) {
    WideLayout* wide = canvas->AddComponent<WideLayout>();
    wide->scaler = canvas->GetComponent<CanvasScaler>();
    Places places(canvas, wide);
    DayControls(places);
    Shops(places);
    Settings(places);
    GameOver(places);
    wide->Follow();
}
