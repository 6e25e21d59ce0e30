/*
 * Turns the front end's rects, texts and sprite ids into shapes appended to an ImGui draw list, so
 * what is drawn later covers what came before. Callers work in engine pixels from the lower left;
 * X and Y flip and scale positions, while lengths are multiplied by ppp_ just before they reach
 * ImGui. Label strips tags, breaks the text with Lines, places each line by its anchor and hands
 * struck text to Strike. Sprite tries its own ids first, then UiIcons, and falls back to a plate
 * with initials. The object keeps the draw list, height and scale it was built with.
 */
#include "app/front/UiLook.h"

#include "app/front/Gui.h"
#include "app/front/UiIcons.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Channels are clamped first because Tint and callers may pass values outside 0 to 1, which would
// spill into the neighbouring byte when packed. 0.5 becomes 127.5 and rounds to 128.
ImU32 U32(const Color& c) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// The lines of `text` as the font breaks them at `width` points.
std::vector<std::string_view> Lines(ImFont* font, float size, std::string_view text, float width) {
    // The views point into `text`, so its buffer must outlive the result; empty text gives no
    // lines at all.
    std::vector<std::string_view> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* nl = std::find(p, end, '\n');
        const char* q = p;
        while (q < nl) {
            // ImGui wants a scale relative to the font's baked size here, not a size in points.
            // The width is held to at least 1 so a collapsed rect still yields a break position.
            const char* wrap = font->CalcWordWrapPositionA(size / font->FontSize, q, nl, std::max(1.0f, width));
            if (wrap == q) wrap = q + 1;  // a single letter wider than the box still shows
            out.emplace_back(q, static_cast<size_t>(wrap - q));
            // Spaces at a break are dropped, so a wrapped line starts with its first letter and
            // centres properly. Spaces that open a paragraph are kept.
            q = wrap;
            while (q < nl && *q == ' ') ++q;
        }
        // A blank line must still take its height: "a\n\nb" gives "a", an empty view and "b".
        if (p == nl) out.emplace_back();
        // Stepping past the newline ends the loop when it was the last character, so "a\n" is one
        // line, not two.
        p = nl < end ? nl + 1 : end;
    }
    return out;
}

}  // namespace

// Height and scale are fixed here and Y flips against that height, so after the screen changes
// size a new UiLook is needed.
UiLook::UiLook(Gui& gui, int screenHeight)
    : gui_(gui), list_(gui.drawList()), height_(screenHeight), ppp_(gui.pointsPerPixel()) {}

// The engine's yMax is the upper edge and becomes ImGui's smaller y. With height 1080 and ppp_
// 0.5, a rect from y 100 to 300 spans 390 to 490 points.
void UiLook::Fill(const Rect& r, const Color& c, float rounding) const {
    if (c.a <= 0) return;
    list_->AddRectFilled({X(r.xMin()), Y(r.yMax())}, {X(r.xMax()), Y(r.yMin())}, U32(c), rounding * ppp_);
}

// The stroke is centred on the rect's edge, so about half the thickness falls outside `r`.
void UiLook::Frame(const Rect& r, const Color& c, float thickness, float rounding) const {
    list_->AddRect({X(r.xMin()), Y(r.yMax())}, {X(r.xMax()), Y(r.yMin())}, U32(c), rounding * ppp_, 0,
                   thickness * ppp_);
}

void UiLook::Disc(const Vector2& centre, float radius, const Color& c) const {
    list_->AddCircleFilled({X(centre.x), Y(centre.y)}, radius * ppp_, U32(c), 40);
}

void UiLook::Triangle(const Vector2& a, const Vector2& b, const Vector2& c, const Color& colour, float outline) const {
    const ImVec2 pa{X(a.x), Y(a.y)}, pb{X(b.x), Y(b.y)}, pc{X(c.x), Y(c.y)};
    if (outline > 0) list_->AddTriangle(pa, pb, pc, U32(colour), outline * ppp_);
    else list_->AddTriangleFilled(pa, pb, pc, U32(colour));
}

void UiLook::Ring(const Vector2& centre, float radius, const Color& c, float thickness) const {
    list_->AddCircle({X(centre.x), Y(centre.y)}, radius * ppp_, U32(c), 48, thickness * ppp_);
}

// The last argument intersects with the clip already in force, so a scroll view inside another
// cannot draw outside the outer one. Each call needs one matching PopClip.
void UiLook::PushClip(const Rect& r) const {
    list_->PushClipRect({X(r.xMin()), Y(r.yMax())}, {X(r.xMax()), Y(r.yMin())}, true);
}

void UiLook::PopClip() const { list_->PopClipRect(); }

