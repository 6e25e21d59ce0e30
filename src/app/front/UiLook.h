#pragma once
// The front end's drawing kit over an ImGui draw list, shared by the UI painter, the
// advertisement cards and the pause panel: rectangles in the engine's screen pixels, texts
// laid out in a rect with the UI model's alignment, the procedural icons, and the looks of
// a control's states.
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/util/Color.h"

#include <string>
#include <string_view>

class Gui;
struct ImDrawList;

enum class ControlState { Normal, Hover, Pressed, Disabled };

class UiLook {
public:
    UiLook(Gui& gui, int screenHeight);

    // Engine rects (pixels, origin lower left).
    void Fill(const Rect& r, const Color& c, float roundingPixels = 0) const;
    void Frame(const Rect& r, const Color& c, float thicknessPixels, float roundingPixels = 0) const;
    // `text` (rich-text tags dropped when asked) in `r`, wrapped at its width; struck through
    // (a line over each line's letters, in their colour) when asked.
    void Label(const Rect& r, std::string_view text, float pixels, const Color& c, TextAnchor anchor,
               bool richText = true, bool strikethrough = false) const;
    // A sprite by id: the known icons are drawn as shapes, any other as a tinted plate with
    // the id's initials, so a screen made before its art still reads.
    void Sprite(const Rect& r, std::string_view id, const Color& c) const;
    // The largest size up to `pixels` at which `text` fits on one line `width` pixels wide.
    float FitPixels(std::string_view text, float pixels, float width) const;
    void Disc(const Vector2& centre, float radius, const Color& c) const;
    void Ring(const Vector2& centre, float radius, const Color& c, float thickness) const;
    // A filled triangle, or its outline when `outline` is above 0 (pixels thick).
    void Triangle(const Vector2& a, const Vector2& b, const Vector2& c, const Color& colour, float outline = 0) const;
    void PushClip(const Rect& r) const;
    void PopClip() const;

    static Color Tint(const Color& c, ControlState state);
    static std::string StripTags(std::string_view text);

    ImDrawList* list() const { return list_; }
    float pointsPerPixel() const { return ppp_; }
    // Engine pixels (origin lower left) to the draw list's points (origin top left).
    float X(float x) const { return x * ppp_; }
    float Y(float y) const { return (static_cast<float>(height_) - y) * ppp_; }

private:
    void Strike(float x, float top, float width, float size, const Color& c, unsigned int shadow) const;

    Gui& gui_;
    ImDrawList* list_;
    int height_;
    float ppp_;
};
