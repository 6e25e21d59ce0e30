#pragma once
// Copies one object's world rotation to another every frame.
#include "platform/core/Behaviour.h"

class test : public Behaviour {
public:
    Ref<GameObject> go;   // turned
    Ref<GameObject> go2;  // whose rotation it takes

    void Update() override;
};
