#pragma once
// A listening post on what the player side gives the scene: button taps, pointer events and
// joystick deflections, as the front end or the autopilot hands them over. Recorders of a run
// listen here; nothing else does, and with no listener set it costs one pointer test.
//
// Only the outermost input is heard: a pointer click that makes a button run its listeners,
// or a drag that moves a joystick, is one input (the pointer event), so playing the heard
// inputs again never doubles one. What the game does to its own controls (a joystick let go
// as it is disabled) is not input and is never heard.
#include "platform/ui/PointerEventData.h"
#include "platform/util/Vector3.h"

class Button;
class GameObject;
class Joystick;

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag };

class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void OnClick(Button& button) = 0;                      // a tap on Button::Click
    virtual void OnStick(Joystick& stick, const Vector2& input) = 0;  // SetInput's arguments; (0, 0) for Release
    virtual void OnPointer(PointerEventKind kind, GameObject* target, const PointerEventData& data) = 0;
};

class InputTap {
public:
    // The one listener, or nullptr for none; the caller keeps it alive while set.
    static void SetListener(InputListener* listener);
    // The listener when an outermost input is being given now, else nullptr.
    static InputListener* Hear();

    // Held while an input is handled, so what it sets off inside is not heard again.
    class Handling {
    public:
        Handling();
        ~Handling();
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;
    };
};
