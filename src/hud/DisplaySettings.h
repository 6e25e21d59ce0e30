#pragma once
// The display's rows of the settings screen: full screen, vertical sync and colour-blind colours.
// Each button flips its request (Screen::fullScreen, the frame loop's vSyncCount, the palette of
// the installed settings), which the window follows, and its caption always says the state:
// "Full screen: on", "Vertical sync: off", "Colour-blind colours: off". Nothing is stored: the
// window starts as its command line says, the palette as nightsiege.toml says.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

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
};
