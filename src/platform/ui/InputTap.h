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

#include <string>

// A heard key is passed on, never looked at: the key names stay with the input room
// (platform/input/KeyCode.h), which builds on this one, not the other way round.
enum class KeyCode;

class Button;
class GameObject;
class InputField;
class Joystick;
class ScrollRect;
class Slider;
class Toggle;

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag };

class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void OnClick(Button& button) = 0;                      // a tap on Button::Click
    virtual void OnStick(Joystick& stick, const Vector2& input) = 0;  // SetInput's arguments; (0, 0) for Release
    virtual void OnPointer(PointerEventKind kind, GameObject* target, const PointerEventData& data) = 0;
    // What the window's routers do to controls beside the events above, and the raw keys.
    virtual void OnToggle(Toggle&) {}                                // Toggle::Click
    virtual void OnSlider(Slider&, float) {}                         // SetNormalizedValue's argument
    virtual void OnScroll(ScrollRect&, const Vector2&) {}            // SetNormalizedPosition's argument
    virtual void OnType(InputField&, const std::string&) {}          // InputField::Type's text
    virtual void OnEndEdit(InputField&) {}
    virtual void OnKey(KeyCode, bool) {}                             // Input::SetKey
    virtual void OnAdClosed() {}                                     // the player closed the advertisement shown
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
