/*
 * Copies the target's position plus the offset; without a target the camera stays put.
 */
#include "player/FollowCamera.h"

void FollowCamera::Follow() {
    if (target) transform()->SetPosition(target->position() + offset);
}
