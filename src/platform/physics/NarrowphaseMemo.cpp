#include "platform/physics/NarrowphaseMemo.h"

#include <cstring>

// Only the primitives are remembered: their geometry is these few numbers and nothing else
// (a compound's children, a mesh's triangles would not be).
bool NarrowphaseMemo::WriteShape(const btCollisionShape* shape, btScalar*& out) {
    if (!shape) {  // a ray casts a point
        for (size_t i = 0; i < kShapeFloats; ++i) *out++ = -1;
        return true;
    }
    int axis = -1;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
        case SPHERE_SHAPE_PROXYTYPE: break;
        case CAPSULE_SHAPE_PROXYTYPE: axis = static_cast<const btCapsuleShape*>(shape)->getUpAxis(); break;
        default: return false;
    }
    const auto* convex = static_cast<const btConvexInternalShape*>(shape);
    const btVector3& dims = convex->getImplicitShapeDimensions();
    const btVector3& scale = convex->getLocalScaling();
    *out++ = static_cast<btScalar>(shape->getShapeType());
    *out++ = static_cast<btScalar>(axis);
    for (int i = 0; i < 3; ++i) *out++ = dims[i];
    *out++ = convex->getMargin();
    for (int i = 0; i < 3; ++i) *out++ = scale[i];
    return true;
}

void NarrowphaseMemo::WritePose(const btTransform& pose, btScalar*& out) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) *out++ = pose.getBasis()[r][c];
    for (int i = 0; i < 3; ++i) *out++ = pose.getOrigin()[i];
}

const NarrowphaseMemo::Answer* NarrowphaseMemo::Ask(const btConvexShape* cast, const btTransform& from,
                                                    const btTransform& to, const btCollisionObject& leaf,
                                                    btScalar closestSoFar, btScalar setting) {
    Settle();
    Entry& asked = slots_[asking_];
    btScalar* out = asked.key.data();
    // The poses first: they differ first when the question is new.
    WritePose(from, out);
    WritePose(to, out);
    WritePose(leaf.getWorldTransform(), out);
    *out++ = closestSoFar;
    *out++ = setting;
    if (!WriteShape(cast, out) || !WriteShape(leaf.getCollisionShape(), out)) return nullptr;
    // Compared bit for bit: -0 and +0, or two NaNs, are different questions to GJK.
    for (const Entry& e : slots_)
        if (e.known && std::memcmp(e.key.data(), asked.key.data(), sizeof(Key)) == 0) return &e.answer;
    asked.answer = Answer{};
    listening_ = true;
    return nullptr;
}

void NarrowphaseMemo::Report(btScalar fraction, const btVector3& normal, const btVector3& point) {
    if (!listening_) return;
    slots_[asking_].answer = Answer{true, fraction, normal, point};
}

void NarrowphaseMemo::Settle() {
    if (!listening_) return;
    listening_ = false;
    slots_[asking_].known = true;
    asking_ = (asking_ + 1) % slots_.size();
    slots_[asking_].known = false;
}
