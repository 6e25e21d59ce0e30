/*
 * Finds the main camera by scanning the world's objects in order; depth plays no part, and objects
 * queued for destruction are skipped.
 */
#include "platform/render/Camera.h"

#include "platform/core/World.h"

Camera* Camera::main(const World& world) {
    for (GameObject* o : world.objects()) {
        if (o->destroyQueued() || !o->activeInHierarchy() || !o->CompareTag("MainCamera")) continue;
        for (Camera* c : o->GetComponents<Camera>())
            if (c->enabled()) return c;
    }
    return nullptr;
}
