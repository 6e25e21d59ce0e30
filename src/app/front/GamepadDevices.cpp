/*
 * Turns SDL's gamepad events into the game's own input events, naming buttons and axes by SDL's
 * strings. Pads are opened as they are plugged in and held in pads_ until they are removed or
 * CloseAll runs.
 */
#include "app/front/GamepadDevices.h"

#include <SDL.h>

#include <algorithm>

GamepadDevices::~GamepadDevices() { CloseAll(); }

void GamepadDevices::CloseAll() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
}

bool GamepadDevices::Translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
    auto make = [](InputEvent::Kind kind, const char* name, float value = 0) {
        InputEvent e;
        e.kind = kind;
        e.text = name;
        e.x = value;
        return e;
    };
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // On arrival which is a device index; on removal it is an instance id, hence the
            // different lookup below. SDL reports buttons and axes just for opened pads.
            if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) pads_.push_back(pad);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(ev.cdevice.which)) {
                // Taken off the list before closing, so CloseAll cannot close it a second time.
                std::erase(pads_, pad);
                SDL_GameControllerClose(pad);
            }
            // A stick held while the pad is unplugged sends no return to centre, so zeros are sent
            // for it.
            for (const char* axis : {"leftx", "lefty", "rightx", "righty"}) out.push_back(make(InputEvent::Kind::PadAxis, axis));
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL gives no name for a button it does not know; such an event is swallowed but
            // still counts as handled.
            if (const char* name =
                    SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(ev.cbutton.button)))
                out.push_back(make(ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::PadDown : InputEvent::Kind::PadUp, name));
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(ev.caxis.axis)))
                out.push_back(make(InputEvent::Kind::PadAxis, name,
                                   std::max(-1.0f, static_cast<float>(ev.caxis.value) / 32767.0f)));
            return true;
        // False tells the caller that the event was not a gamepad's and is still to be handled.
        default: return false;
    }
}
