#pragma once
// Keeps an element's local x between two bounds every frame.
#include "platform/core/Behaviour.h"

class DragLimit : public Behaviour {
public:
    int limitx = 0;  // the lowest local x
    int limity = 0;  // the highest local x (despite its name); checked after limitx, so it wins when they cross

    void Update() override;
};
