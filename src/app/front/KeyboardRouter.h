#pragma once
// A person's keyboard: every key reaches the engine's Input (so the game's own keys such as
// F12 work); WASD and the arrows push the movement stick; the keys of KeyBindings press their
// buttons; Tab (Shift+Tab back) walks the controls a pointer could reach now, the arrows move
// between them once one is selected, Enter presses it. A greyed control that says why it is
// greyed ("buy some in SUPPLIES") can be selected and pressed too, and then says it, as a tap does. While an input field has the focus
// the keys type into it instead. Esc is left to the caller (it pauses).
#include "platform/core/Ref.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Selectable.h"
#include "platform/input/KeyCode.h"

#include <string_view>

class Joystick;
class PointerRouter;
class Selectable;
class World;

class KeyboardRouter {
public:
    KeyboardRouter(World& world, PointerRouter& pointers) : world_(world), pointers_(pointers) {}

    // Returns true when the key was Esc going down (the caller pauses or closes).
    bool Key(KeyCode key, bool down);
    // Once a frame, before the world steps: the movement keys held now move the stick.
    void Steer();
    // The pointer was used: the keyboard selection goes away.
    void ClearSelection() { selected_ = nullptr; }
    // Forgets every held key (the window lost the focus).
    void ReleaseAll();

    Selectable* selected() const { return selected_.get(); }

    // What the D-pad and A share with the keys: an arrow selects the first control when none is
    // selected, else moves the selection; PressSelected presses the selected one.
    void Walk(KeyCode arrow);
    void PressSelected();
    // A greyed control hears what a tap on it would send, so it says why it does not answer.
    void SayWhy(Selectable& greyed);
    // Finds the stick of this name (the first stick when none has it), or nullptr.
    Joystick* Stick(std::string_view name);
    Joystick* MovementStick();

    // The buttons on screen show the gamepad's buttons while a gamepad was used last.
    bool gamepadLast = false;

private:
    void Navigate(KeyCode key);
    void Cycle(int step);
    bool Held(KeyCode key) const;

    World& world_;
    PointerRouter& pointers_;
    Ref<Selectable> selected_;
    Ref<Joystick> stick_;
    bool steering_ = false;  // the keys moved the stick last frame
};
