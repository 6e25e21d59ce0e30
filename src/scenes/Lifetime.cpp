/*
 * Schedules one delayed removal, in Start or, with onlyOnceDetached, in the first Update that
 * finds no parent.
 */
#include "scenes/Lifetime.h"

#include "platform/core/Transform.h"

void Lifetime::Start() {
    if (!onlyOnceDetached) {
        Destroy(gameObject(), seconds);
        scheduled_ = true;
    }
}

void Lifetime::Update() {
    if (scheduled_ || transform()->parent() != nullptr) return;
    Destroy(gameObject(), seconds);
    scheduled_ = true;
}
