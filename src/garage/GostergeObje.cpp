/*
 * Feeds the body's speed to both gauges each frame through their static ShowSpeed, so no needle
 * reference is kept here.
 */
#include "garage/GostergeObje.h"

#include "garage/GarageUi.h"
#include "garage/Gosterge.h"
#include "platform/log/Debug.h"

void GostergeObje::Start() {
    m_Scene = world().activeScene();
    sceneName = m_Scene.name;
    if (sceneName == GarageUi::GarageScene) {
        SetEnabled(false);
        return;
    }
    rb = GetComponent<Rigidbody>();
    if (!rb) Debug::LogWarning(name() + ": no Rigidbody on this object; the gauges stay where they are.");
}

void GostergeObje::Update() {
    if (!rb) return;
    // A magnitude has no sign, so reversing reads like driving forward; 50 lies a quarter of the
    // way along the first dial and a twelfth along the second.
    float speed = rb->velocity.magnitude();
    Gosterge::ShowSpeed(speed, 0, 200);
    Gosterge2::ShowSpeed(speed, 0, 600);
}
