#pragma once
// The car of both garage scenes, made of primitives: body and windows with their materials,
// doors, boot and bonnet, the standard wheels and 13 wheel sets, stickers on the bonnet and
// both sides, 13 spoilers, headlights with lens flares and the licence plates, with the shop
// families on it that fit the stored choices. The garage adds menus and locks to them; the
// play scene adds a body and the driving.
#include "platform/core/Ref.h"
#include "platform/util/Color.h"

class DravoColor;
class GameObject;
class LightColors;
class SaveField;
class Spoilers;
class Stickers;
class StickersLeft;
class StickersRight;
class WheelsSec;
class World;
class Animation;

struct GarageCar {
    GameObject* root = nullptr;
    Stickers* front = nullptr;
    StickersLeft* left = nullptr;
    StickersRight* right = nullptr;
    Spoilers* spoilers = nullptr;
    WheelsSec* wheels = nullptr;
    LightColors* lights = nullptr;
    DravoColor* colors = nullptr;
    SaveField* plate = nullptr;
    Animation* doors = nullptr;
    Animation* boot = nullptr;
    Animation* bonnet = nullptr;
    GameObject* dashboard = nullptr;  // where the gauges sit

    static GarageCar Build(World& world);
    // The colour of sticker i (ItemColour(i + 3)), spoiler i (i + 7) and wheel set i (i): the
    // shop's previews paint the same.
    static Color ItemColour(int i);
};
