/*
 * LateUpdate picks the running clip, remembers its direction in open_ and slerps the hinge by the
 * clip's normalized time.
 */
#include "scenes/garage/PartHinge.h"

#include "platform/core/Transform.h"

void PartHinge::LateUpdate() {
    // Stays 1 when neither clip plays, so the slerp lands on the full end pose.
    float t = 1;  // how far from the last pose towards the present one
    if (clips && clips->IsPlaying(openClip)) {
        open_ = true;
        t = clips->normalizedTime();
    } else if (clips && clips->IsPlaying(closeClip)) {
        open_ = false;
        t = clips->normalizedTime();
    }
    const Quaternion& from = open_ ? closedRotation : openRotation;
    const Quaternion& to = open_ ? openRotation : closedRotation;
    transform()->SetLocalRotation(Quaternion::Slerp(from, to, t));
}
