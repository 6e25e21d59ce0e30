#include "app/autopilot/FieldView.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "common/SceneNames.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kBlockerRefreshFrames = 30;  // defences break and appear; look again twice a second

float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// The walk planner asks about dozens of points a frame against every blocker, and most blockers
// are far away. A box that only turns about the vertical keeps flat distances, so a point
// farther from its centre than the box's grown corner cannot be inside. The reject keeps a wide
// margin over rounding and over a rotation that is not quite of unit length.
bool FieldView::Blocker::Upright() const {
    const float norm = rotation.y * rotation.y + rotation.w * rotation.w;
    return rotation.x == 0 && rotation.z == 0 && std::fabs(norm - 1.0f) < 1e-3f;
}

float FieldView::Blocker::CornerSqr(float margin) const {
    const float ax = halfExtents.x + margin, az = halfExtents.z + margin;
    return (ax * ax + az * az + 1e-3f) / 0.99f;
}

bool FieldView::Blocker::Covers(const Vector3& point, float margin) const { return Probe(*this, margin).Covers(point); }

FieldView::Blocker::Probe::Probe(const Blocker& box, float margin)
    : centre_(box.centre),
      inverse_(Quaternion::Inverse(box.rotation)),
      reachX_(box.halfExtents.x + margin),
      reachZ_(box.halfExtents.z + margin),
      cornerSqr_(box.CornerSqr(margin)),
      upright_(box.Upright()) {}

bool FieldView::Blocker::Probe::Covers(const Vector3& point) const {
    if (upright_) {
        const float dx = point.x - centre_.x, dz = point.z - centre_.z;
        if (dx * dx + dz * dz > cornerSqr_) return false;
    }
    const Vector3 local = inverse_ * (point - centre_);
    return std::fabs(local.x) <= reachX_ && std::fabs(local.z) <= reachZ_;
}

// Every point within `reach` is beyond the corner by more than rounding could close.
bool FieldView::Blocker::OutOfReach(const Vector3& around, float reach, float margin) const {
    if (!Upright()) return false;
    const float dx = around.x - centre.x, dz = around.z - centre.z;
    return std::sqrt(dx * dx + dz * dz) > reach + std::sqrt(CornerSqr(margin)) + 0.01f;
}

FieldView::FieldView(World& world)
    : world_(world),
      taggedZombies_(world, [](const GameObject& o) { return o.CompareTag(SceneNames::ZombieTag); }),
      taggedBlockers_(world, [](const GameObject& o) {
          return o.CompareTag(SceneNames::ObstacleTag) || o.CompareTag(SceneNames::BarikatTag) ||
                 o.CompareTag(SceneNames::TurretTag);
      }) {}

bool FieldView::Refresh() {
    if (!player_ || !player_->activeInHierarchy()) {
        player_ = world_.FindWithTag(SceneNames::PlayerTag);
        framesSinceBlockers_ = kBlockerRefreshFrames;  // a new scene: look at everything again
    }
    if (!player_) return false;
    playerPosition_ = player_->transform()->position();
    playerForward_ = player_->transform()->forward();
    SeeZombies();
    if (++framesSinceBlockers_ >= kBlockerRefreshFrames) {
        SeeBlockers();
        framesSinceBlockers_ = 0;
    }
    return true;
}

void FieldView::SeeZombies() {
    zombies_.clear();
    for (GameObject* z : taggedZombies_.Look()) {
        if (z->destroyQueued() || !z->activeInHierarchy()) continue;
        // A collapsing body is no threat; the death animation shows it.
        const Animator* pose = Recall(poses_, *z);
        if (pose && pose->GetBool(SceneNames::IsDeath)) continue;
        zombies_.push_back(z->transform()->position());
    }
    ForgetGone(poses_, zombies_.size());  // the fallen
}

// What GetComponent<T>() answers, remembered while the object and its component last. An object
// without one is asked again each time, as is one whose component is being destroyed.
template <class T>
const T* FieldView::Recall(KnownComponents<T>& known, GameObject& o) {
    Known<T>& k = known[&o];
    if (k.owner.get() != &o || !k.component || k.component->destroyQueued()) {
        k.owner = &o;
        k.component = o.GetComponent<T>();
    }
    return k.component.get();
}

// Drops what is remembered of objects that are gone, once they outnumber the `seen` ones.
template <class T>
void FieldView::ForgetGone(KnownComponents<T>& known, size_t seen) {
    if (known.size() > 2 * seen + 64) std::erase_if(known, [](const auto& entry) { return !entry.second.owner; });
}

void FieldView::SeeBlockers() {
    blockers_.clear();
    const std::vector<GameObject*>& tagged = taggedBlockers_.Look();
    for (std::string_view tag : {SceneNames::ObstacleTag, SceneNames::BarikatTag, SceneNames::TurretTag})
        for (GameObject* o : tagged)
            if (o->CompareTag(tag) && !o->destroyQueued() && o->activeInHierarchy()) AddBlocker(o);
    ForgetGone(boxes_, blockers_.size());  // broken defences
}

void FieldView::AddBlocker(GameObject* o) {
    const BoxCollider* box = Recall(boxes_, *o);
    if (!box) return;
    const Transform* t = o->transform();
    const Vector3 half = Vector3::Scale(box->size, t->lossyScale()) * 0.5f;
    Blocker b;
    b.centre = t->TransformPoint(box->center);
    if (o->CompareTag(SceneNames::ObstacleTag)) {
        // Level obstacles stand upright and only turn about the vertical.
        b.rotation = t->rotation();
        b.halfExtents = half;
    } else {
        // A defence may stand on any of its axes (turrets stand on their z): keep clear of a
        // square as wide as its widest side.
        const float widest = std::fmax(half.x, std::fmax(half.y, half.z));
        b.halfExtents = {widest, widest, widest};
    }
    blockers_.push_back(b);
}

float FieldView::NearestZombieDistance() const {
    float best = std::numeric_limits<float>::infinity();
    for (const Vector3& z : zombies_) best = std::fmin(best, FlatDistance(z, playerPosition_));
    return best;
}

int FieldView::ZombiesNear(const Vector3& point, float radius) const {
    int n = 0;
    for (const Vector3& z : zombies_)
        if (FlatDistance(z, point) <= radius) ++n;
    return n;
}

std::vector<FieldView::Blocker> FieldView::BlockersWithin(const Vector3& around, float reach, float margin) const {
    std::vector<Blocker> near;
    for (const Blocker& b : blockers_)
        if (!b.OutOfReach(around, reach, margin)) near.push_back(b);
    return near;
}

