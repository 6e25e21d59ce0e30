/*
 * Turns the live UI into a Json snapshot that a caller can search by name. Take picks the active
 * root overlay canvases and sorts them, and Walk descends each one, parents before children,
 * adding an Element for each active object with a RectTransform. Box converts rects for elements
 * and pause items alike, so both share one coordinate system.
 */
#include "app/front/ScreenInventory.h"

#include "app/front/PauseMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A box in window pixels, origin top left, from a rect in screen pixels with its origin lower left.
Json Box(const Rect& r, int height) {
    const auto px = [](float v) { return std::round(v * 10) / 10; };
    // The flip uses the rect's upper edge: at height 720, a rect with y 600 and height 40 has yMax
    // 640 and gets y 80.
    return Json{{"x", px(r.x)}, {"y", px(static_cast<float>(height) - r.yMax())}, {"w", px(r.width)}, {"h", px(r.height)}};
}

// Corners 0 and 2 are diagonal opposites; taking min and max keeps the width and height from going
// negative when an element is mirrored.
Rect ScreenRect(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

Json Element(const GameObject& o, const RectTransform& rt, int height) {
    Json e{{"name", o.name}};
    e.update(Box(ScreenRect(rt), height));
    if (const Text* text = o.GetComponent<Text>(); text && text->isActiveAndEnabled()) e["text"] = text->text;
    if (const Selectable* control = o.GetComponent<Selectable>(); control && control->isActiveAndEnabled()) {
        e["control"] = true;
        e["interactable"] = control->IsInteractable();
    }
    if (const Toggle* toggle = o.GetComponent<Toggle>(); toggle && toggle->isActiveAndEnabled()) e["on"] = toggle->isOn();
    return e;
}

void Walk(const GameObject& o, int height, Json& out) {
    // An inactive object hides its whole branch, so its children are not visited either.
    if (!o.activeInHierarchy()) return;
    // An object without a RectTransform gives no entry, but its children are still walked.
    if (const RectTransform* rt = o.GetComponent<RectTransform>()) out.push_back(Element(o, *rt, height));
    for (const Transform* child : o.transform()->children()) Walk(*child->gameObject(), height, out);
}

}  // namespace

Json ScreenInventory::Take(const World& world, int height, bool paused, const PauseMenu* panel) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas() && c->renderMode == RenderMode::ScreenSpaceOverlay)
            canvases.push_back(c);
    // The painter's order: a higher sorting order is drawn over a lower one.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Json elements = Json::array();
    for (const Canvas* c : canvases) Walk(*c->gameObject(), height, elements);
    Json screen{{"scene", world.activeScene().name}, {"paused", paused}, {"elements", std::move(elements)}};
    // Without a panel the "pause" key is absent; a panel with no items gives an empty array.
    if (panel) {
        Json items = Json::array();
        for (const PauseMenu::Item& item : panel->items()) {
            Json e{{"name", item.label}};
            e.update(Box(item.rect, height));
            items.push_back(std::move(e));
        }
        screen["pause"] = std::move(items);
    }
    return screen;
}
