#pragma once
// A light source (the sun, headlights). The front end lights the scene with it.
#include "platform/core/Component.h"
#include "platform/util/Color.h"

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Point;  // default Point
    Color color = Color::white();       // default white
    float intensity = 1;                // brightness multiplier, >= 0; default 1
    float range = 10;                   // metres reached by Point and Spot lights, >= 0; default 10
    float spotAngle = 30;               // degrees of a Spot light's cone, 1..179; default 30
};
