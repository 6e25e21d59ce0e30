#pragma once
// A level's coin reward as scene data; it has no behaviour of its own.
#include "platform/core/Component.h"

class LevelNew : public Component {
public:
    int gold = 0;  // coins
};
