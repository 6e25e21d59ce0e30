#pragma once
// Paints every active screen-space canvas of the world in the event system's order (lower
// sorting order first, earlier siblings under later ones), each element at the rect its
// RectTransform gives, so what is drawn is exactly what a pointer hits. It is generic over
// the UI model: images with their sprites and fill, texts, buttons and toggles in their
// normal, hover, pressed and disabled looks with the key that presses them, sliders filled to
// their value, joysticks whose knob follows the stick, scroll views clipping their content,
// input fields with a caret while typed into, and the keyboard selection.
class KeyboardRouter;
class PointerRouter;
class UiLook;
class World;

class UiPainter {
public:
    UiPainter(const PointerRouter& pointers, const KeyboardRouter& keys) : pointers_(pointers), keys_(keys) {}

    void Paint(const World& world, const UiLook& look, double realSeconds) const;

private:
    const PointerRouter& pointers_;
    const KeyboardRouter& keys_;
};
