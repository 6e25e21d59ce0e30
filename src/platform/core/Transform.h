#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. World-space getters
// and setters compose the chain of parents.
#include "platform/core/Component.h"
#include "platform/util/Quaternion.h"
#include "platform/util/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

enum class Space { Self, World };

// The physics world's record of what it holds on a transform; core only carries the pointer.
struct PhysicsLinks;

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& o);

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& deg) { SetRotation(Quaternion::Euler(deg)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    // Turns the object so its forward points along dir.
    void SetForward(const Vector3& dir) { SetRotation(Quaternion::LookRotation(dir)); }

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;

    // Engine-internal: the world pose changed since physics last took the changes.
    bool changed() const;
    // Engine-internal: the physics world holds colliders or a body on this transform (its
    // record of them, or null), so its changes concern it. Only watched transforms are listed
    // for it, and a move walks down only into children with something watched below them: a
    // zombie's five body parts move with it every frame and would otherwise be visited, one by
    // one. Keeping the record here spares the physics world a lookup per moved transform.
    PhysicsLinks* physicsLinks() const { return physicsLinks_; }
    bool physicsWatched() const { return physicsLinks_ != nullptr; }
    void SetPhysicsLinks(PhysicsLinks* links);

private:
    friend class GameObject;
    friend class World;
    void MarkChanged();
    // Hangs this transform below parent (or nowhere), keeping the watched counts right.
    void Relink(Transform* parent);
    static void CountWatched(Transform* from, int delta);
    void RefreshWatchedChildren();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The world's change round in which it was last marked. A mark stands for the watched
    // transforms below it too; the unwatched ones below are left unmarked (changed() looks up).
    uint64_t changedRound_ = 0;
    int watchedInSubtree_ = 0;                // watched transforms here and below
    std::vector<Transform*> watchedChildren_;  // the children with watchedInSubtree_ > 0, in order
    PhysicsLinks* physicsLinks_ = nullptr;
};
