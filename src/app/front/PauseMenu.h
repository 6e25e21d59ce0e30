#pragma once
// The pause panel of the window: Resume, Settings and Quit. Settings opens the game's own
// settings screen (the play loop does that); a scene without one gets the panel's own page of
// the window's settings (full screen, vertical sync). It belongs to the front end, not to the game:
// while it is up the world does not step, so game time stands still. Mouse, touch and keys
// (arrows or Tab to move, Enter to press, Esc to resume) all work it.
#include "app/front/InputEvent.h"
#include "platform/ui/Rect.h"

#include <string>
#include <vector>

class UiLook;

class PauseMenu {
public:
    enum class Action { None, Resume, Settings, Quit, ToggleFullscreen, ToggleVsync };

    struct Item {
        std::string label;
        Action action;
        Rect rect;  // screen pixels, origin lower left
    };

    // Lays the panel out for a screen of this size with the window's current settings.
    void Layout(int width, int height, bool fullscreen, bool vsync);
    // An event while paused; what the player chose, if anything.
    Action Handle(const InputEvent& e, int screenHeight);
    void Paint(const UiLook& look) const;

    void Open() { settings_ = false, selected_ = 0; }
    // The panel's own settings page, for a scene without a settings screen of its own.
    void ShowSettingsPage() { settings_ = true, selected_ = 0; }
    const std::vector<Item>& items() const { return items_; }

private:
    int ItemAt(float x, float y) const;

    std::vector<Item> items_;
    Rect panel_;
    float unit_ = 1;  // pixels per layout unit
    bool settings_ = false;
    int selected_ = 0;
    int hovered_ = -1;
    int pressed_ = -1;
};
