#pragma once
// Turns a person's pointers (the mouse and each finger) into the engine's pointer events, as
// the event system of the familiar engine does: a press goes to what EventSystem::Raycast
// finds under it (the topmost raycast target), a move after the press beyond a few pixels
// begins and continues a drag on the pressed object, the release goes back to the pressed
// object and clicks it when it comes up over the same control. Fingers are independent, so
// one can hold the movement stick while another presses a button.
//
// What the engine's controls leave to the front end is done here too: a press or drag on an
// interactable slider sets its value from the pointer, a drag or the wheel over a scroll view
// scrolls it, and a click on an input field gives it the typing focus.
//
// Positions are the engine's screen pixels (origin lower left).
#include "platform/core/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/PointerEventData.h"
#include "platform/util/Vector3.h"

#include <map>
#include <string>

class GameObject;
class InputField;
class Selectable;
class World;

class PointerRouter {
public:
    static constexpr float kDragThreshold = 8;  // pixels a press moves before it becomes a drag

    explicit PointerRouter(World& world) : world_(world) {}

    void Down(int pointer, const Vector2& position);
    void Move(int pointer, const Vector2& position);
    void Up(int pointer, const Vector2& position);
    // The wheel over whatever scroll view is under the mouse; notches > 0 scroll up.
    void Wheel(const Vector2& position, float notches);
    // Lifts every pointer where it is, without clicking (the window lost the focus).
    void CancelAll();

    // Typing into the focused input field.
    void Type(const std::string& text);
    void Backspace();
    void EndEdit();  // the field loses the focus and reports its text
    void Focus(InputField* field);  // gives a field the typing focus (a click or Enter on it)
    InputField* focusedField() const { return focused_.get(); }

    // The control under the mouse (for the hover look), and whether a pointer holds it down.
    Selectable* hovered() const { return hovered_.get(); }
    bool IsPressed(const Selectable* control) const;
    bool anyPressed() const { return !pointers_.empty(); }

private:
    struct Press {
        PointerEventData data;
        Ref<GameObject> target;    // what the raycast hit at the press
        Ref<Selectable> control;   // the control that shows it is pressed
        bool dragging = false;
    };

    void UpdateHover(const Vector2& position);
    void SlideOrScroll(Press& press);

    World& world_;
    std::map<int, Press> pointers_;
    Ref<Selectable> hovered_;
    Ref<InputField> focused_;
};
