/*
 * Opens an SDL window with an OpenGL context and translates SDL's events into the engine's
 * InputEvents. Open must succeed before anything else is called; after that the caller alternates
 * Poll and Swap. Pointer positions and sizes are reported in drawable pixels from the upper left,
 * whatever the display's scaling. Gamepad events are offered to pads_ before the window looks at
 * them. The destructor shuts down SDL as a whole, so only one Window can be alive at a time.
 */
#include "app/front/Window.h"

#include "app/front/Gl.h"
#include "app/front/GlProfile.h"

#include <SDL.h>

#include <algorithm>

namespace {

// The three ranges rely on letters, digits and function keys being consecutive in both SDL and
// KeyCode: SDLK_c lies 2 after SDLK_a and becomes A + 2. Keys are matched by the symbol the layout
// gives, not by their position.
KeyCode Translate(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        // Poll drops None, so a key missing from this list is never reported as pressed or
        // released.
        default: return KeyCode::None;
    }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (!options.appId.empty()) {
        // Set before SDL_Init because the video driver reads it while starting. The final 0 leaves
        // a value already in the environment alone.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start the video: ") + SDL_GetError();
        return nullptr;
    }
    // A finger is a finger: no made-up mouse from touches, no made-up touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The context's attributes must be chosen before the window is created, since SDL picks the
    // window's pixel format from them.
    GlProfile::RequestContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high-DPI allowed, the drawable can have more pixels than the window has points, which
    // is why pixelScale exists.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Owned from the start, so every failure below runs the destructor, which skips a window or
    // context that was never made.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->SetIcon(options);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    // vsync_ records what the driver accepted, not what was asked for.
    w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    w->fullscreen_ = options.fullscreen;
    // Left on so that typed characters arrive as SDL_TEXTINPUT next to the key events.
    SDL_StartTextInput();
    return w;
}

void Window::SetIcon(const WindowOptions& options) {
    const size_t side = static_cast<size_t>(std::max(0, options.iconSide));
    // The bytes must be exactly four per pixel, 16384 for a side of 64; on any mismatch the window
    // keeps its default icon instead of SDL reading past the buffer.
    if (side == 0 || options.icon.size() != side * side * 4) return;
    // SDL copies the pixels; the surface only lends it our bytes for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(options.icon.data()), options.iconSide,
                                                              options.iconSide, 32, options.iconSide * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

// Undoes Open in reverse: the context goes before the window it draws to, and SDL_Quit comes last
// because the other calls still need SDL.
Window::~Window() {
    pads_.CloseAll();  // before SDL goes
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

float Window::pixelScale() const {
    int points = 0, h = 0;
    SDL_GetWindowSize(window_, &points, &h);
    // Drawable pixels per window point: 1600 over 800 gives 2. A window reporting no width gives
    // 1, avoiding a division by zero.
    return points > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(points) : 1.0f;
}

void Window::SetFullscreen(bool on) {
    // The flag changes only when SDL succeeds, so it keeps telling the real state after a refused
    // switch.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

// A refused request is recorded as off, as in Open.
void Window::SetVsync(bool on) { vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 ? on : false; }

// Takes window points, not drawable pixels: at a scale of 2, a width of 800 gives 1600 pixels. The
// new size comes back through Poll as a Resize event.
void Window::Resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

// Drains SDL's queue and appends to `out` without clearing it, so emptying the vector is up to the
// caller.
void Window::Poll(double, std::vector<InputEvent>& out) {
    const float scale = pixelScale();
    const float w = static_cast<float>(drawableWidth()), h = static_cast<float>(drawableHeight());
    auto pointer = [&](InputEvent::Kind kind, int id, float x, float y) {
        InputEvent e;
        e.kind = kind;
        e.pointer = id;
        e.x = x;
        e.y = y;
        out.push_back(e);
    };
    auto make = [](InputEvent::Kind kind) {
        InputEvent e;
        e.kind = kind;
        return e;
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        using Kind = InputEvent::Kind;
        // An event the pads claim goes no further, so it cannot be reported twice.
        if (pads_.Translate(ev, out)) continue;
        switch (ev.type) {
            case SDL_QUIT: out.push_back(make(Kind::Quit)); break;
            case SDL_WINDOWEVENT:
                // SDL sends this for changes made by the program as well as by the user, so Resize
                // and SetFullscreen are reported here too. The event's own numbers are in points,
                // hence the fresh drawable size.
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    InputEvent e = make(Kind::Resize);
                    e.x = static_cast<float>(drawableWidth());
                    e.y = static_cast<float>(drawableHeight());
                    out.push_back(e);
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_HIDDEN ||
                           ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // A hidden browser tab or a minimised window pauses as a lost focus does.
                    out.push_back(make(Kind::FocusLost));
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.push_back(make(Kind::FocusGained));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events SDL makes from touches are skipped, or a finger would press twice;
                // only the left button counts as a pointer.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                pointer(ev.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, InputEvent::kMouse,
                        static_cast<float>(ev.button.x) * scale, static_cast<float>(ev.button.y) * scale);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                // SDL reports the mouse in window points: x 100 at a scale of 2 becomes pixel 200.
                pointer(Kind::PointerMove, InputEvent::kMouse, static_cast<float>(ev.motion.x) * scale,
                        static_cast<float>(ev.motion.y) * scale);
                break;
            // The wheel's y carries scroll steps, not a position, so it is not scaled.
            case SDL_MOUSEWHEEL: {
                InputEvent e = make(Kind::Wheel);
                e.y = static_cast<float>(ev.wheel.y);
                out.push_back(e);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touch positions come as fractions of the window, so they are multiplied by the
                // drawable size: 0.5 of 1600 is 800. The id keeps its low 14 bits, which stay the
                // same from down to up, so a finger's events still belong together.
                const Kind kind = ev.type == SDL_FINGERDOWN ? Kind::PointerDown
                                  : ev.type == SDL_FINGERUP ? Kind::PointerUp
                                                            : Kind::PointerMove;
                // Finger ids are large numbers; the engine's pointers count from 0.
                pointer(kind, static_cast<int>(ev.tfinger.fingerId & 0x3fff), ev.tfinger.x * w, ev.tfinger.y * h);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key counts as one press. Repeated letters still arrive, through
                // SDL_TEXTINPUT.
                if (ev.key.repeat) break;
                InputEvent e = make(ev.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp);
                e.key = Translate(ev.key.keysym.sym);
                if (e.key != KeyCode::None) out.push_back(e);
                break;
            }
            // Pressing a letter gives both a KeyDown and this text event; the text follows the
            // layout and modifiers, which the key code does not carry.
            case SDL_TEXTINPUT: {
                InputEvent e = make(Kind::Text);
                e.text = ev.text.text;
                out.push_back(e);
                break;
            }
            default: break;
        }
    }
}
