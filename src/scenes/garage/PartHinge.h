#pragma once
// Swings a door, the boot lid or the bonnet on its hinge while the part's clips play: the
// clip player only says which clip runs and how far it has got, so this turns the hinge from
// the closed to the open pose over the opening clip and back over the closing one, and holds
// the pose the last clip left. The hinge object sits on the part's pivot edge; the panel is its
// child, so the turn moves the panel round that edge.
#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/util/Quaternion.h"

#include <string>

class PartHinge : public Behaviour {
public:
    Ref<Animation> clips;        // the part's clip player (shared by both doors); scene
    std::string openClip;        // the clip that opens the part
    std::string closeClip;       // the clip that closes it
    Quaternion closedRotation;   // local rotation when shut; default identity
    Quaternion openRotation;     // local rotation when fully open

    void LateUpdate() override;
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
};
