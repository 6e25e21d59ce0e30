#pragma once
// Brings up the analytics SDK when its object is created: the SDK checks its dependencies on
// its own thread and, only when they are all available, analytics collection is switched on.
// The game sends no events of its own. With [services] analytics = false the SDK is never
// started and collection stays off.
#include "platform/core/Behaviour.h"

class FirebaseInit : public Behaviour {
public:
    void Awake() override;
};
