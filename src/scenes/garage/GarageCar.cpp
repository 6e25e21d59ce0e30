/*
 * Builds the car from primitives under one root object and wires its shop components to the parts
 * they work on. Build goes from the paints and the shell to the hinged panels, then to wheels,
 * stickers, spoilers, lamps and plates. The order matters: the stickers hang on the door and
 * bonnet hinges made earlier, and the spoilers take the SaveField made after them. Positions are
 * in the car's own space, with +z to the front and the ground at y = 0.
 */
#include "scenes/garage/GarageCar.h"

#include "garage/DravoColor.h"
#include "garage/LightColors.h"
#include "garage/SaveField.h"
#include "garage/Spoilers.h"
#include "garage/Stickers.h"
#include "garage/WheelsSec.h"
#include "platform/anim/Animation.h"
#include "platform/core/World.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/TextMesh.h"
#include "scenes/Primitives.h"
#include "scenes/garage/PartHinge.h"

#include <string>

namespace {

// A hinge on a part's pivot edge that swings what is parented to it by `open` degrees.
Transform* Hinge(World& world, Transform* part, const char* name, Vector3 at, Animation* clips, Vector3 open) {
    GameObject* hinge = world.CreateGameObject(name, part);
    hinge->transform()->SetLocalPosition(at);
    PartHinge* swing = hinge->AddComponent<PartHinge>();
    swing->clips = clips;
    // Clip 0 must be the opening one and clip 1 the closing one, so the Animation has to come with
    // both already added.
    swing->openClip = clips->clips[0].name;
    swing->closeClip = clips->clips[1].name;
    swing->openRotation = Quaternion::Euler(open);
    return hinge->transform();
}

// Adds the opening clip first and the closing one second, the order Hinge reads them back in. With
// automatic play off, loading the scene starts neither.
Animation* PartAnimation(GameObject* part, const char* open, const char* close) {
    Animation* a = part->AddComponent<Animation>();
    a->playAutomatically = false;
    a->AddClip(open, 1.0f);
    a->AddClip(close, 1.0f);
    return a;
}

// A wheel set: four cylinders, the front-left and back-right tagged for the camber sliders.
GameObject* WheelSet(World& world, Transform* car, const std::string& name, const MaterialPtr& rubber, bool active) {
    GameObject* set = world.CreateGameObject(name, car);
    const struct {
        const char* name;
        const char* tag;
        Vector3 at;
    } wheels[] = {{"FL", "WheelFL", {-0.9f, 0.35f, 1.3f}}, {"FR", "Untagged", {0.9f, 0.35f, 1.3f}},
                  {"BL", "Untagged", {-0.9f, 0.35f, -1.3f}}, {"BR", "WheelBR", {0.9f, 0.35f, -1.3f}}};
    // The hub carries the place and the tag, the tyre under it the 90 degree turn that lays the
    // cylinder along the axle, so tilting a tagged hub leaves that turn alone. The hub height of
    // 0.35 is half the tyre's 0.7, so the tyre just reaches the ground.
    for (const auto& w : wheels) {
        GameObject* hub = world.CreateGameObject(name + w.name, set->transform());
        hub->tag = w.tag;
        hub->transform()->SetLocalPosition(w.at);
        GameObject* tyre = Primitives::Shape(world, hub->transform(), "Tyre", PrimitiveType::Cylinder, {}, {0.7f, 0.12f, 0.7f}, rubber);
        tyre->transform()->SetLocalEulerAngles({0, 0, 90});
    }
    // Set on the parent, so one switch hides or shows the four wheels together.
    set->SetActive(active);
    return set;
}

}  // namespace

// A distinct colour for item i of a row, so each sticker, spoiler and wheel set looks its own.
Color GarageCar::ItemColour(int i) {
    // Hues repeat after 13 items: item 14 looks like item 1. Item 13 has hue 0, which gives about
    // (0.2, 0.73, 0.74).
    const float hue = static_cast<float>(i % 13) / 13.0f;
    auto channel = [hue](float offset) {
        float x = hue + offset;
        // Drops the whole part to wrap x into 0..1. The cast cuts toward zero, so i must not be
        // negative.
        x -= static_cast<float>(static_cast<int>(x));
        // A triangle wave, 0 at both ends and 1 in the middle; the next line lifts it to 0.2..1 so
        // that no channel goes dark.
        float v = x < 0.5f ? x * 2 : 2 - x * 2;
        return 0.2f + 0.8f * v;
    };
    return {channel(0), channel(0.33f), channel(0.66f)};
}

