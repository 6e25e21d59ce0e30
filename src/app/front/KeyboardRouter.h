#pragma once
// A person's keyboard: every key reaches the engine's Input (so the game's own keys such as
// F12 work); WASD and the arrows push the movement stick; the keys of KeyBindings press their
// buttons; Tab (Shift+Tab back) walks the controls a pointer could reach now, the arrows move
// between them once one is selected, Enter presses it. While an input field has the focus
// the keys type into it instead. Esc is left to the caller (it pauses).
#include "platform/core/Ref.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Selectable.h"
#include "platform/input/KeyCode.h"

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

private:
    void Navigate(KeyCode key);
    void Cycle(int step);
    void PressSelected();
    Joystick* MovementStick();
    bool Held(KeyCode key) const;

    World& world_;
    PointerRouter& pointers_;
    Ref<Selectable> selected_;
    Ref<Joystick> stick_;
    bool steering_ = false;  // the keys moved the stick last frame
};
