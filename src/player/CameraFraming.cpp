#include "player/CameraFraming.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "player/FollowCamera.h"
#include "player/ThirdPersonCharacterController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kRimPoints = 48;     // points round the circle that must be on screen

}  // namespace

void CameraFraming::Frame() {
    if (!follow || !camera || !player) return;
    const int w = Screen::width(), h = Screen::height();
    const float radius = player->autoDetectionRadius;
    if (w == width_ && h == height_ && radius == radius_) return;
    width_ = w, height_ = h, radius_ = radius;
    const float aspect = static_cast<float>(w) / static_cast<float>(std::max(1, h));
    camera->fieldOfView = aspect >= 1 ? landscapeFieldOfView : portraitFieldOfView;
    follow->offset = OffsetFor(radius, camera->fieldOfView, aspect);
}

Vector3 CameraFraming::OffsetFor(float radius, float fieldOfView, float aspect) const {
    const float tanV = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    const Vector3 f = transform()->rotation() * Vector3::forward();
    return f * -std::max(closest, DistanceFor(radius, tanV, tanV * aspect));
}

// A point p (from the target) is seen when, in the camera's frame, |x| <= z tanH and y lies
// within z tanV: x and y do not depend on how far back the camera stands, z grows with it,
// so each point asks for a least distance and the farthest of these wins.
float CameraFraming::DistanceFor(float radius, float tanV, float tanH) const {
    const Quaternion q = transform()->rotation();
    const Vector3 r = q * Vector3::right(), u = q * Vector3::up(), f = q * Vector3::forward();
    float need = 0;
    for (int k = 0; k < kRimPoints; ++k) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kRimPoints;
        const Vector3 p{radius * std::cos(a), 0, radius * std::sin(a)};
        const float x = Vector3::Dot(p, r), y = Vector3::Dot(p, u), z0 = Vector3::Dot(p, f);
        need = std::max(need, std::abs(x) / (tanH * sideShare) - z0);
        need = std::max(need, (y >= 0 ? y / (tanV * topShare) : -y / (tanV * bottomShare)) - z0);
    }
    return need;
}
