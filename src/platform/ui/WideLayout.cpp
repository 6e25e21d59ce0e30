#include "platform/ui/WideLayout.h"

#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <utility>

void WideLayout::Place(RectTransform* target, Vector2 anchor, Vector2 position, Vector2 size) {
    if (!target) return;
    // Listed while wide: the built place is what it stood at before any wide place was taken.
    for (Entry& e : entries_)
        if (e.target.get() == target) {
            e.wide = {anchor, anchor, anchor, position, size};
            if (wide_) Apply(*target, e.wide);
            return;
        }
    entries_.push_back({Ref<RectTransform>(target), {anchor, anchor, anchor, position, size}, Read(*target)});
    if (wide_) Apply(*target, entries_.back().wide);
}

void WideLayout::Follow() {
    if (scaler && tallReference_.x <= 0) tallReference_ = scaler->referenceResolution;
    const bool wide = Screen::width() > Screen::height();
    if (wide == wide_) return;
    wide_ = wide;
    if (scaler) scaler->referenceResolution = wide ? wideReference : tallReference_;
    for (Entry& e : entries_)
        if (RectTransform* t = e.target.get()) Apply(*t, wide ? e.wide : e.tall);
}

WideLayout::Spot WideLayout::Read(const RectTransform& t) {
    return {t.anchorMin, t.anchorMax, t.pivot, t.anchoredPosition(), t.sizeDelta};
}

void WideLayout::Apply(RectTransform& t, const Spot& s) {
    // A child's place is kept in its parent's space, not as its anchoring: each one is put
    // back at its anchored place once the parent has its new size.
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    for (RectTransform* child : t.gameObject()->GetComponentsInChildren<RectTransform>(true))
        if (child != &t) kept.emplace_back(child, child->anchoredPosition());
    t.anchorMin = s.anchorMin;
    t.anchorMax = s.anchorMax;
    t.pivot = s.pivot;
    t.sizeDelta = s.size;
    t.SetAnchoredPosition(s.position);
    for (auto& [child, anchored] : kept) child->SetAnchoredPosition(anchored);
}
