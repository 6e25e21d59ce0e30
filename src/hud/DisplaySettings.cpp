#include "hud/DisplaySettings.h"

#include "common/Palette.h"
#include "platform/render/Screen.h"
#include "platform/store/Settings.h"
#include "platform/ui/Text.h"

#include <string>

void DisplaySettings::OnEnable() { Refresh(); }

void DisplaySettings::LateUpdate() { Refresh(); }

void DisplaySettings::ToggleFullScreen() {
    Screen::SetFullScreen(!Screen::fullScreen());
    Refresh();
}

void DisplaySettings::ToggleVsync() {
    time().vSyncCount = time().vSyncCount > 0 ? 0 : 1;
    Refresh();
}

void DisplaySettings::TogglePalette() {
    Settings changed = Settings::Current();
    changed.palette = Palette::ColourBlind() ? "default" : "colour-blind";
    Settings::SetCurrent(changed);
    Refresh();
}

void DisplaySettings::Refresh() {
    auto onOff = [](bool on) { return std::string(on ? "on" : "off"); };
    if (fullScreenCaption) fullScreenCaption->text = "Full screen: " + onOff(Screen::fullScreen());
    if (vsyncCaption) vsyncCaption->text = "Vertical sync: " + onOff(time().vSyncCount > 0);
    if (paletteCaption) paletteCaption->text = "Colour-blind colours: " + onOff(Palette::ColourBlind());
}
