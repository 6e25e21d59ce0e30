/*
 * Fits a root overlay canvas to the screen. Both hooks run Refresh, which compares the wanted
 * size, scale and centre with the current ones and writes only when they differ, saving the
 * children's anchored positions before the change and restoring them after it.
 */
#include "platform/ui/Canvas.h"

#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <utility>
#include <vector>

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>();
    return scaler ? scaler->ComputeScaleFactor() : 1.0f;
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Refresh() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();

    float scale = scaleFactor();
    // At scale 2 a 1600x900 screen gives a size of 800x450 units, with the centre at (800, 450)
    // pixels.
    Vector2 size{static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
    Vector3 centre{Screen::width() * 0.5f, Screen::height() * 0.5f, 0};
    if (rt->sizeDelta == size && transform()->localScale() == Vector3(scale, scale, scale) &&
        transform()->position() == centre)
        return;

    // Children keep their anchored positions across the resize, so they follow their anchors.
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    // Read before the root changes, because anchoredPosition() is worked out from the parent's
    // current rectangle.
    for (RectTransform* child : gameObject()->GetComponentsInChildren<RectTransform>(true))
        if (child != rt) kept.emplace_back(child, child->anchoredPosition());

    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    // An overlay covers the screen wherever its object sits in the scene.
    transform()->SetLocalScale({scale, scale, scale});
    transform()->SetRotation(Quaternion::identity());
    transform()->SetPosition(centre);
    // The order of restoring does not matter: a parent's rect() depends on anchors, pivot and
    // sizes, not on its position.
    for (auto& [child, anchored] : kept) child->SetAnchoredPosition(anchored);
}

void Canvas::OnEnable() { Refresh(); }

void Canvas::LateUpdate() { Refresh(); }
