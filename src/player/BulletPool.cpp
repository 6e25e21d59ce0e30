#include "player/BulletPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/util/FieldLimits.h"

void BulletPool::Awake() {
    Instance = this;
    initialSize = FieldLimits::AtLeast("BulletPool", "initialSize", initialSize, 0);
    if (!HasTemplate()) return;
    for (int i = 0; i < initialSize; ++i) {
        GameObject* copy = MakeCopy();
        copy->SetActive(false);
        pool.emplace_back(copy);
    }
}

// A pool without its template makes and fires nothing rather than copying a missing object.
bool BulletPool::HasTemplate() const {
    if (bulletPrefab) return true;
    Debug::LogError("BulletPool: bulletPrefab is not set; set it to the bullet template. No bullet is made.");
    return false;
}

GameObject* BulletPool::MakeCopy() { return Instantiate(bulletPrefab.get(), Vector3::zero(), Quaternion::identity()); }

GameObject* BulletPool::GetBullet(const Vector3& position, const Quaternion& rotation) {
    if (!HasTemplate()) return nullptr;
    // A pooled bullet that hit something has destroyed itself; it is no longer idle.
    while (!pool.empty() && !pool.front()) pool.pop_front();
    GameObject* bullet;
    if (pool.empty()) {
        bullet = MakeCopy();
    } else {
        bullet = pool.front().get();
        pool.pop_front();
    }
    bullet->transform()->SetPositionAndRotation(position, rotation);
    bullet->SetActive(true);
    return bullet;
}

void BulletPool::ReturnBullet(GameObject* bullet) {
    if (!bullet) return;
    bullet->SetActive(false);
    pool.emplace_back(bullet);
}
