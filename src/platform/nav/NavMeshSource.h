#pragma once
// Marks static level geometry for the navigation bake: a box in the object's local space
// (centre and size, scaled and turned with the transform). The ground is a walkable box;
// obstacles (tagged "Engel" in the game) are boxes agents walk around, usually closed on top.
// Only enabled sources on active objects count, and only at the moment of a bake.
#include "platform/core/Component.h"
#include "platform/nav/NavBox.h"
#include "platform/util/Vector3.h"

class NavMeshSource : public Component {
public:
    Vector3 center = Vector3::zero();  // m, box centre in local space, default the object's origin
    Vector3 size = Vector3::one();     // m, box edge lengths in local space, default 1 x 1 x 1, each > 0
    bool walkable = true;              // agents may stand on its top; false closes the top too, default true

    // The box in world space as the bake sees it now.
    NavBox WorldBox() const;

    void OnEnable() override;
    void OnDisable() override;
};
