/*
 * Stores a pose relative to the parent and works out world values by walking up the parents on
 * every call, with nothing cached. World setters convert to local values and end in the local
 * setters, which store and then call MarkChanged to report the move to the World. SetPhysicsLinks
 * and Relink maintain the watched counts and child lists that MarkChanged follows downwards, so
 * links between transforms must change through Relink.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>

// Copies the local pose only: parent, children, watched counts and physics links start empty, so
// the copy has to be linked into a tree separately.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

// Marking takes in every watched transform below, so below a transform already marked all of
// them are listed: a second move in the frame stops here. Subtrees with nothing watched are
// not entered; changed() answers for them by looking at the ancestors.
void Transform::MarkChanged() {
    if (gameObject() && !gameObject()->isTemplate()) {
        if (changedRound_ == world().changeRound()) return;
        world().TransformChanged(this);
    }
    for (Transform* c : watchedChildren_) c->MarkChanged();
}

bool Transform::changed() const {
    if (!gameObject()) return false;
    const uint64_t round = world().changeRound();
    for (const Transform* t = this; t; t = t->parent_)
        if (t->changedRound_ == round) return true;
    return false;
}

void Transform::SetPhysicsLinks(PhysicsLinks* links) {
    const bool watched = links != nullptr;
    const bool was = physicsWatched();
    physicsLinks_ = links;
    // Swapping one record for another leaves the transform watched, so the counts stay as they
    // are.
    if (watched == was) return;
    CountWatched(this, watched ? 1 : -1);
    // Moved in this round before it was watched, it is listed now, so no change is missed;
    // the mark stops a later move in the round from listing it twice.
    if (watched && changed()) {
        changedRound_ = world().changeRound();
        world().ListChanged(this);
    }
}

// Adds delta to from and all its ancestors. A parent's list is rebuilt only when a child's count
// crosses zero: going from 0 to 1 puts the child in the list, going from 1 to 2 changes only the
// numbers.
void Transform::CountWatched(Transform* from, int delta) {
    for (Transform* t = from; t && delta != 0; t = t->parent_) {
        const bool had = t->watchedInSubtree_ > 0;
        t->watchedInSubtree_ += delta;
        if (t->parent_ && had != (t->watchedInSubtree_ > 0)) t->parent_->RefreshWatchedChildren();
    }
}

// Rebuilt from children_ to keep sibling order, so children_ must be up to date before this is
// called.
void Transform::RefreshWatchedChildren() {
    watchedChildren_.clear();
    for (Transform* c : children_)
        if (c->watchedInSubtree_ > 0) watchedChildren_.push_back(c);
}

void Transform::Relink(Transform* parent) {
    Transform* old = parent_;
    if (old) {
        auto& siblings = old->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (watchedInSubtree_ == 0) return;
    if (old) {
        // CountWatched starts at the old parent and refreshes only the lists above it, so the
        // parent's own list is refreshed here. Moving a subtree with 3 watched transforms takes 3
        // from the old parent and its ancestors, then adds 3 to the new ones; the subtree's own
        // count stays 3.
        old->RefreshWatchedChildren();
        CountWatched(old, -watchedInSubtree_);
    }
    if (parent_) {
        parent_->RefreshWatchedChildren();
        CountWatched(parent_, watchedInSubtree_);
    }
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Keeps the stored rotation at unit length, so rounding errors do not build up over repeated
    // Rotate calls.
    localRotation_ = q.normalized();
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies axis by axis and ignores rotation: a parent of (2,1,1) and a child of (1,3,1) give
// (2,3,1) even if the child is turned. Under rotated parents it is therefore an approximation.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(const Vector3& delta, Space space) {
    // TransformDirection rotates without scaling, so a delta of length 1 moves one world unit even
    // on a scaled object.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case below
        // multiplies on the left to turn about the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
    if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// Each level applies its own scale, rotation and offset in turn, so a rotated child of a
// non-uniformly scaled parent stretches along the parent's axes, not its own.
Vector3 Transform::TransformPoint(const Vector3& p) const {
    // With position (1,0,0), no rotation and scale 2, the point (3,0,0) becomes (7,0,0) in the
    // parent's space.
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes TransformPoint in reverse: the parents first, then offset, rotation and scale, so
    // (7,0,0) in that example returns to (3,0,0).
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 local = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero cannot be inverted; dividing by 1 keeps the result finite, but it
    // will not map back to the same point.
    auto safe = [](float v) { return v == 0.0f ? 1.0f : v; };
    return {local.x / safe(localScale_.x), local.y / safe(localScale_.y), local.z / safe(localScale_.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk up the parents endless.
    assert(parent != this && !(parent && parent->IsChildOf(this)) && "a transform cannot be its own ancestor");
    assert((!parent || parent->gameObject()->isTemplate() == gameObject()->isTemplate()) &&
           "templates and scene objects do not mix");
    // The world pose is read before Relink, because these getters go through parent_.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 scale = lossyScale();
    Relink(parent);
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        // Keep the world size too, as far as a per-axis scale can express it.
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world size of 3 under a parent scale of 2 gives a local scale of 1.5; under a parent
        // scale of 0 the world size is stored unchanged.
        auto keep = [](float world, float by) { return by == 0.0f ? world : world / by; };
        SetLocalScale({keep(scale.x, parentScale.x), keep(scale.y, parentScale.y), keep(scale.z, parentScale.z)});
    } else {
        // The local values are the same, but the world pose now follows another parent, so it
        // counts as a move.
        MarkChanged();
    }
    // Activity depends on every ancestor, so a new parent can switch the whole subtree on or off.
    world().RefreshActivation(gameObject());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name != head) continue;
        if (slash == std::string_view::npos) return c;
        // Siblings may share a name: if the first match lacks the rest of the path, the search
        // goes on to the next one.
        if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Starts at this transform, so it is true for the transform itself; SetParent's assert relies on
// walking the same chain.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    // A root has no sibling list here, so it reports 0.
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}
