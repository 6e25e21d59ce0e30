/*
 * Looks at a point one forward step ahead of the label itself, not at the camera, so labels at
 * different places all stay parallel.
 */
#include "hud/BillboardText.h"

#include "platform/core/GameObject.h"

void BillboardText::Start() { mainCamera = Camera::main(world()); }

void BillboardText::LateUpdate() {
    if (!mainCamera) return;
    transform()->LookAt(transform()->position() + mainCamera->transform()->forward());
}
