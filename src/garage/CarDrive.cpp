/*
 * Each step moves the speed along the facing towards the throttle's target, rewrites the velocity
 * from it and then turns the car.
 */
#include "garage/CarDrive.h"

#include "platform/input/Input.h"
#include "platform/util/Mathf.h"

float CarDrive::Throttle() const {
    float t = 0;
    if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W)) t += 1;
    if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S)) t -= 1;
    if (stick) t += stick->Vertical();
    return Mathf::Clamp(t, -1.0f, 1.0f);
}

float CarDrive::Steering() const {
    float s = 0;
    if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) s += 1;
    if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) s -= 1;
    if (stick) s += stick->Horizontal();
    return Mathf::Clamp(s, -1.0f, 1.0f);
}

void CarDrive::FixedFrame(float dt) {
    if (!body || body->isKinematic || dt <= 0) return;
    Vector3 forward = transform()->forward();
    float speed = Vector3::Dot(body->velocity, forward);
    float target = Throttle() * topSpeed;
    speed = Mathf::MoveTowards(speed, target, acceleration * dt);
    // Sideways velocity is dropped so the car does not slide; the vertical part is kept as the
    // body had it.
    body->velocity = Vector3(forward.x * speed, body->velocity.y, forward.z * speed);
    // Turning fades out below 5 units per second and flips in reverse: at speed 2.5, full lock and
    // a 0.02 s step it is 90 * 0.02 * 0.5 = 0.9 degrees.
    float turn = Steering() * turnRate * dt * Mathf::Clamp(speed / 5.0f, -1.0f, 1.0f);
    if (turn != 0) transform()->Rotate(Vector3::up(), turn, Space::World);
}
