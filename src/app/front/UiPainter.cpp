/*
 * Walks the world's overlay canvases and paints their elements through a UiLook, reading control
 * states from the pointer and keyboard routers. Paint picks and sorts the root canvases, then
 * Walk::Element recurses through each tree, parents before children. Within an element, images and
 * texts come first, then the extras of its controls, the selection frame and the bindings table,
 * and last its children, inside a clip if it scrolls. The walk only reads the model, so states and
 * values are taken afresh on each call.
 */
#include "app/front/UiPainter.h"

#include "app/front/BindingsSheet.h"
#include "app/front/KeyBindings.h"
#include "common/SceneNames.h"
#include "app/front/KeyNames.h"
#include "app/front/KeyboardRouter.h"
#include "app/front/PointerRouter.h"
#include "app/front/UiLook.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/util/Mathf.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The element's rectangle on screen (pixels, origin lower left), from its world corners.
Rect ScreenRect(const RectTransform& rt) {
    // Corners 0 and 2 are opposite each other; min and max keep the size positive when a negative
    // scale mirrors the element.
    Vector3 c[4];
    rt.GetWorldCorners(c);
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Screen pixels per UI unit of the element (the canvas scale times any scaling of its own).
float PixelsPerUnit(const RectTransform& rt) {
    const Vector3 s = rt.transform()->lossyScale();
    // The sign is dropped for mirrored elements, and the floor keeps a scale animated down to zero
    // from giving zero text sizes and paddings.
    return std::max(0.01f, std::abs(s.y));
}

// Holds the references one Paint call needs, so the recursion passes only the object. It must not
// outlive that call.
struct Walk {
    const World& world;
    const UiLook& look;
    const PointerRouter& pointers;
    const KeyboardRouter& keys;
    double now;

    ControlState StateOf(const Selectable& s) const {
        // The order ranks the states: a disabled control never looks pressed or hovered, and a
        // pressed one stays pressed while the pointer is also over it.
        if (!s.IsInteractable()) return ControlState::Disabled;
        if (pointers.IsPressed(&s)) return ControlState::Pressed;
        if (pointers.hovered() == &s) return ControlState::Hover;
        return ControlState::Normal;
    }

    // The control whose look this image shows, if any.
    static const Selectable* OwnerOf(const Image& image) {
        // A control on the image's own object wins. Failing that, only the direct parent is asked,
        // and only if it names this image as its target graphic; deeper nesting finds no owner.
        for (const Selectable* s : image.gameObject()->GetComponents<Selectable>())
            if (s->image() == &image) return s;
        const Transform* parent = image.transform()->parent();
        if (!parent) return nullptr;
        for (const Selectable* s : parent->gameObject()->GetComponents<Selectable>())
            if (s->targetGraphic.get() == &image) return s;
        return nullptr;
    }

    // A clip on a UI element that does not play by itself is a flash (the red of a hit): the
    // image shows only while the clip plays, fading out over it.
    static float FlashAlpha(const GameObject& o) {
        const Animation* clip = o.GetComponent<Animation>();
        if (!clip || clip->playAutomatically || clip->clips.empty()) return 1;
        // The fade is linear: a quarter of the way through the clip the image has 0.75 of its
        // alpha, and once the clip stops it is gone.
        return clip->isPlaying() ? 1.0f - clip->normalizedTime() : 0.0f;
    }

    // Corners rounded by an eighth of the shorter side, at most kMaxRounding UI units, so a big
    // panel keeps a card's corners; a cover that spans the screen is square.
    static constexpr float kMaxRounding = 28;
    static float Rounding(const Rect& r, float ppu) {
        // One pixel of slack absorbs rounding in the canvas scale, so a full cover does not leave
        // its corners open.
        if (r.width >= static_cast<float>(Screen::width()) - 1 && r.height >= static_cast<float>(Screen::height()) - 1)
            return 0;
        // At one pixel per unit a 100 by 60 button gets 7.2, while a 600 by 400 panel would get 48
        // and is held to 28.
        return std::min(std::min(r.height, r.width) * 0.12f, kMaxRounding * ppu);
    }

    void PaintImage(const Image& image, Rect r, float ppu) const {
        const Selectable* owner = OwnerOf(image);
        Color c = image.color;
        c.a *= FlashAlpha(*image.gameObject());
        if (c.a <= 0) return;
        // A slider's image keeps its own colour, since PaintSliderKnob shows the slider's state
        // instead.
        if (owner && !dynamic_cast<const Slider*>(owner)) c = UiLook::Tint(c, StateOf(*owner));
        float fill = image.type == ImageType::Filled ? Mathf::Clamp01(image.fillAmount) : 1.0f;
        // An image owned by a slider is cut to the slider's value, multiplied with any fill of its
        // own.
        if (const auto* slider = dynamic_cast<const Slider*>(owner)) fill *= Mathf::Clamp01(slider->normalizedValue());
        if (fill <= 0) return;
        // `r` is a copy, so only this image shrinks, from its right side: 200 wide at 0.3 leaves
        // 60. The rounding is worked out afterwards, so a nearly empty bar gets corners that suit
        // its width.
        r.width *= fill;
        const bool button = owner && dynamic_cast<const Button*>(owner);
        const float rounding = button || image.sprite.empty() ? Rounding(r, ppu) : 0;
        if (image.sprite.empty()) {
            look.Fill(r, c, rounding);
            if (button) look.Frame(r, Color(1, 1, 1, 0.18f * c.a), 2, rounding);
        } else {
            look.Sprite(r, image.sprite, c);
        }
    }

    void PaintText(const Text& text, const Rect& r, float ppu) const {
        // The size is clamped in UI units before scaling, so 24 at 1.5 pixels per unit is drawn at
        // 36 pixels.
        look.Label(r, text.text, static_cast<float>(std::clamp(text.fontSize, 1, 300)) * ppu, text.color,
                   text.alignment, text.richText, text.strikethrough);
    }

    void PaintKeyCap(const Button& b, const Rect& r, float ppu) const {
        // A greyed button that says why still shows its key: the key makes it say.
        if (!b.IsInteractable() && !KeyBindings::AnswersWhenGreyed(b)) return;
        // The binding is looked up by the object's name, so renaming a button in a scene can lose
        // its cap. The cap shows the pad's button when a gamepad was used last; an empty one draws
        // nothing.
        const KeyCode key = KeyBindings::KeyFor(b.gameObject()->name);
        const std::string cap = keys.gamepadLast ? KeyNames::PadCap(KeyBindings::PadFor(b.gameObject()->name))
                                                 : KeyNames::Name(key);
        if (cap.empty()) return;
        const float h = std::clamp(28 * ppu, 14.0f, 40.0f);
        // Width follows the length of the name: one letter gets the minimum of 1.2 heights, five
        // letters get 2.8.
        const float w = h * std::max(1.2f, 0.5f * static_cast<float>(cap.size()) + 0.3f);
        const Rect at{r.xMin() + 4, r.yMax() - h - 4, w, h};
        look.Fill(at, Color(0, 0, 0, 0.55f), h * 0.2f);
        look.Label(at, cap, h * 0.7f, Color(1, 1, 1, 0.85f), TextAnchor::MiddleCenter, false);
    }

    void PaintToggle(const Toggle& t, const Rect& r) const {
        // The lamp sits inside the upper right corner. On a 100 by 100 toggle its centre is 19.8
        // pixels in from both edges and its radius 12.1.
        const float s = std::min(r.width, r.height) * 0.22f;
        const Vector2 at{r.xMax() - s * 0.9f, r.yMax() - s * 0.9f};
        look.Disc(at, s * 0.55f, t.isOn() ? Color(0.3f, 0.85f, 0.35f, 0.95f) : Color(0.4f, 0.4f, 0.4f, 0.8f));
    }

    void PaintSliderKnob(const Slider& s, const Rect& r) const {
        if (!s.IsInteractable()) return;
        // The knob's centre travels the full width, so at either end half of it hangs outside the
        // rect. Its radius of 0.75 heights also overhangs above and below: 5 pixels each for a
        // height of 20.
        const float x = r.xMin() + r.width * Mathf::Clamp01(s.normalizedValue());
        look.Disc({x, r.center().y}, r.height * 0.75f, UiLook::Tint(Color(0.95f, 0.95f, 0.95f, 1), StateOf(s)));
    }

    void PaintField(const InputField& f, const Rect& r, float ppu) const {
        const bool typing = pointers.focusedField() == &f;
        // A field without a text of its own shows its text itself.
        const bool ownText = !f.gameObject()->GetComponentInChildren<Text>();
        if (ownText) {
            const Rect inner{r.x + 12 * ppu, r.y, r.width - 24 * ppu, r.height};
            // The caret shows in the first half of every second and needs no state of its own,
            // since it comes from the clock passed to Paint.
            const bool blink = typing && std::fmod(now, 1.0) < 0.5;
            look.Label(inner, f.text + (blink ? "|" : ""), r.height * 0.5f, Color(0.1f, 0.1f, 0.1f, 1),
                       TextAnchor::MiddleLeft, false);
        }
        if (typing) look.Frame(r, Color(0.3f, 0.7f, 1.0f, 1), 3, 4);
    }

    void Element(const GameObject& o) const {
        // Returning here skips the whole subtree. An object without a RectTransform is different:
        // it paints nothing itself, but its children are still visited.
        if (!o.activeInHierarchy()) return;
        const RectTransform* rt = o.GetComponent<RectTransform>();
        const Joystick* stick = nullptr;
        bool clipped = false;
        if (rt) {
            const Rect r = ScreenRect(*rt);
            const float ppu = PixelsPerUnit(*rt);
            // Component order decides which lies on top when one object carries both an image and
            // a text.
            for (const Component* c : o.GetComponents<Component>()) {
                if (!c->isActiveAndEnabled()) continue;
                if (const auto* image = dynamic_cast<const Image*>(c)) PaintImage(*image, r, ppu);
                else if (const auto* text = dynamic_cast<const Text*>(c)) PaintText(*text, r, ppu);
            }
            // These follow the loop so that caps, lamps, knobs and carets lie over the element's
            // own image.
            if (const auto* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled()) PaintKeyCap(*b, r, ppu);
            if (const auto* t = o.GetComponent<Toggle>(); t && t->isActiveAndEnabled()) PaintToggle(*t, r);
            if (const auto* s = o.GetComponent<Slider>(); s && s->isActiveAndEnabled()) PaintSliderKnob(*s, r);
            if (const auto* f = o.GetComponent<InputField>(); f && f->isActiveAndEnabled()) PaintField(*f, r, ppu);
            if (const Selectable* sel = keys.selected(); sel && sel->gameObject() == &o)
                look.Frame(r, Color(1, 0.85f, 0.2f, 1), 4, Rounding(r, ppu));
            // The settings screen leaves a place for the controls as the window has them bound.
            if (o.name == SceneNames::BindingsTable) BindingsSheet::Paint(look, r, 40 * ppu);
            // The clip starts only now, so the view's own background and frame are drawn whole and
            // just the children are cut. Without a viewport the view's own rect serves.
            if (const auto* view = o.GetComponent<ScrollRect>(); view && view->isActiveAndEnabled()) {
                const RectTransform* port = view->viewport ? view->viewport.get() : rt;
                look.PushClip(ScreenRect(*port));
                clipped = true;
            }
            stick = o.GetComponent<Joystick>();
            if (stick && !stick->isActiveAndEnabled()) stick = nullptr;
        }
        // Children are painted in sibling order, so a later sibling covers an earlier one.
        const auto& children = o.transform()->children();
        for (size_t i = 0; i < children.size(); ++i) {
            const GameObject& child = *children[i]->gameObject();
            // A joystick's first child is its knob, drawn where the stick is pushed.
            if (stick && i == 0 && rt) {
                Knob(*stick, *rt, child);
                continue;
            }
            Element(child);
        }
        // Must balance the push above; an early return added between the two would leave the clip
        // on for everything painted afterwards.
        if (clipped) look.PopClip();
    }

    void Knob(const Joystick& stick, const RectTransform& pad, const GameObject& knob) const {
        if (!knob.activeInHierarchy()) return;
        const RectTransform* krt = knob.GetComponent<RectTransform>();
        const Image* image = knob.GetComponent<Image>();
        // A first child without a visible image is painted as an ordinary element, so its own
        // children still appear. With an image, only the knob itself is drawn.
        if (!krt || !image || !image->enabled()) return Element(knob);
        const Rect padRect = ScreenRect(pad);
        Rect r = ScreenRect(*krt);
        const Vector2 d = stick.Direction();
        // The push is added to the rect the knob already has. On a pad 200 wide and high with
        // handleRange 1, a direction of (0.6, 0.8) moves it 60 right and 80 up.
        r.x += d.x * padRect.width * 0.5f * stick.handleRange;
        r.y += d.y * padRect.height * 0.5f * stick.handleRange;
        look.Sprite(r, image->sprite.empty() ? "joystick_handle" : image->sprite, image->color);
    }
};

}  // namespace

void UiPainter::Paint(const World& world, const UiLook& look, double realSeconds) const {
    std::vector<Canvas*> canvases;
    // Nested canvases are left out because Element reaches them as children of their root; listing
    // them too would paint them twice.
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas() && c->renderMode == RenderMode::ScreenSpaceOverlay)
            canvases.push_back(c);
    // A stable sort keeps canvases with equal orders in the sequence the world lists them, so they
    // do not swap places between frames.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const Walk walk{world, look, pointers_, keys_, realSeconds};
    for (const Canvas* c : canvases) walk.Element(*c->gameObject());
}
