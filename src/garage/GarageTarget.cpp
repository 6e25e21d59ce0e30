/*
 * Turns toward the target before stepping, so the step runs sideways around it.
 */
#include "garage/GarageTarget.h"

void GarageTarget::Update() {
    if (!target) return;
    transform()->LookAt(target->position());
    transform()->Translate(Vector3::right() * (kSpeed * time().deltaTime), Space::Self);
}
