#pragma once
// A lens flare drawn over a bright light (car headlights).
#include "platform/core/Component.h"
#include "platform/util/Color.h"

#include <string>

class LensFlare : public Component {
public:
    Color color = Color::white();  // tint of the flare; default white
    float brightness = 1;          // size and strength, >= 0; default 1
    float fadeSpeed = 3;           // how fast the flare fades in and out, per second; default 3
    std::string flare;             // flare asset id; default empty
};
