#pragma once
// The SDL2 window with its OpenGL 3.3 core context, and the input source of a person at it:
// mouse, touch, keyboard and any gamepad (plugged in or out while it runs) become InputEvents in drawable pixels (so HiDPI screens hit what
// they show). Mouse events that SDL makes up from touches are dropped: the finger events
// already said it.
#include "app/front/GamepadDevices.h"
#include "app/front/InputSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

struct WindowOptions {
    int width = 1280, height = 720;  // window size in screen points
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Night Siege";
    // The desktop's name of the window: its X11 class and Wayland app id, which the desktop
    // matches to the menu entry of the same name (for its icon and name). Empty: SDL's own.
    // The player's SDL_VIDEO_X11_WMCLASS / SDL_VIDEO_WAYLAND_WMCLASS still win.
    std::string appId;
    std::vector<uint8_t> icon;  // iconSide x iconSide RGBA bytes, row by row; empty: none
    int iconSide = 0;
};

class Window : public InputSource {
public:
    // Opens the window, or nullptr with the reason (no display, no OpenGL 3.3).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Poll(double gameSeconds, std::vector<InputEvent>& out) override;
    void Swap();

    int drawableWidth() const;
    int drawableHeight() const;
    // Drawable pixels per screen point (2 on a HiDPI screen).
    float pixelScale() const;
    bool vsync() const { return vsync_; }
    void SetVsync(bool on);
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // Asks the window for a new size in screen points (input files and tests resize this way).
    void Resize(int width, int height);

    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }

private:
    Window() = default;
    void SetIcon(const WindowOptions& options);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool fullscreen_ = false;
    GamepadDevices pads_;
};
