/*
 * Finds the world's main camera and projects world points onto the Screen in perspective.
 */
#include "platform/render/Camera.h"

#include "platform/core/World.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Camera* Camera::main(const World& world) {
    for (GameObject* o : world.objects()) {
        if (o->destroyQueued() || !o->activeInHierarchy() || !o->CompareTag("MainCamera")) continue;
        for (Camera* c : o->GetComponents<Camera>())
            if (c->enabled()) return c;
    }
    return nullptr;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    // The offset in the camera's own axes, z forward; the transform's scale plays no part.
    const Vector3 v = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
    if (v.z <= 0) return {0, 0, v.z};
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * std::numbers::pi_v<float> / 360.0f);
    // Both run from -1 to 1 across the view. At 90 degrees and 600 pixels high, v.y 5 at v.z 10
    // gives 0.5, so pixel 450.
    const float x = v.x / (v.z * tanHalf * (w / h)), y = v.y / (v.z * tanHalf);
    return {(x * 0.5f + 0.5f) * w, (y * 0.5f + 0.5f) * h, v.z};
}
