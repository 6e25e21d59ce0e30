#pragma once
// Lets a finger drag the placement ghost: a press on the field near the ghost shown holds it,
// and while held the movement stick is pushed from the ghost's place on the screen toward the
// finger, so the player walks as the stick would walk him, and the ghost in front of him turns
// and goes the finger's way. The camera follows the player, so the ghost stays ahead of him on
// the screen: he walks on while the finger is away from it and stops when the finger rests on
// it or lets go. It sits on a clear surface under the screen's controls; with no ghost shown,
// or a press away from it, it does nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/util/Vector3.h"

#include <vector>

class GameObject;
class Joystick;

class GhostDrag : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    std::vector<Ref<GameObject>> ghosts;  // the placement previews; the first shown is dragged
    Ref<Joystick> stick;                  // the movement stick it pushes
    float grabShare = 0.12f;              // a press within this share of the screen's shorter side holds the ghost; default 0.12
    float fullPushShare = 0.08f;          // the finger this far from the ghost pushes the stick fully; default 0.08
    float stopPixels = 6;                 // nearer than this the stick rests; default 6

    void Update() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override { LetGo(); }

    bool holding() const { return holding_; }

private:
    // Where the shown ghost is on the screen (pixels, origin lower left); false with none.
    bool GhostOnScreen(Vector2& at) const;
    void Push();
    void LetGo();

    bool holding_ = false;
    int pointer_ = 0;
    Vector2 finger_;
};
