#pragma once
// Small makers for the screen's UI objects: a canvas, panels, texts, buttons with a caption,
// sliders, joysticks and icons, each placed by an anchor on its parent. The builders of the
// HUD read as a list of controls instead of a wall of RectTransform settings.
//
//   UiFactory ui(world);
//   Button* b = ui.MakeButton(hud, "NextNightButton", UiPlace::At({0.5f, 0.1f}, {0, 0}, {420, 140}), "NEXT NIGHT");
#include "platform/util/Color.h"
#include "platform/util/Vector3.h"

#include <string>

class Button;
class GameObject;
class Image;
class Joystick;
class Slider;
class Text;
class Transform;
class World;

// Where an element sits in its parent.
struct UiPlace {
    Vector2 anchor{0.5f, 0.5f};  // anchor and pivot, fraction of the parent's rectangle
    Vector2 position;            // offset of the pivot from the anchor, UI units
    Vector2 size{100, 100};      // UI units
    bool fill = false;           // stretch over the whole parent instead

    static UiPlace At(Vector2 anchor, Vector2 position, Vector2 size) { return {anchor, position, size, false}; }
    static UiPlace Fill() { return {{0.5f, 0.5f}, {}, {}, true}; }
};

class UiFactory {
public:
    // The HUD is laid out for a portrait phone and scales with the screen.
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    explicit UiFactory(World& world) : world_(world) {}

    // A screen-space canvas that receives pointer input.
    GameObject* MakeCanvas(const std::string& name, int sortingOrder);
    // An element without graphics, to group others.
    GameObject* Group(Transform* parent, const std::string& name, const UiPlace& place, bool active = true);
    // A tinted rectangle.
    GameObject* Panel(Transform* parent, const std::string& name, const UiPlace& place, Color color, bool active = true);
    Image* MakeImage(Transform* parent, const std::string& name, const UiPlace& place, const std::string& sprite,
                     Color color = Color::white(), bool active = true);
    Text* Label(Transform* parent, const std::string& name, const UiPlace& place, const std::string& text,
                int fontSize, Color color = Color::white());
    // A button with its caption as a child text named name + "Text".
    Button* MakeButton(Transform* parent, const std::string& name, const UiPlace& place, const std::string& caption,
                       Color color = Color(0.15f, 0.15f, 0.18f, 0.9f));
    Slider* MakeSlider(Transform* parent, const std::string& name, const UiPlace& place, Color fill);
    Joystick* MakeJoystick(Transform* parent, const std::string& name, const UiPlace& place);

private:
    GameObject* Element(Transform* parent, const std::string& name, const UiPlace& place);

    World& world_;
};
