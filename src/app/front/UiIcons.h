#pragma once
// The procedural icons the screens name by sprite id: the armory's lock and tick and its
// weapons, the placement panels' and the supplies' barricades, turrets, grenade and mine, the
// money's coin, a button's sparkle star and shine, the
// garage's lock and page dots. Drawn as shapes in the sprite's rect, tinted by its colour,
// so no art file is needed.
#include "platform/ui/Rect.h"
#include "platform/util/Color.h"

#include <string_view>

class UiLook;

class UiIcons {
public:
    // False when `id` is none of these icons (the caller then draws its stand-in).
    static bool Draw(const UiLook& look, const Rect& r, std::string_view id, const Color& c);
};
