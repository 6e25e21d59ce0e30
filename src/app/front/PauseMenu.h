#pragma once
// The pause panel of the window: Resume, Settings and Quit. Settings opens the game's own
// settings screen (the play loop does that); a scene without one gets the panel's own page of
// the window's settings (full screen, vertical sync). It belongs to the front end, not to the game:
// while it is up the world does not step, so game time stands still. Mouse, touch and keys
// (arrows or Tab to move, Enter to press, Esc to resume) all work it. The selection stops at
// the first and the last item rather than wrapping, and Quit asks first: a tap on the
// second page's Quit ends the game, and with keys or a gamepad Enter (or A) is held on it
// for kQuitHold seconds, so no run of quick presses, however long, can quit.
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

    static constexpr double kQuitHold = 0.8;  // s Enter is held on the confirmation's Quit

    // Lays the panel out for a screen of this size with the window's current settings.
    void Layout(int width, int height, bool fullscreen, bool vsync);
    // An event while paused, at `now` seconds on the front end's clock; what the player chose.
    Action Handle(const InputEvent& e, int screenHeight, double now = 0);
    // Once a frame while paused: Quit once Enter has been held long enough on the confirmation.
    Action Tick(double now);
    void Paint(const UiLook& look) const;

    void Open() { page_ = Page::Main, selected_ = 0, holdSince_ = -1; }
    // The panel's own settings page, for a scene without a settings screen of its own.
    void ShowSettingsPage() { Turn(Page::Settings); }
    const std::vector<Item>& items() const { return items_; }

private:
    enum class Page { Main, Settings, ConfirmQuit };

    int ItemAt(float x, float y) const;
    Action Choose(int i, bool byPointer, double now);
    void Turn(Page page);
    bool OnQuitConfirm() const;
    const char* Title() const;

    std::vector<Item> items_;
    Rect panel_;
    float unit_ = 1;  // pixels per layout unit
    Page page_ = Page::Main;
    double holdSince_ = -1;  // when Enter went down on the confirmation's Quit; -1 when not held
    double now_ = 0;         // the clock at the last event or tick, for the hold's bar
    int selected_ = 0;
    int hovered_ = -1;
    int pressed_ = -1;
};
