#include "hud/KillTextAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/ui/TextMesh.h"
#include "platform/util/Mathf.h"

void KillTextAnimation::Awake() {
    textMesh = GetComponent<TextMesh>();
    originalLocalPos = transform()->localPosition();
}

void KillTextAnimation::StartAnimation() {
    transform()->SetLocalPosition(originalLocalPos);
    if (textMesh) startColor = textMesh->color;
    timer = 0;
    animating_ = true;
}

void KillTextAnimation::Update() {
    if (!animating_) return;
    timer += time().deltaTime;
    // A duration of 0 or less ends on the first frame rather than dividing by zero.
    const float t = duration > 0 ? timer / duration : 1.0f;
    // The drift is not clamped: the last frame may overshoot by a fraction of a frame's move.
    transform()->SetLocalPosition(originalLocalPos + Vector3(t * moveDistance, t * moveDistance, 0));
    if (textMesh) {
        Color faded = startColor;
        faded.a = 1.0f - Mathf::Clamp01(t);
        textMesh->color = faded;
    }
    if (t < 1.0f) return;
    animating_ = false;
    if (textMesh) textMesh->color = startColor;
    gameObject()->SetActive(false);
}
