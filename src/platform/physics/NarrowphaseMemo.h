#pragma once
// The last few answers Bullet's narrowphase gave to rays or convex sweeps about single convex
// leaves (boxes, spheres, capsules), each kept with everything its answer depends on: both
// shapes' geometry, every pose, the narrowphase setting and the nearest hit found before it.
// A character standing still sweeps down and casts its ground ray from the same place against
// the same ground frame after frame, and GJK (most of such a query's cost) is a pure function
// of those inputs, so the same question gets the same answer bit for bit from here.
//
// It listens in on Bullet's protocol for one leaf: the result callback's needsCollision is
// asked, and when it says yes the narrowphase runs and reports at most one hit to
// addSingleResult before the next leaf is asked about. Engine-internal.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstddef>

class NarrowphaseMemo {
public:
    // What the narrowphase reported about one leaf: nothing, or one hit.
    struct Answer {
        bool reported = false;
        btScalar fraction = 1;
        btVector3 normal{0, 0, 0};
        btVector3 point{0, 0, 0};  // sweeps only
    };

    // The answer for `leaf` as it stands, swept by `cast` from `from` to `to` (a ray when
    // `cast` is null), when it is known; null otherwise. An unknown answer about a leaf that
    // can be remembered is listened for: the next Report, and Settle, complete it.
    const Answer* Ask(const btConvexShape* cast, const btTransform& from, const btTransform& to,
                      const btCollisionObject& leaf, btScalar closestSoFar, btScalar setting);
    // Bullet's narrowphase reported a hit about the leaf asked after last.
    void Report(btScalar fraction, const btVector3& normal, const btVector3& point);
    // The leaf asked after last has had its narrowphase: what it reported, or that it
    // reported nothing, is remembered. Called before the next question and after the query.
    void Settle();

private:
    // Shape: kind, axis, implicit dimensions, margin, scaling. Poses: basis rows and origin.
    static constexpr size_t kShapeFloats = 9;
    static constexpr size_t kPoseFloats = 12;
    static constexpr size_t kKeyFloats = 2 * kShapeFloats + 3 * kPoseFloats + 2;
    static constexpr size_t kEntries = 4;
    using Key = std::array<btScalar, kKeyFloats>;
    struct Entry {
        Key key{};
        Answer answer;
        bool known = false;
    };

    static bool WriteShape(const btCollisionShape* shape, btScalar*& out);
    static void WritePose(const btTransform& pose, btScalar*& out);

    // The remembered answers, and one more slot that holds the question being listened for;
    // when that is settled it becomes an answer and the oldest answer's slot takes its place.
    std::array<Entry, kEntries + 1> slots_{};
    size_t asking_ = 0;
    bool listening_ = false;
};
