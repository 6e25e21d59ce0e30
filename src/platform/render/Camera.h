#pragma once
// A camera. The front end draws through the main camera: the first enabled camera on an
// active object tagged "MainCamera".
//
//   Camera* cam = Camera::main(world());
#include "platform/core/Component.h"
#include "platform/util/Color.h"
#include "platform/util/Vector3.h"

class World;

class Camera : public Component {
public:
    float fieldOfView = 60;                        // vertical, degrees, 1..179; default 60
    float nearClipPlane = 0.3f;                    // metres, > 0; default 0.3
    float farClipPlane = 1000;                     // metres, > near; default 1000
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1};  // clear colour; default blue-grey
    int depth = 0;                                 // draw order among cameras, lower first; default 0

    // The main camera of the world, or nullptr.
    static Camera* main(const World& world);

    // Where a world point lands on the Screen: x and y in pixels from the lower left, z its
    // distance in front of the camera in metres (0 or less: behind it, x and y then meaningless).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
};
