#pragma once
// The garage's car dressed by its parts (found by the part's name and material; the game's
// boxes keep their hinges, colliders and colours, only their look changes): a body of rounded
// panels with wheel arches, bumpers and a grille; a glasshouse of tinted panes between pillars
// of the body's paint, with seats and a steering wheel behind the glass, so the tint the player
// bought reads as glass over something; wheels as tyres with rims, spokes and a hub cap; the
// bought stickers as printed decals (a roundel, a stripe or a flash, by their number).
#include "app/front/SceneFrame.h"

#include <string_view>

class GameObject;
class Transform;

class CarArt {
public:
    // Writes the dressing of the car part `part` (drawn with `material`, colour `color`) and
    // returns true, or false for anything that is not a part this art dresses.
    static bool Dress(SceneFrame& frame, const GameObject& part, std::string_view material, const Color& color);
    // The colour a pane of glass tinted `tint` (the window material's RGBA) is drawn with.
    static Color Glass(const Color& tint);

private:
    static void Body(SceneFrame& frame, const Transform& t, const Color& paint);
    static void Cabin(SceneFrame& frame, const Transform& t, const Color& tint, const Color& paint);
    static void Wheel(SceneFrame& frame, const Transform& t, const Color& rim, bool plain);
    static void Sticker(SceneFrame& frame, const Transform& t, const Color& color, int number);
};
