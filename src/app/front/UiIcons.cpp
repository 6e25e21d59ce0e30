/*
 * Draws the UI's icons as vector shapes, chosen by sprite id, into the draw list of a UiLook. Draw
 * matches the id and hands the work to one function per picture. Most of these place their shapes
 * through a Pad, which maps fractions of a square to the sprite's rect, so one set of numbers
 * serves any size. Shapes are painted in call order, later ones over earlier ones, so the order of
 * calls within a picture matters. The sprite's colour acts as a tint or as the main colour, and
 * its alpha fades the whole picture.
 */
#include "app/front/UiIcons.h"

#include "app/front/UiLook.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

namespace {

// Channels are clamped before they are scaled, so a tint above 1 cannot spill into the
// neighbouring channel's bits; 0.5 becomes 128.
ImU32 U32(const Color& c) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// Alpha is multiplied as well, so an opaque base colour takes on the tint's fade.
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A square canvas centred in the sprite's rect, addressed in fractions from its top left.
struct Pad {
    // Held by reference: the UiLook must outlive the Pad.
    const UiLook& look;
    float x0, top, side;

    // The shorter side sets the square: a rect of 100 by 40 gives a side of 40, with 30 left free
    // at the left and right.
    Pad(const UiLook& l, const Rect& r) : look(l), side(std::min(r.width, r.height)) {
        x0 = r.center().x - side * 0.5f;
        top = r.center().y + side * 0.5f;
    }
    // v grows downwards while the rect's y grows upwards, hence the subtraction.
    ImVec2 P(float u, float v) const { return {look.X(x0 + u * side), look.Y(top - v * side)}; }
    // v1 is the lower edge on screen, so it gives the rect's y. Callers pass u0 < u1 and v0 < v1
    // to get a positive size.
    Rect Box(float u0, float v0, float u1, float v1) const {
        return {x0 + u0 * side, top - v1 * side, (u1 - u0) * side, (v1 - v0) * side};
    }
    // Lengths handed straight to ImGui's draw list, such as line widths and arc radii, are
    // converted to points here; those given to UiLook's own calls are only scaled by side.
    float Px(float fraction) const { return fraction * side * look.pointsPerPixel(); }

