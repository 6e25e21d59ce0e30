#pragma once
// The crash prompt on the car: the rating panel comes at the first counted collision and then
// at every 25th (the 26th, 51st ...), stopping the car, unless that collision is with the
// player's own object (tagged "Oyuncu").
#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

class RateUs : public Behaviour {
public:
    static constexpr int kPeriod = 25;

    Ref<Rigidbody> car;    // the car's body, made kinematic while the panel is up
    Ref<GameObject> rate;  // the rating panel

    void OnCollisionEnter(const Collision& collision) override;
};
