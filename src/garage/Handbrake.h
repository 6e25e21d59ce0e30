#pragma once
// The handbrake lever: its animation plays while the handbrake is pulled.
#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"

class Handbrake : public Behaviour {
public:
    Ref<Animation> ElFreni;  // the lever's animation

    void ElFreniCek() {
        if (ElFreni) ElFreni->Play();
    }
    void ElFreniCekNO() {
        if (ElFreni) ElFreni->Stop();
    }
};
