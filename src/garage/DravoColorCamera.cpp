// The garage camera half of DravoColor: the idle drift and the framing moves of the menus.
#include "garage/DravoColor.h"

#include "platform/log/Debug.h"

namespace {
// Covers a fixed share of the remaining gap, so the steps shrink as the target nears: at 0.06 a
// gap of 10 becomes 9.4, then 8.836.
Vector3 Follow(const Vector3& from, const Vector3& to, float share) { return from + (to - from) * share; }
}  // namespace

void DravoColor::Update() {
    if (!camera) return;
    if (!genelOk) {
        const Ref<Transform>& target = ok ? targetNew2 : targetNew;
        if (target) camera->SetPosition(Follow(camera->position(), target->position(), kIdleFollow));
        float x = camera->localPosition().x;
        // Between 3.8 and 4.2 the flag keeps its value, so the drift does not flip back and forth
        // around one point. The two ends must lie beyond these bounds for it to turn round, since
        // Follow does not pass its target.
        if (x < 3.8f) ok = true;
        if (x > 4.2f) ok = false;
    }
    // Both this move and the drift apply in a frame where genelOk is false and hareket is true, as
    // after BackDon.
    if (hareket && git) {
        camera->SetPosition(Follow(camera->position(), git->position(), kMoveFollow));
        if (burayaBak) camera->LookAt(burayaBak->position());
    }
    // The look target glides too, so the view turns gradually; it moves after LookAt, so the
    // camera faces the new position a frame later.
    if (targetHareket && burayaBak && burayaBakDef)
        burayaBak->SetPosition(Follow(burayaBak->position(), burayaBakDef->position(), kMoveFollow));
}

// Places the markers and sets the flags; Update then carries the camera over many frames. The
// positions given are local to the markers' parents, while Update follows world positions.
void DravoColor::Frame(const Vector3& gitAt, const Vector3& lookAt, const Ref<Animation>& panel, bool carAnimatorOff,
                       bool framed) {
    if (git) git->SetLocalPosition(gitAt);
    if (burayaBakDef) burayaBakDef->SetLocalPosition(lookAt);
    hareket = true;
    targetHareket = true;
    if (panel) panel->Play();
    // Passing false leaves the animator as it is and does not switch it on.
    if (carAnimatorOff && carAnimator) carAnimator->SetEnabled(false);
    genelOk = framed;
}

// Retargets the camera alone: the look target, the panels and genelOk stay as they are.
void DravoColor::GarageHareket() {
    GarageUi::Play(*this, "click2", click2);
    if (git) git->SetLocalPosition({4.947f, 1.321f, 6});
    hareket = true;
}

// With framed false the idle drift resumes.
void DravoColor::BackDon() { Frame({4.573486f, 1.785583f, 5.919556f}, {0, 0, 1}, spoilerAnim, false, false); }
void DravoColor::AnimLightColor() { Frame({5.319f, 1.45f, 5.35f}, {3.15f, 0.58f, 3.14f}, windowAnim, false, true); }
void DravoColor::AnimBackDetail() { Frame({-4.08f, 2.46f, 3.79f}, {-0.46f, 0.58f, 3.14f}, windowAnim, false, true); }
void DravoColor::AnimFrontDetail() { Frame({2.173f, 2.07f, 2.74f}, {-0.46f, 0.58f, 3.14f}, windowAnim, false, true); }
void DravoColor::AnimCamber() { Frame({3.42f, 1.82f, 6.52f}, {-0.46f, -0.26f, 2.74f}, windowAnim, false, true); }
void DravoColor::AnimStickers() { Frame({4.39f, 1.82f, 3.48f}, {-0.46f, -0.26f, 2.74f}, windowAnim, false, true); }
void DravoColor::AnimLeftStickers() { Frame({1.898f, 1.701f, 6.443f}, {-0.46f, -0.26f, 2.74f}, windowAnim, false, true); }
void DravoColor::AnimRightStickers() { Frame({0.73f, 1.767f, -0.326f}, {-0.46f, -0.26f, 2.74f}, windowAnim, false, true); }
void DravoColor::AnimWindow() { Frame({1.74f, 1.83f, 5.97f}, {-0.46f, 0.45f, 1.45f}, windowAnim, true, true); }
void DravoColor::AnimColors() { Frame({4.63f, 1.83f, 5.138f}, {-0.46f, -0.9f, 1.45f}, colorAnim, true, true); }
void DravoColor::AnimSpoilers() { Frame({-3.69f, 1.77f, 6.47f}, {0, 0, 1.15f}, spoilerAnim, true, true); }
void DravoColor::AnimWheels() { Frame({0.172f, 1.77f, 7.9f}, {-0.41f, -0.92f, 1.15f}, wheelAnim, true, true); }
void DravoColor::AnimPlate() { Frame({5.32f, 1.321f, 2.44f}, {0, 0, 2.86f}, wheelAnim, true, true); }
