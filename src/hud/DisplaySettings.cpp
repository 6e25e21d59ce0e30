/*
 * Flips three display options and writes each choice to the settings. The toggles act first, then
 * Keep stores the choice and Refresh rewrites the captions from the live state. Refresh also runs
 * every frame after the updates, so a change made elsewhere reaches the captions too.
 */
#include "hud/DisplaySettings.h"

#include "common/Palette.h"
#include "platform/log/Debug.h"
#include "platform/render/Screen.h"
#include "platform/store/Settings.h"
#include "platform/ui/Text.h"

#include <string>

void DisplaySettings::OnEnable() { Refresh(); }

void DisplaySettings::LateUpdate() { Refresh(); }

void DisplaySettings::ToggleFullScreen() {
    Screen::SetFullScreen(!Screen::fullScreen());
    // The state is read back after the request, so the stored value is what Screen now reports.
    Keep(std::string("display.full_screen=") + (Screen::fullScreen() ? "true" : "false"));
    Refresh();
}

void DisplaySettings::ToggleVsync() {
    // Any positive count is on, so 2 turns to 0, and the next press gives 1.
    time().vSyncCount = time().vSyncCount > 0 ? 0 : 1;
    Keep(std::string("display.vsync=") + (time().vSyncCount > 0 ? "true" : "false"));
    Refresh();
}

void DisplaySettings::TogglePalette() {
    // The stored name is the opposite of the palette now in use.
    Keep(std::string("display.palette=") + (Palette::ColourBlind() ? "default" : "colour-blind"));
    Refresh();
}

void DisplaySettings::Keep(const std::string& assignment) {
    // A returned text is the reason for a refusal; it is logged, and a flip already made to the
    // screen or the sync stays.
    if (std::optional<std::string> refused = Settings::Change(assignment)) Debug::LogWarning(*refused);
}

void DisplaySettings::Refresh() {
    auto onOff = [](bool on) { return std::string(on ? "on" : "off"); };
    if (fullScreenCaption) fullScreenCaption->text = "Full screen: " + onOff(Screen::fullScreen());
    if (vsyncCaption) vsyncCaption->text = "Vertical sync: " + onOff(time().vSyncCount > 0);
    if (paletteCaption) paletteCaption->text = "Colour-blind colours: " + onOff(Palette::ColourBlind());
}