// The returned struct holds plain pointers to objects made in the world; copying it does not copy
// the car.
GarageCar GarageCar::Build(World& world) {
    GarageCar car;
    car.root = world.CreateGameObject("Car");
    car.root->tag = "Car";
    Transform* t = car.root->transform();

    car.colors = car.root->AddComponent<DravoColor>();
    // The paints come before the shapes that take them. The same araba paint goes on the body,
    // roof, doors, boot lid and bonnet.
    car.colors->araba = Primitives::Paint("araba", Color(0.6f, 0, 0));
    car.colors->Cam = Primitives::Paint("Cam", Color(0, 0, 0, 0.2f));
    Primitives::Shape(world, t, "Body", PrimitiveType::Cube, {0, 0.65f, 0}, {1.8f, 0.6f, 4.2f}, car.colors->araba);
    Primitives::Shape(world, t, "Cabin", PrimitiveType::Cube, {0, 1.2f, -0.3f}, {1.6f, 0.55f, 2.0f}, car.colors->Cam);
    car.dashboard = world.CreateGameObject("Dashboard", t);
    car.dashboard->transform()->SetLocalPosition({0, 1.1f, 0.6f});

    // A roof over the glass, so the cabin reads as a car's and not as a box of smoke.
    Primitives::Shape(world, t, "Roof", PrimitiveType::Cube, {0, 1.5f, -0.35f}, {1.62f, 0.06f, 1.8f}, car.colors->araba);

    // The doors, the boot lid and the bonnet each turn on a hinge while their clips play.
    GameObject* doors = world.CreateGameObject("Doors", t);
    // Both door hinges get this one Animation, so the two doors answer to the same pair of clips.
    car.doors = PartAnimation(doors, "kapilarAcik", "kapilarAcikKapali");
    Transform* doorHinges[2];
    // The sign of side mirrors the doors: the left hinge sits at x = -0.915 and opens by +62
    // degrees, the right at 0.915 by -62, so both swing outwards. Index 0 is the left hinge, which
    // the stickers below count on.
    for (float side : {-1.0f, 1.0f}) {
        Transform* hinge = doorHinges[side < 0 ? 0 : 1] = Hinge(world, doors->transform(), side < 0 ? "DoorHingeL" : "DoorHingeR", {side * 0.915f, 0.75f, 0.45f},
                                 car.doors, {0, side * -62.0f, 0});
        // Set back by half its 1.3 length, so the door's front edge lies on the hinge line.
        Primitives::Shape(world, hinge, "Door", PrimitiveType::Cube, {0, 0, -0.65f}, {0.04f, 0.45f, 1.3f}, car.colors->araba);
    }
    GameObject* boot = world.CreateGameObject("Boot", t);
    car.boot = PartAnimation(boot, "arabaArka", "arabaArkaKapan");
    // The lid reaches backwards from its hinge, so a positive turn lifts it; the bonnet reaches
    // forwards and needs a negative one.
    Transform* bootHinge = Hinge(world, boot->transform(), "BootHinge", {0, 0.98f, -1.5f}, car.boot, {60, 0, 0});
    Primitives::Shape(world, bootHinge, "BootLid", PrimitiveType::Cube, {0, 0, -0.3f}, {1.7f, 0.08f, 0.6f}, car.colors->araba);
    GameObject* bonnet = world.CreateGameObject("Bonnet", t);
    car.bonnet = PartAnimation(bonnet, "arabaKaput", "arabaKaputKapan");
    Transform* bonnetLid = Hinge(world, bonnet->transform(), "BonnetHinge", {0, 0.98f, 0.95f}, car.bonnet, {-55, 0, 0});
    Primitives::Shape(world, bonnetLid, "BonnetLid", PrimitiveType::Cube, {0, 0, 0.55f}, {1.7f, 0.08f, 1.1f},
                      car.colors->araba);

    // Wheels: the stored set starts shown, so the camber sliders find the wheels fitted.
    int fittedSet = PlayerPrefs::GetInt("Wheels", 0);
    car.wheels = car.root->AddComponent<WheelsSec>();
    car.wheels->wheelsDef = WheelSet(world, t, "wheelsDef", Primitives::Paint("rubber", Color(0.08f, 0.08f, 0.08f)),
                                     fittedSet < 1 || fittedSet > WheelsSec::kItems);
    for (int i = 1; i <= WheelsSec::kItems; ++i)
        car.wheels->items[static_cast<size_t>(i - 1)] =
            WheelSet(world, t, "wheels" + std::to_string(i), Primitives::Paint("rim", ItemColour(i)), i == fittedSet);

    // Stickers on the bonnet and both sides.
    car.front = car.root->AddComponent<Stickers>();
    car.left = car.root->AddComponent<StickersLeft>();
    car.right = car.root->AddComponent<StickersRight>();
    for (int i = 1; i <= Stickers::kItems; ++i) {
        // One paint serves the three copies of sticker i. The shift by 3 keeps its colour apart
        // from wheel set i.
        MaterialPtr paint = Primitives::Paint("sticker", ItemColour(i + 3));
        float size = 0.3f + 0.04f * static_cast<float>(i);
        // Each sticker rides on the panel it is stuck to (hinge-local positions).
        auto sticker = [&](const char* side, Transform* panel, Vector3 at, Vector3 turn) {
            GameObject* s = Primitives::Shape(world, panel, std::string(side) + std::to_string(i), PrimitiveType::Quad, at,
                                              {size, size, 1}, paint);
            s->transform()->SetLocalEulerAngles(turn);
            // Starts hidden whatever is stored; unlike for the wheels, the stored choice is not
            // read here.
            s->SetActive(false);
            return s;
        };
        size_t k = static_cast<size_t>(i - 1);
        // The lid's top is 0.04 above the hinge, so 0.05 keeps the sticker just clear of the
        // paint. Its parent is the unscaled hinge, not the stretched lid, which would distort it.
        car.front->items[k] = sticker("FrontSticker", bonnetLid, {0, 0.05f, 0.55f}, {90, 0, 0});
        car.left->items[k] = sticker("LeftSticker", doorHinges[0], {-0.025f, -0.05f, -0.45f}, {0, 90, 0});
        car.right->items[k] = sticker("RightSticker", doorHinges[1], {0.025f, -0.05f, -0.45f}, {0, -90, 0});
    }

    // Spoilers: each its own height and width.
    car.spoilers = car.root->AddComponent<Spoilers>();
    // Higher numbers stand taller and wider: spoiler 1 sits at y = 1.19 and is 1.25 wide, spoiler
    // 13 at 1.67 and 1.85 wide.
    for (int i = 1; i <= Spoilers::kItems; ++i) {
        float h = 0.15f + 0.04f * static_cast<float>(i);
        GameObject* s = Primitives::Shape(world, t, "spoiler" + std::to_string(i), PrimitiveType::Cube, {0, 1.0f + h, -1.95f},
                                          {1.2f + 0.05f * static_cast<float>(i), 0.06f, 0.35f},
                                          Primitives::Paint("spoiler", ItemColour(i + 7)));
        s->SetActive(false);
        car.spoilers->items[static_cast<size_t>(i - 1)] = s;
    }

    // Headlights.
    car.lights = car.root->AddComponent<LightColors>();
    // Side 0 is the lamp at negative x and fills Light1 and LensLight1; side 1 fills the other
    // pair.
    for (int side = 0; side < 2; ++side) {
        GameObject* lamp = Primitives::Shape(world, t, side == 0 ? "Light1" : "Light2", PrimitiveType::Sphere,
                                             {side == 0 ? -0.6f : 0.6f, 0.7f, 2.1f}, {0.25f, 0.2f, 0.1f},
                                             Primitives::Paint("lamp", Color::white()));
        Light* light = lamp->AddComponent<Light>();
        light->type = LightType::Spot;
        light->range = 20;
        LensFlare* flare = lamp->AddComponent<LensFlare>();
        (side == 0 ? car.lights->Light1 : car.lights->Light2) = light;
        (side == 0 ? car.lights->LensLight1 : car.lights->LensLight2) = flare;
    }

    // The licence plates.
    car.plate = car.root->AddComponent<SaveField>();
    // End 0 is the front. The body ends at z = 2.1 either way, so 2.11 holds the plates just off
    // its faces.
    for (int end = 0; end < 2; ++end) {
        GameObject* plate = Primitives::Shape(world, t, end == 0 ? "FrontPlate" : "RearPlate", PrimitiveType::Quad,
                                              {0, 0.45f, end == 0 ? 2.11f : -2.11f}, {0.6f, 0.15f, 1},
                                              Primitives::Paint("plate", Color::white()));
        // A quad is seen from its -z side, which already suits the rear plate; the front one has
        // to turn round to face outwards.
        plate->transform()->SetLocalEulerAngles({0, end == 0 ? 180.0f : 0.0f, 0});
        TextMesh* text = plate->AddComponent<TextMesh>();
        text->color = Color::black();
        text->anchor = TextAnchor::MiddleCenter;
        text->characterSize = 0.1f;
        (end == 0 ? car.plate->protext : car.plate->protext2) = text;
    }
    // Possible only now, as the SaveField is added after the spoilers.
    car.spoilers->saveScript = car.plate;
    return car;
}
