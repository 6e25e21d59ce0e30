/*
 * Builds UI objects in the world given to the factory and returns the object or component a
 * builder goes on to configure. Apart from the canvas, each maker starts with Element, which
 * creates the object under its parent and turns a UiPlace into RectTransform settings, then adds
 * graphics and controls on top. Composite controls reuse the simple makers for their children, so
 * a caption, bar or handle ignores touches just as a plain label or image does.
 */
#include "scenes/UiFactory.h"

#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

GameObject* UiFactory::MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = world_.CreateGameObject(name);
    o->AddComponent<RectTransform>();
    Canvas* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    CanvasScaler* scaler = o->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
    // The screens are laid out for a portrait phone; on a landscape window (a desktop's full
    // screen) the whole layout is fitted in rather than squeezed into overlapping controls.
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    o->AddComponent<GraphicRaycaster>();
    return o;
}

GameObject* UiFactory::Element(Transform* parent, const std::string& name, const UiPlace& place) {
    GameObject* o = world_.CreateGameObject(name, parent);
    RectTransform* rt = o->AddComponent<RectTransform>();
    if (place.fill) {
        // Anchors on opposite corners with no size difference make the element follow its parent's
        // rectangle; place.anchor, position and size are ignored here.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = {0, 0};
        rt->SetAnchoredPosition({0, 0});
    } else {
        // One point serves as both anchors and the pivot: anchor {0.5, 0} with position {0, 242}
        // puts the element's bottom middle 242 units above the parent's bottom middle.
        rt->anchorMin = rt->anchorMax = rt->pivot = place.anchor;
        rt->sizeDelta = place.size;
        rt->SetAnchoredPosition(place.position);
    }
    return o;
}

GameObject* UiFactory::Group(Transform* parent, const std::string& name, const UiPlace& place, bool active) {
    GameObject* o = Element(parent, name, place);
    o->SetActive(active);
    return o;
}

GameObject* UiFactory::Panel(Transform* parent, const std::string& name, const UiPlace& place, Color color, bool active) {
    GameObject* o = Element(parent, name, place);
    o->AddComponent<Image>()->color = color;
    o->SetActive(active);
    return o;
}

Image* UiFactory::MakeImage(Transform* parent, const std::string& name, const UiPlace& place, const std::string& sprite,
                            Color color, bool active) {
    GameObject* o = Element(parent, name, place);
    Image* image = o->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    // Lets a touch through to the control beneath; a caller that wants the image to catch touches
    // has to switch this back on.
    image->raycastTarget = false;
    o->SetActive(active);
    return image;
}

Text* UiFactory::Label(Transform* parent, const std::string& name, const UiPlace& place, const std::string& text,
                       int fontSize, Color color) {
    GameObject* o = Element(parent, name, place);
    Text* label = o->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

Button* UiFactory::MakeButton(Transform* parent, const std::string& name, const UiPlace& place, const std::string& caption,
                              Color color) {
    GameObject* o = Element(parent, name, place);
    // Unlike the caption laid over it, the background keeps its default raycast setting, so a
    // press on the text reaches the button's own object.
    Image* background = o->AddComponent<Image>();
    background->color = color;
    Button* button = o->AddComponent<Button>();
    button->targetGraphic = background;
    // An empty caption makes no text child, so code that looks up name + "Text" must allow for its
    // absence.
    if (!caption.empty()) Label(o->transform(), name + "Text", UiPlace::Fill(), caption, 40);
    return button;
}

Slider* UiFactory::MakeSlider(Transform* parent, const std::string& name, const UiPlace& place, Color fill) {
    GameObject* o = Element(parent, name, place);
    o->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
    Slider* slider = o->AddComponent<Slider>();
    slider->interactable = false;  // a bar the game fills, not a control
    Image* bar = MakeImage(o->transform(), name + "Fill", UiPlace::Fill(), "", fill);
    bar->type = ImageType::Filled;
    slider->targetGraphic = bar;
    return slider;
}

Joystick* UiFactory::MakeJoystick(Transform* parent, const std::string& name, const UiPlace& place) {
    GameObject* o = Element(parent, name, place);
    Image* pad = o->AddComponent<Image>();
    pad->sprite = "joystick_background";
    pad->color = Color(1, 1, 1, 0.35f);
    Joystick* stick = o->AddComponent<Joystick>();
    stick->deadZone = 0.05f;
    // The handle is 40 percent of the pad, so a 300-unit pad gets a 120-unit handle. It is
    // computed from place.size, which UiPlace::Fill() leaves empty, so a joystick needs a place
    // made with At.
    MakeImage(o->transform(), name + "Handle", UiPlace::At({0.5f, 0.5f}, {0, 0}, {place.size.x * 0.4f, place.size.y * 0.4f}),
              "joystick_handle", Color(1, 1, 1, 0.7f));
    return stick;
}