    void Fill(float u0, float v0, float u1, float v1, const Color& c, float round = 0) const {
        look.Fill(Box(u0, v0, u1, v1), c, round * side);
    }
    void Line(float u0, float v0, float u1, float v1, const Color& c, float thickness) const {
        look.list()->AddLine(P(u0, v0), P(u1, v1), U32(c), Px(thickness));
    }
    void Poly(std::initializer_list<ImVec2> points, const Color& c) const {
        look.list()->AddConvexPolyFilled(points.begin(), static_cast<int>(points.size()), U32(c));
    }
};

void Lock(const Pad& p, const Color& c) {
    // The keyhole takes only the tint's alpha, so it stays dark under any tint.
    const Color metal = Times(Color(0.95f, 0.78f, 0.25f, 1), c), dark(0.1f, 0.08f, 0.05f, c.a);
    // With ImGui's y pointing down, the angles from pi to 2 pi trace the upper half of the circle.
    // A radius of 0.2 round u = 0.5 ends at 0.3 and 0.7, where the two straight legs begin.
    p.look.list()->PathArcTo(p.P(0.5f, 0.42f), p.Px(0.2f), std::numbers::pi_v<float>, 2 * std::numbers::pi_v<float>, 16);
    p.look.list()->PathStroke(U32(metal), 0, p.Px(0.09f));
    p.Line(0.3f, 0.42f, 0.3f, 0.5f, metal, 0.09f);
    p.Line(0.7f, 0.42f, 0.7f, 0.5f, metal, 0.09f);
    // Painted after the shackle, so the body covers the lower ends of its legs, from 0.48 to 0.5.
    p.Fill(0.2f, 0.48f, 0.8f, 0.9f, metal, 0.08f);
    p.look.Disc({p.x0 + 0.5f * p.side, p.top - 0.64f * p.side}, 0.06f * p.side, dark);
    p.Fill(0.47f, 0.64f, 0.53f, 0.78f, dark);
}

void Tick(const Pad& p, const Color& c) {
    p.Line(0.18f, 0.55f, 0.42f, 0.78f, c, 0.14f);
    // Starts at 0.4, a little before the first stroke's end at 0.42, so the thick strokes overlap
    // at the corner without a notch.
    p.Line(0.4f, 0.78f, 0.84f, 0.24f, c, 0.14f);
}

// A four-pointed sparkle.
void Star(const Pad& p, const Color& c) {
    // The whole outline is concave and ImGui's fill here takes convex shapes, so the sparkle is
    // made of four convex kites that meet at the centre.
    p.Poly({p.P(0.5f, 0.0f), p.P(0.6f, 0.4f), p.P(0.5f, 0.5f), p.P(0.4f, 0.4f)}, c);
    p.Poly({p.P(1.0f, 0.5f), p.P(0.6f, 0.6f), p.P(0.5f, 0.5f), p.P(0.6f, 0.4f)}, c);
    p.Poly({p.P(0.5f, 1.0f), p.P(0.4f, 0.6f), p.P(0.5f, 0.5f), p.P(0.6f, 0.6f)}, c);
    p.Poly({p.P(0.0f, 0.5f), p.P(0.4f, 0.4f), p.P(0.5f, 0.5f), p.P(0.4f, 0.6f)}, c);
}

// The gloss that sweeps over a highlighted button: light at the top, clear at the middle.
void Shine(const UiLook& look, const Rect& r, const Color& c) {
    // The clear end keeps the same red, green and blue, so only the opacity changes down the
    // gradient, not the hue.
    const ImU32 lit = U32(Color(c.r, c.g, c.b, c.a * 0.45f)), clear = U32(Color(c.r, c.g, c.b, 0));
    const float round = std::min(r.width, r.height) * 0.12f;
    // The gradient rectangle has square corners; drawing it in by half the rounding at each side
    // keeps it off the button's rounded ones. The colours go clockwise from the top left.
    look.list()->AddRectFilledMultiColor({look.X(r.xMin() + round * 0.5f), look.Y(r.yMax())},
                                         {look.X(r.xMax() - round * 0.5f), look.Y(r.center().y)}, lit, lit, clear, clear);
}

// A zombie as the field shows it: arms held out, dark clothes, its skin the sprite's colour.
void Zombie(const Pad& p, const Color& skin) {
    // Clothes are derived from the skin, so a sprite tinted for another kind of zombie changes as
    // a whole. Blue is darkened a little less than red and green.
    const Color cloth(skin.r * 0.45f, skin.g * 0.45f, skin.b * 0.5f, skin.a);
    // The sprite's rect is tall and narrow; the figure fills its height, centred.
    p.Fill(0.39f, 0.50f, 0.48f, 1.0f, cloth, 0.03f);   // legs
    p.Fill(0.52f, 0.50f, 0.61f, 1.0f, cloth, 0.03f);
    p.Fill(0.37f, 0.20f, 0.63f, 0.56f, cloth, 0.04f);  // body
    p.Fill(0.40f, 0.24f, 0.80f, 0.31f, skin, 0.03f);   // arms reaching forward
    p.Fill(0.41f, 0.02f, 0.59f, 0.19f, skin, 0.06f);   // head
}

// An unlisted kind falls through to wood, so a new barricade still gets a picture.
Color BarricadeColour(std::string_view kind) {
    if (kind == "armored") return {0.62f, 0.66f, 0.7f, 1};
    if (kind == "bombed") return {0.35f, 0.33f, 0.3f, 1};
    if (kind == "electric") return {0.25f, 0.55f, 0.95f, 1};
    return {0.72f, 0.48f, 0.25f, 1};  // wooden
}

// A fence of three planks on two rails, with the mark of its kind.
void Barricade(const Pad& p, std::string_view kind, const Color& c) {
    const Color wood = Times(BarricadeColour(kind), c), edge = Times(Color(0.15f, 0.1f, 0.06f, 1), c);
    for (float u : {0.14f, 0.41f, 0.68f}) {
        // The dark plank reaches 0.02 past the wood on each side, which leaves an outline: the
        // first runs from 0.12 to 0.34 round wood from 0.14 to 0.32.
        p.Fill(u - 0.02f, 0.16f, u + 0.2f, 0.88f, edge, 0.04f);
        p.Fill(u, 0.18f, u + 0.18f, 0.86f, wood, 0.03f);
    }
    p.Fill(0.08f, 0.34f, 0.92f, 0.44f, edge);
    p.Fill(0.08f, 0.64f, 0.92f, 0.74f, edge);
    // The marks come last so that they lie over the planks and rails.
    if (kind == "bombed") p.look.Disc({p.x0 + 0.5f * p.side, p.top - 0.54f * p.side}, 0.13f * p.side, Times(Color(0.9f, 0.2f, 0.1f, 1), c));
    if (kind == "electric")
        p.Poly({p.P(0.56f, 0.1f), p.P(0.36f, 0.56f), p.P(0.5f, 0.56f), p.P(0.44f, 0.92f), p.P(0.66f, 0.42f),
                p.P(0.52f, 0.42f)},
               Times(Color(1, 0.9f, 0.2f, 1), c));
}

// A turret: a tripod base, a round head and its barrel, longer and thicker by kind.
void Turret(const Pad& p, std::string_view kind, const Color& c) {
    const Color steel = Times(Color(0.7f, 0.72f, 0.75f, 1), c), dark = Times(Color(0.22f, 0.23f, 0.26f, 1), c);
    // These values hold for a kind not listed below, and the rifle keeps this thickness.
    float length = 0.36f, thickness = 0.08f;
    if (kind == "smg") length = 0.3f, thickness = 0.07f;
    if (kind == "shotgun") length = 0.28f, thickness = 0.13f;
    if (kind == "rifle") length = 0.42f;
    if (kind == "lmg") length = 0.4f, thickness = 0.11f;
    if (kind == "sniper") length = 0.46f, thickness = 0.06f;
    p.Line(0.5f, 0.62f, 0.25f, 0.92f, dark, 0.07f);
    p.Line(0.5f, 0.62f, 0.75f, 0.92f, dark, 0.07f);
    p.Line(0.5f, 0.62f, 0.5f, 0.92f, dark, 0.07f);
    // The barrel is centred on v = 0.45 whatever its thickness: the shotgun's 0.13 spans 0.385 to
    // 0.515.
    p.Fill(0.5f, 0.45f - thickness * 0.5f, 0.5f + length, 0.45f + thickness * 0.5f, dark, 0.02f);
    // The head reaches u = 0.62 and is painted over the barrel, which starts at 0.5, so the joint
    // is hidden.
    p.look.Disc({p.x0 + 0.42f * p.side, p.top - 0.47f * p.side}, 0.2f * p.side, steel);
    p.look.Disc({p.x0 + 0.42f * p.side, p.top - 0.47f * p.side}, 0.07f * p.side, dark);
}

// A gun from the side, muzzle to the right: longer, with a bigger magazine, up the price list.
void Weapon(const Pad& p, std::string_view kind, const Color& c) {
    const Color metal = Times(Color(0.62f, 0.64f, 0.68f, 1), c), dark = Times(Color(0.2f, 0.21f, 0.24f, 1), c);
    const Color wood = Times(Color(0.55f, 0.36f, 0.18f, 1), c);
    // The defaults for an unlisted kind: a stock and a plain magazine. A magazine of 0 means that
    // none is drawn.
    float length = 0.5f, magazine = 0.22f;
    bool stock = true, drum = false, barrels = false;
    if (kind == "pistol") length = 0.34f, magazine = 0.2f, stock = false;
    if (kind == "smg") length = 0.5f, magazine = 0.3f;
    if (kind == "shotgun") length = 0.72f, magazine = 0, barrels = true;
    if (kind == "rifle") length = 0.78f, magazine = 0.24f;
    if (kind == "lmg") length = 0.78f, magazine = 0.2f, drum = true;
    if (kind == "minigun") length = 0.8f, magazine = 0, barrels = true, drum = true;
    // Lengths are stretched by a fifth and capped: the pistol's 0.34 becomes 0.408, while the
    // minigun's 0.96 is held at 0.94.
    length = std::min(0.94f, length * 1.2f);
    // The gun sits 0.04 right of centre, as the stock juts out to the left of x0. The pistol runs
    // from 0.336 to 0.744.
    const float x0 = 0.5f - length * 0.5f + 0.04f, x1 = 0.5f + length * 0.5f + 0.04f;
    p.Fill(x0, 0.3f, x1, 0.48f, metal, 0.02f);                        // the body and barrel
    if (barrels) p.Fill(x0 + length * 0.3f, 0.48f, x1, 0.56f, dark);  // a second barrel or the bundle
    p.Fill(x0 + 0.04f, 0.48f, x0 + 0.16f, 0.78f, dark, 0.03f);        // the grip
    // The drop is scaled by 1.3: the smg's 0.3 hangs 0.39 below the body, down to v = 0.87.
    if (magazine > 0) p.Fill(x0 + length * 0.42f, 0.48f, x0 + length * 0.42f + 0.11f, 0.48f + magazine * 1.3f, dark, 0.02f);
    if (drum) p.look.Disc({p.x0 + (x0 + length * 0.45f) * p.side, p.top - 0.62f * p.side}, 0.13f * p.side, dark);
    if (stock) p.Poly({p.P(x0, 0.32f), p.P(x0 - 0.1f, 0.36f), p.P(x0 - 0.12f, 0.62f), p.P(x0, 0.48f)}, wood);
}

// A round grenade with its lever and ring.
void Grenade(const Pad& p, const Color& c) {
    const Color green = Times(Color(0.3f, 0.45f, 0.2f, 1), c), dark = Times(Color(0.15f, 0.2f, 0.1f, 1), c);
    p.look.Disc({p.x0 + 0.5f * p.side, p.top - 0.6f * p.side}, 0.3f * p.side, green);
    p.Line(0.3f, 0.6f, 0.7f, 0.6f, dark, 0.04f);
    p.Fill(0.42f, 0.18f, 0.58f, 0.32f, dark, 0.03f);
    p.Line(0.58f, 0.22f, 0.78f, 0.42f, dark, 0.05f);
    p.look.Ring({p.x0 + 0.36f * p.side, p.top - 0.2f * p.side}, 0.08f * p.side, Times(Color(0.8f, 0.8f, 0.8f, 1), c),
                0.03f * p.side);
}

// A flat mine with its red trigger.
void Mine(const Pad& p, const Color& c) {
    // Built from the bottom up: the plate overlaps the body's upper edge between 0.5 and 0.52, and
    // the trigger is painted over the plate.
    p.Fill(0.12f, 0.5f, 0.88f, 0.74f, Times(Color(0.35f, 0.37f, 0.3f, 1), c), 0.1f);
    p.Fill(0.2f, 0.44f, 0.8f, 0.52f, Times(Color(0.22f, 0.24f, 0.2f, 1), c), 0.03f);
    p.look.Disc({p.x0 + 0.5f * p.side, p.top - 0.42f * p.side}, 0.08f * p.side, Times(Color(0.9f, 0.15f, 0.1f, 1), c));
}

// A gold coin.
void Coin(const Pad& p, const Color& c) {
    const Vector2 mid{p.x0 + 0.5f * p.side, p.top - 0.5f * p.side};
    p.look.Disc(mid, 0.46f * p.side, Times(Color(0.75f, 0.52f, 0.05f, 1), c));
    // The smaller, lighter disc leaves a darker rim 0.08 wide.
    p.look.Disc(mid, 0.38f * p.side, Times(Color(1, 0.8f, 0.2f, 1), c));
    p.Fill(0.44f, 0.28f, 0.56f, 0.72f, Times(Color(0.8f, 0.56f, 0.08f, 1), c), 0.04f);
}

// The garage's parts as the shop shows them, in the part's own colour: a sticker with a star,
// a wing on two posts, a tyre round its rim.
void StickerPreview(const Pad& p, const Color& c) {
    p.Fill(0.14f, 0.14f, 0.86f, 0.86f, c, 0.1f);
    // A second Pad inside the first lets Star keep its own 0 to 1 coordinates; here they cover
    // 0.28 to 0.72 of the sticker.
    const Pad inner(p.look, p.Box(0.28f, 0.28f, 0.72f, 0.72f));
    Star(inner, Color(1, 1, 1, 0.85f * c.a));
}

void SpoilerPreview(const Pad& p, const Color& c) {
    // Only the alpha of the part's colour reaches the posts, so they stay grey while the wing
    // shows the colour.
    const Color post = Times(Color(0.2f, 0.2f, 0.22f, 1), Color(1, 1, 1, c.a));
    p.Fill(0.28f, 0.42f, 0.36f, 0.8f, post);
    p.Fill(0.64f, 0.42f, 0.72f, 0.8f, post);
    p.Poly({p.P(0.04f, 0.42f), p.P(0.08f, 0.26f), p.P(0.96f, 0.26f), p.P(0.96f, 0.42f)}, c);
    p.Fill(0.02f, 0.8f, 0.98f, 0.86f, Color(0.45f, 0.45f, 0.48f, c.a));  // the boot lid it sits on
}

void WheelPreview(const Pad& p, const Color& c) {
    const Vector2 mid{p.x0 + 0.5f * p.side, p.top - 0.5f * p.side};
    p.look.Disc(mid, 0.46f * p.side, Color(0.06f, 0.06f, 0.07f, c.a));
    // The rim alone shows the part's colour in full; the tyre keeps its near-black and the hub is
    // the same colour at 0.4 of its brightness.
    p.look.Disc(mid, 0.28f * p.side, c);
    p.look.Disc(mid, 0.08f * p.side, Times(Color(0.4f, 0.4f, 0.4f, 1), c));
}

}  // namespace

