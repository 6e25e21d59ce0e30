#pragma once
// An outline highlight drawn around an object's renderers (the player while invincible).
// The game only switches it on and off through the component's enabled flag.
#include "platform/core/Component.h"
#include "platform/util/Color.h"

enum class OutlineMode { OutlineAll, OutlineVisible, OutlineHidden, OutlineAndSilhouette, SilhouetteOnly };

class Outline : public Component {
public:
    OutlineMode outlineMode = OutlineMode::OutlineAll;  // which parts get the outline; default all
    Color outlineColor = Color::white();                // default white
    float outlineWidth = 2;                             // pixels, 0..10; default 2
};
