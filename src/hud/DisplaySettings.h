#pragma once
// The display's rows of the settings screen: full screen, vertical sync and colour-blind colours.
// Each button flips its request (Screen::fullScreen, the frame loop's vSyncCount, the palette of
// the installed settings), which the window follows, and its caption always says the state:
// "Full screen: on", "Vertical sync: off", "Colour-blind colours: off". Each choice is also kept
// in nightsiege.toml ([display] full_screen, vsync, palette), so the next start opens the same
// way; a settings file that has gone bad is left alone and the log says the choice was not kept.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

class Text;

class DisplaySettings : public Behaviour {
public:
    Ref<Text> fullScreenCaption;  // the full-screen button's caption
    Ref<Text> vsyncCaption;       // the vertical-sync button's caption
    Ref<Text> paletteCaption;     // the colour-blind button's caption

    void OnEnable() override;  // the captions are right the moment the screen opens, paused or not
    void LateUpdate() override;

    void ToggleFullScreen();  // bound to the full-screen button
    void ToggleVsync();       // bound to the vertical-sync button
    void TogglePalette();     // bound to the colour-blind button

private:
    void Refresh();
    void Keep(const std::string& assignment);
};