// Returns false, with nothing drawn, for an id it doesn't know, so the caller can tell that the
// sprite still needs drawing.
bool UiIcons::Draw(const UiLook& look, const Rect& r, std::string_view id, const Color& c) {
    const Pad pad(look, r);
    if (id == "icon_lock" || id == "lock") {
        Lock(pad, c);
    } else if (id == "icon_tick") {
        Tick(pad, c);
    } else if (id == "star") {
        Star(pad, c);
    } else if (id == "dot") {
        look.Disc(r.center(), std::min(r.width, r.height) * 0.4f, c);
    } else if (id == "button_shine") {
        Shine(look, r, c);
    } else if (id == "icon_zombie") {
        // The common Pad would shrink the figure to the rect's narrow width, so this one is a
        // square of the rect's full height. In a rect of 40 by 100 the square is 100 wide, and the
        // figure, from 0.37 to 0.8, takes 43 of it.
        Zombie(Pad(look, {r.center().x - r.height * 0.5f, r.y, r.height, r.height}), c);
    } else if (id.starts_with("icon_barricade_")) {
        // 15 is the length of the prefix, so the rest is the kind; the turret and weapon prefixes
        // have 12 characters. An unknown kind still draws the default shape and returns true.
        Barricade(pad, id.substr(15), c);
    } else if (id.starts_with("icon_turret_")) {
        Turret(pad, id.substr(12), c);
    } else if (id.starts_with("icon_weapon_")) {
        Weapon(pad, id.substr(12), c);
    } else if (id == "icon_grenade") {
        Grenade(pad, c);
    } else if (id == "icon_mine") {
        Mine(pad, c);
    } else if (id == "preview_sticker") {
        StickerPreview(pad, c);
    } else if (id == "preview_spoiler") {
        SpoilerPreview(pad, c);
    } else if (id == "preview_wheel") {
        WheelPreview(pad, c);
    } else if (id == "icon_coin") {
        Coin(pad, c);
    } else {
        return false;
    }
    return true;
}
