#pragma once
// The floating "+1" of a kill: once started it drifts up and to the right in its local frame
// and fades out over `duration` seconds of game time, then switches its object off with the
// text's colour restored, so a copy that is shown again starts from the same look.
//
//   killText->text = "+1";
//   killTextCopy->GetComponent<KillTextAnimation>()->StartAnimation();
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/util/Color.h"
#include "platform/util/Vector3.h"

class TextMesh;

class KillTextAnimation : public Behaviour {
public:
    float moveDistance = 0.5f;  // local units travelled along each of local x and y per animation; default 0.5
    float duration = 1.0f;      // seconds of one animation; default 1, 0 or less ends at once

    // Puts the text back where it was created and runs the animation from its current colour.
    void StartAnimation();

    void Awake() override;
    void Update() override;

    bool animating() const { return animating_; }

private:
    Vector3 originalLocalPos;  // local position the animation starts from, taken at creation
    Ref<TextMesh> textMesh;    // the text on this object whose colour fades
    float timer = 0;           // seconds since the animation started
    Color startColor;          // the text's colour when the animation started
    bool animating_ = false;   // an animation is running
};
