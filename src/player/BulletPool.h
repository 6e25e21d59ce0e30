#pragma once
// A queue of idle bullet copies made up front. The game's firing path creates a fresh bullet
// per shot and does not draw from it; it is offered for scenes that want pooled bullets.
//
//   GameObject* b = BulletPool::Instance->GetBullet(muzzle->position(), muzzle->rotation());
//   ...
//   BulletPool::Instance->ReturnBullet(b);
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/util/Quaternion.h"
#include "platform/util/Vector3.h"
#include "platform/context/ClassWide.h"

#include <deque>

class GameObject;

class BulletPool : public Behaviour {
public:
    struct InstanceTag;
    static constexpr ClassWide<Ref<BulletPool>, InstanceTag> Instance{};  // the last pool created; none before the first
    Ref<GameObject> bulletPrefab;            // what the pool holds
    int initialSize = 100;                   // inactive copies made at creation; default 100, >= 0

    void Awake() override;
    // The oldest idle copy (a new one when none is idle), placed, switched on and returned;
    // nullptr (with an error) when the pool has no bullet template.
    GameObject* GetBullet(const Vector3& position, const Quaternion& rotation);
    // Switches the bullet off and queues it as idle.
    void ReturnBullet(GameObject* bullet);

    int idleCount() const { return static_cast<int>(pool.size()); }

private:
    bool HasTemplate() const;
    GameObject* MakeCopy();

    std::deque<Ref<GameObject>> pool;  // idle bullets, oldest first
};
