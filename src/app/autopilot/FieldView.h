#pragma once
// What a player sees of the battlefield, refreshed each frame: where the player stands and
// faces, where the zombies still on their feet are, and where obstacles and defences stand
// in the way. It reads positions and shapes only, as eyes would; it never reads a
// component's inner state.
#include "app/autopilot/WatchedObjects.h"
#include "platform/core/Ref.h"
#include "platform/util/Quaternion.h"
#include "platform/util/Vector3.h"

#include <unordered_map>
#include <vector>

class Animator;
class BoxCollider;
class GameObject;
class World;

class FieldView {
public:
    // Something solid the player cannot walk through, as a box on the ground.
    struct Blocker {
        Vector3 centre;
        Quaternion rotation = Quaternion::identity();
        Vector3 halfExtents;
        // Whether a point on the ground lies inside this box grown by `margin` metres.
        bool Covers(const Vector3& point, float margin) const;
        // Whether it surely covers no point on the ground within `reach` of `around` (false
        // when that is not sure).
        bool OutOfReach(const Vector3& around, float reach, float margin) const;

        // The box readied for many points at one margin: what Covers works out from the box
        // alone (its inverse turn, its grown sides and corner) is worked out once.
        class Probe {
        public:
            Probe(const Blocker& box, float margin);
            bool Covers(const Vector3& point) const;

        private:
            Vector3 centre_;
            Quaternion inverse_;
            float reachX_, reachZ_;  // half sides grown by the margin
            float cornerSqr_;
            bool upright_;
        };

    private:
        bool Upright() const;
        float CornerSqr(float margin) const;
    };

    explicit FieldView(World& world);

    // Looks again. False while there is no player to be seen (a scene is loading).
    bool Refresh();

    Vector3 playerPosition() const { return playerPosition_; }
    Vector3 playerForward() const { return playerForward_; }
    // Zombies still standing (not collapsing), in the scene's order.
    const std::vector<Vector3>& zombies() const { return zombies_; }
    const std::vector<Blocker>& blockers() const { return blockers_; }

    // The standing zombie nearest the player and its distance; distance is infinite when none.
    float NearestZombieDistance() const;
    // How many standing zombies are within `radius` of `point` (on the ground plane).
    int ZombiesNear(const Vector3& point, float radius) const;
    // The blockers that may cover a point within `reach` of `around`, grown by `margin`, in order.
    std::vector<Blocker> BlockersWithin(const Vector3& around, float reach, float margin) const;

private:
    // A component GetComponent<T>() answered for an object, looked up once: the component search
    // casts every component it passes, and zombies and blockers are looked at again and again.
    template <class T>
    struct Known {
        Ref<GameObject> owner;
        Ref<T> component;
    };
    template <class T>
    using KnownComponents = std::unordered_map<const GameObject*, Known<T>>;
    template <class T>
    static const T* Recall(KnownComponents<T>& known, GameObject& o);
    template <class T>
    static void ForgetGone(KnownComponents<T>& known, size_t seen);

    void SeeZombies();
    void SeeBlockers();
    void AddBlocker(GameObject* o);

    World& world_;
    WatchedObjects taggedZombies_;
    WatchedObjects taggedBlockers_;  // level obstacles, barricades and turrets
    KnownComponents<Animator> poses_;
    KnownComponents<BoxCollider> boxes_;
    Ref<GameObject> player_;
    Vector3 playerPosition_;
    Vector3 playerForward_ = Vector3::forward();
    std::vector<Vector3> zombies_;
    std::vector<Blocker> blockers_;
    int framesSinceBlockers_ = 0;
};
