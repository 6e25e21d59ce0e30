#pragma once
// A fired bullet: it flies straight along its facing and, on its first contact with anything,
// deals its damage if that is a zombie and removes itself. The bullet template's component
// holds the equipped weapon's damage range; each copy keeps the range it was created with.
//
// Scene data of the template: a Rigidbody (continuous collision detection, no gravity), a
// collider, and a lifetime for bullets that hit nothing.
#include "common/KillSource.h"
#include "platform/core/Behaviour.h"

#include <cstdint>

class Bullet : public Behaviour {
public:
    float speed = 50;         // units/s along the bullet's forward; default 50
    int32_t MinHasar = 0;     // lowest damage; the weapon's value
    int32_t MaxHasar = 0;     // damage bound, exclusive (never rolled); the weapon's value, > MinHasar
    KillSource source = KillSource::Gun;  // credited with a kill; a turret sets its own on the copies it fires

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
};
