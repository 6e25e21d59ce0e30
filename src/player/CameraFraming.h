#pragma once
// Frames the follow camera so that the whole circle the gun aims within (the player's
// autoDetectionRadius) is on screen at the window's shape, portrait included: a zombie the gun
// fires at is always seen. The camera keeps its turn; what changes with the screen's shape is
// the field of view (one for landscape, a wider one for portrait) and how far back along its
// view the camera stands: the nearest that holds the circle inside the share of the screen
// the HUD leaves clear, with the player in the middle of the screen, where no control is.
//
//   CameraFraming* framing = camera->AddComponent<CameraFraming>();
//   framing->follow = follow; framing->camera = camera; framing->player = controller;
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/util/Vector3.h"

class Camera;
class FollowCamera;
class ThirdPersonCharacterController;

class CameraFraming : public Behaviour {
public:
    Ref<FollowCamera> follow;                       // whose offset is set
    Ref<Camera> camera;                             // whose field of view is set
    Ref<ThirdPersonCharacterController> player;     // the circle's radius: its autoDetectionRadius
    float landscapeFieldOfView = 50;                // vertical degrees when the screen is wider than tall; default 50
    float portraitFieldOfView = 60;                 // vertical degrees otherwise; default 60
    float closest = 19;                             // metres, the camera never stands nearer its aim; default 19
    float sideShare = 0.94f;                        // share of the half width the circle may use, 0..1; default 0.94
    float topShare = 0.74f;                         // share of the upper half, 0..1 (the readouts above); default 0.74
    float bottomShare = 0.70f;                      // share of the lower half, 0..1 (stick and banner); default 0.70

    void Start() override { Frame(); }
    void Update() override { Frame(); }

    // The follow offset that holds a circle of `radius` round the target for a camera turned by
    // the camera's rotation with this vertical field of view on a screen of this aspect (width
    // over height).
    Vector3 OffsetFor(float radius, float fieldOfView, float aspect) const;

private:
    void Frame();
    // How far back from the target the camera must stand.
    float DistanceFor(float radius, float tanV, float tanH) const;

    int width_ = 0, height_ = 0;  // the screen last framed for
    float radius_ = -1;           // and the radius
};