// Drops only tags whose name begins with one of the four known prefixes; any other '<' stays as a
// letter. "<color=red>Hi</color> <3" becomes "Hi <3".
std::string UiLook::StripTags(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            // Without a closing '>' the tag stays empty and matches no name, so the '<' is copied
            // and `i` is never set to npos below.
            const std::string_view tag = close == std::string_view::npos ? "" : text.substr(i + 1, close - i - 1);
            const std::string_view name = tag.substr(tag.starts_with('/') ? 1 : 0);
            if (name.starts_with("b") || name.starts_with("i") || name.starts_with("color") || name.starts_with("size")) {
                // Lands on the '>', and the loop's own increment steps past it.
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void UiLook::Label(const Rect& r, std::string_view raw, float pixels, const Color& c, TextAnchor anchor,
                   bool richText, bool strikethrough) const {
    if (raw.empty() || c.a <= 0 || pixels <= 0) return;
    // This copy must live until the last line is drawn, because `lines` holds views into it.
    const std::string text = richText ? StripTags(raw) : std::string(raw);
    ImFont* font = gui_.FontFor(pixels);
    const float size = pixels * ppp_;
    const float left = X(r.xMin()), top = Y(r.yMax()), width = r.width * ppp_, height = r.height * ppp_;
    const std::vector<std::string_view> lines = Lines(font, size, text, width);
    const float lineHeight = size * 1.05f;
    const float block = lineHeight * static_cast<float>(lines.size());
    // This needs TextAnchor to count row by row from the upper left, three to a row: value 4 gives
    // column 1 and row 1, the middle.
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    // Nothing is clipped here: a block taller than the rect runs over. At size 20, three lines
    // make 63 points; centred in a height of 40 they start 11.5 above the top.
    float y = top + (row == 0 ? 0 : row == 1 ? (height - block) * 0.5f : height - block);
    // Perceived brightness, with green weighing most: yellow scores 0.93 and gets a shadow, pure
    // red scores 0.21 and does not.
    const bool light = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > 0.5f;
    const ImU32 shadow = U32(Color(0, 0, 0, 0.5f * c.a));
    for (std::string_view line : lines) {
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size()).x;
        const float x = left + (column == 0 ? 0 : column == 1 ? (width - w) * 0.5f : width - w);
        // Light letters get a soft drop shadow, so they read over the bright day ground too.
        if (light) {
            // The offset grows with the letters but is never under one point: size 48 gives 2.4,
            // rounded to 2.
            const float d = std::max(1.0f, std::round(size * 0.05f));
            list_->AddText(font, size, {std::floor(x) + d, std::floor(y) + d}, shadow, line.data(), line.data() + line.size());
        }
        // Whole points keep the glyphs crisp; the shadow above uses the same floor, so its
        // distance stays constant along every line.
        list_->AddText(font, size, {std::floor(x), std::floor(y)}, U32(c), line.data(), line.data() + line.size());
        if (strikethrough) Strike(x, y, w, size, c, light ? shadow : 0);
        y += lineHeight;
    }
}

// A line through the letters at the height of their middle, a little wider than the word, with
// the letters' own shadow under it.
void UiLook::Strike(float x, float top, float width, float size, const Color& c, ImU32 shadow) const {
    // All measures follow the letter size. At size 24 with top 100 the line is 2 thick, lies at y
    // 113 and reaches 2.88 past each end of the word.
    const float thick = std::max(1.5f, std::round(size * 0.1f));
    const float y = std::floor(top + size * 0.55f);
    const float over = size * 0.12f;
    // A shadow of 0 means none; Label passes that for dark letters.
    if (shadow) list_->AddLine({x - over + thick * 0.5f, y + thick * 0.5f}, {x + width + over + thick * 0.5f, y + thick * 0.5f}, shadow, thick);
    list_->AddLine({x - over, y}, {x + width + over, y}, U32(c), thick);
}

float UiLook::FitPixels(std::string_view text, float pixels, float width) const {
    if (text.empty() || pixels <= 0) return pixels;
    ImFont* font = gui_.FontFor(pixels);
    // Measured as a single unwrapped run and divided by ppp_, to compare with `width` in engine
    // pixels. Rich-text tags are not stripped here, so they count towards the width.
    const float w = font->CalcTextSizeA(pixels * ppp_, FLT_MAX, 0, text.data(), text.data() + text.size()).x / ppp_;
    // Text width grows in proportion to size, so one measurement is enough: 200 wide at 40 pixels,
    // with 150 allowed, gives 30.
    return w <= width ? pixels : pixels * width / w;
}

Color UiLook::Tint(const Color& c, ControlState state) {
    switch (state) {
        // The added 0.06 lets even black react to the pointer, which scaling alone would not: 0
        // becomes 0.06 and 0.4 becomes 0.56.
        case ControlState::Hover: return {std::min(1.0f, c.r * 1.25f + 0.06f), std::min(1.0f, c.g * 1.25f + 0.06f),
                                          std::min(1.0f, c.b * 1.25f + 0.06f), c.a};
        case ControlState::Pressed: return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
        case ControlState::Disabled: {
            // The mean of the channels removes the hue, then is darkened: (1, 0.5, 0) becomes a
            // grey of 0.3.
            const float grey = (c.r + c.g + c.b) / 3 * 0.6f;
            return {grey, grey, grey, c.a * 0.6f};
        }
        case ControlState::Normal: break;
    }
    return c;
}

void UiLook::Sprite(const Rect& r, std::string_view id, const Color& c) const {
    const Vector2 mid = r.center();
    const float rad = std::min(r.width, r.height) * 0.5f;
    auto dim = [&](float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); };
    if (id == "joystick_background") {
        Disc(mid, rad, Color(c.r * 0.2f, c.g * 0.2f, c.b * 0.25f, c.a * 0.5f));
        // The stroke is centred on its radius, so 3 pixels in with a thickness of 6 puts its outer
        // edge exactly on the disc's.
        Ring(mid, rad - 3, c, 6);
        return;
    }
    if (id == "joystick_handle") {
        Disc(mid, rad, c);
        Ring(mid, rad, Color(0, 0, 0, c.a * 0.35f), 3);
        return;
    }
    if (id == "damage_vignette") {
        // Red at the edges, clear in the middle.
        const ImU32 edge = U32(c), clear = U32(Color(c.r, c.g, c.b, 0));
        const float bw = r.width * 0.22f, bh = r.height * 0.22f;
        // ImGui takes the corner colours clockwise from the upper left, so a band fades inwards
        // only if `edge` sits on its two outer corners. The four bands overlap in the screen's
        // corners, which therefore look stronger.
        auto grad = [&](float x0, float y0, float x1, float y1, ImU32 a, ImU32 b, ImU32 cc, ImU32 d) {
            list_->AddRectFilledMultiColor({X(x0), Y(y1)}, {X(x1), Y(y0)}, a, b, cc, d);
        };
        grad(r.xMin(), r.yMax() - bh, r.xMax(), r.yMax(), edge, edge, clear, clear);
        grad(r.xMin(), r.yMin(), r.xMax(), r.yMin() + bh, clear, clear, edge, edge);
        grad(r.xMin(), r.yMin(), r.xMin() + bw, r.yMax(), edge, clear, clear, edge);
        grad(r.xMax() - bw, r.yMin(), r.xMax(), r.yMax(), clear, edge, edge, clear);
        return;
    }
    if (id.starts_with("icon_sound")) {
        const float s = rad * 0.45f;
        ImVec2 body[6] = {{X(mid.x - s * 1.2f), Y(mid.y + s * 0.45f)}, {X(mid.x - s * 0.4f), Y(mid.y + s * 0.45f)},
                          {X(mid.x + s * 0.4f), Y(mid.y + s * 1.2f)}, {X(mid.x + s * 0.4f), Y(mid.y - s * 1.2f)},
                          {X(mid.x - s * 0.4f), Y(mid.y - s * 0.45f)}, {X(mid.x - s * 1.2f), Y(mid.y - s * 0.45f)}};
        list_->AddConvexPolyFilled(body, 6, U32(c));
        // An id ending in "_on" gets two arcs, at 1.0 and 1.45 times `s`; any other ending gets
        // the red cross.
        if (id.ends_with("_on")) {
            for (int k = 1; k <= 2; ++k) {
                list_->PathArcTo({X(mid.x + s * 0.5f), Y(mid.y)}, s * (0.55f + 0.45f * k) * ppp_, -0.8f, 0.8f, 12);
                list_->PathStroke(U32(c), 0, s * 0.18f * ppp_);
            }
        } else {
            const float x0 = mid.x + s * 0.8f, d = s * 0.5f;
            list_->AddLine({X(x0), Y(mid.y + d)}, {X(x0 + 2 * d), Y(mid.y - d)}, U32(Color(0.9f, 0.2f, 0.15f, c.a)), s * 0.2f * ppp_);
            list_->AddLine({X(x0), Y(mid.y - d)}, {X(x0 + 2 * d), Y(mid.y + d)}, U32(Color(0.9f, 0.2f, 0.15f, c.a)), s * 0.2f * ppp_);
        }
        return;
    }
    if (id.starts_with("icon_autoshoot")) {
        const bool on = id.ends_with("_on");
        const Color ring = on ? Color(0.3f, 0.9f, 0.4f, c.a) : Color(0.6f, 0.6f, 0.6f, c.a);
        Ring(mid, rad * 0.7f, ring, rad * 0.1f);
        list_->AddLine({X(mid.x - rad * 0.9f), Y(mid.y)}, {X(mid.x + rad * 0.9f), Y(mid.y)}, U32(ring), rad * 0.08f * ppp_);
        list_->AddLine({X(mid.x), Y(mid.y - rad * 0.9f)}, {X(mid.x), Y(mid.y + rad * 0.9f)}, U32(ring), rad * 0.08f * ppp_);
        Disc(mid, rad * 0.15f, on ? Color(0.95f, 0.25f, 0.2f, c.a) : ring);
        return;
    }
    if (id == "icon_ammo") {
        // Three cartridges standing, no plate: a readout, not a button.
        const float w = r.width * 0.16f, h = r.height * 0.62f;
        // A step of 1.5 widths leaves half a width between cartridges. The tip starts at 62% of
        // the height while the case reaches 68%, so the overlap hides the tip's rounded lower end.
        // Only the alpha of `c` is used.
        for (int k = -1; k <= 1; ++k) {
            const float x = mid.x + static_cast<float>(k) * w * 1.5f - w * 0.5f, y = mid.y - h * 0.5f;
            Fill({x, y, w, h * 0.68f}, Color(0.85f, 0.62f, 0.2f, c.a * 0.9f), w * 0.15f);
            Fill({x, y + h * 0.62f, w, h * 0.38f}, Color(0.75f, 0.75f, 0.78f, c.a * 0.9f), w * 0.5f);
        }
        return;
    }
    if (id == "icon_speed" || id == "icon_shield" || id == "icon_infinite_ammo" ||
        id == "reload_spin") {
        const Color plate = id == "icon_speed"    ? Color(0.2f, 0.6f, 1.0f, c.a * 0.85f)
                            : id == "icon_shield" ? Color(0.95f, 0.75f, 0.2f, c.a * 0.85f)
                                                  : Color(0.25f, 0.25f, 0.3f, c.a * 0.85f);
        if (id != "reload_spin") Fill(r, plate, rad * 0.35f);
        const char* glyph = id == "icon_speed" ? ">>" : id == "icon_shield" ? "+" :
                            id == "icon_infinite_ammo" ? "oo" : "";
        if (id == "reload_spin") {
            // The arc spans 5.3 of the circle's 6.28 radians, leaving a gap that makes it read as
            // a spinner; no time enters here, so it is drawn at a fixed angle.
            list_->PathArcTo({X(mid.x), Y(mid.y)}, rad * 0.7f * ppp_, 0.3f, 5.6f, 24);
            list_->PathStroke(U32(c), 0, rad * 0.18f * ppp_);
            return;
        }
        Label(r, glyph, rad * 1.0f, c, TextAnchor::MiddleCenter, false);
        return;
    }
    if (id == "icon_hand") {
        // A fist with the index finger up; the fingertip is the top of the finger, a fifth of
        // the way across, where the tutorial puts the hand's pivot.
        const Color outline(0.12f, 0.08f, 0.03f, c.a);
        const float w = r.width, h = r.height;
        // Converts fractions measured downwards into an engine rect measured upwards. In a 100 by
        // 100 rect the finger is 26 wide and 62 high, touching the top edge.
        auto part = [&](float x0, float top, float x1, float bottom) {  // fractions, from the top down
            return Rect{r.xMin() + x0 * w, r.yMax() - bottom * h, (x1 - x0) * w, (bottom - top) * h};
        };
        const Rect finger = part(0.08f, 0.0f, 0.34f, 0.62f), fist = part(0.06f, 0.40f, 0.94f, 1.0f);
        const float edge = std::max(1.5f, w * 0.04f);
        // Both outlines go down before either fill; otherwise the fist's dark border would cut
        // across the finger where they overlap.
        for (const Rect& p : {finger, fist})
            Fill({p.x - edge, p.y - edge, p.width + 2 * edge, p.height + 2 * edge}, outline, w * 0.16f);
        Fill(finger, c, w * 0.13f);
        Fill(fist, c, w * 0.16f);
        return;
    }
    // Has to stay ahead of the fallback, which accepts every id that reaches it.
    if (UiIcons::Draw(*this, r, id, c)) return;
    // Any other sprite: a plate with the initials of its id.
    Fill(r, dim(0.45f), rad * 0.25f);
    std::string initials;
    bool take = true;
    // Takes the first character after each separator, two at most: "big_red_box" gives "BR". The
    // cast to unsigned char matters because toupper is undefined for negative values.
    for (char ch : id) {
        if (ch == '_' || ch == ' ' || ch == '-') take = true;
        else if (take && initials.size() < 2) initials += static_cast<char>(std::toupper(static_cast<unsigned char>(ch))), take = false;
    }
    Label(r, initials, rad * 0.9f, Color(1, 1, 1, c.a), TextAnchor::MiddleCenter, false);
}
