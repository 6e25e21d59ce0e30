/*
 * Supplies the navigation bake with world-space boxes, and tells Navigation when a source comes or
 * goes, so that a level still without a mesh is tried again.
 */
#include "platform/nav/NavMeshSource.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"

#include <cmath>

NavBox NavMeshSource::WorldBox() const {
    const Transform* t = transform();
    Vector3 scaled = Vector3::Scale(size, t->lossyScale());
    NavBox box;
    box.center = t->TransformPoint(center);
    box.rotation = t->rotation();
    // A mirrored scale must not give negative extents: size 4 at scale -2 yields 4.
    box.halfExtents = {std::fabs(scaled.x) * 0.5f, std::fabs(scaled.y) * 0.5f, std::fabs(scaled.z) * 0.5f};
    box.walkable = walkable;
    return box;
}

void NavMeshSource::OnEnable() {
    if (Navigation* nav = world().findSystem<Navigation>()) nav->SourcesChanged();
}

void NavMeshSource::OnDisable() {
    if (Navigation* nav = world().findSystem<Navigation>()) nav->SourcesChanged();
}
