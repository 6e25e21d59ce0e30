#pragma once
// A zone by the car: while the player ("Oyuncu") stands in it, the get-in button shows.
#include "platform/core/Behaviour.h"

class ArabayaBin : public Behaviour {
public:
    Ref<GameObject> ArabaBinButton;  // the button for getting into the car

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};
