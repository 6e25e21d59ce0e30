#pragma once
// Drives both gauges from the car's speed: the first over 0..200, the second over 0..600.
// In the garage the car stands still, so it switches itself off there.
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

#include <string>

class GostergeObje : public Behaviour {
public:
    Ref<Rigidbody> rb;      // the car's body, taken from this object
    std::string sceneName;  // the active scene's name at the first frame
    Scene m_Scene;          // the active scene at the first frame

    void Start() override;
    void Update() override;
};
