#pragma once
// The gamepads plugged in, as SDL's game-controller layer reports them: each one is opened as
// it is added (SDL reports those present at start as added too) and closed as it is removed,
// and its buttons and axes become InputEvents under SDL's names ("a", "leftx"). A pad pulled
// out sends its sticks back to rest, so the player does not walk on alone.
#include "app/front/InputEvent.h"

#include <vector>

struct _SDL_GameController;
union SDL_Event;

class GamepadDevices {
public:
    GamepadDevices() = default;
    ~GamepadDevices();
    GamepadDevices(const GamepadDevices&) = delete;
    GamepadDevices& operator=(const GamepadDevices&) = delete;

    // Handles `ev` when it is a controller event (true), appending what it means to `out`.
    bool Translate(const SDL_Event& ev, std::vector<InputEvent>& out);
    size_t count() const { return pads_.size(); }
    void CloseAll();

private:
    std::vector<_SDL_GameController*> pads_;
};
