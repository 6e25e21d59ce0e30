#pragma once
// A parking zone: ok while something tagged "Player" stands in it.
#include "platform/core/Behaviour.h"

class Park1 : public Behaviour {
public:
    bool ok = false;  // something tagged "Player" is in the zone

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};
