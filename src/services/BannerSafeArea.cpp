/*
 * Lifts UI targets clear of a bottom banner. Start records each target's original place and size,
 * and LateUpdate works from those values, not the current ones, so lifts never add up. Space is
 * also kept while a banner is still loading.
 */
#include "services/BannerSafeArea.h"

#include "platform/ui/RectTransform.h"
#include "services/BannerManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

float BannerSafeArea::BannerPixels() {
    if (!BannerManager::Instance || !BannerManager::Instance->bannerView) return 0;
    const BannerView& banner = *BannerManager::Instance->bannerView;
    if (!banner.loaded() || !banner.visible() || banner.position() != AdPosition::Bottom) return 0;
    return static_cast<float>(std::max(0, banner.size().height));
}

float BannerSafeArea::ReservedPixels() {
    if (!BannerManager::Instance || !BannerManager::Instance->bannerView) return 0;
    const BannerView& banner = *BannerManager::Instance->bannerView;
    const bool coming = !banner.loaded() && banner.loading();
    if (!coming || banner.position() != AdPosition::Bottom) return BannerPixels();
    return static_cast<float>(std::max(0, banner.size().height));
}

void BannerSafeArea::Start() {
    bases_.clear();
    for (const Ref<RectTransform>& t : targets)
        bases_.push_back(t ? Base{t->anchoredPosition(), t->sizeDelta} : Base{});
    LateUpdate();
}

void BannerSafeArea::LateUpdate() {
    const float pixels = ReservedPixels();
    // Targets added to the end after Start have no recorded base and are skipped.
    for (size_t i = 0; i < targets.size() && i < bases_.size(); ++i) {
        RectTransform* t = targets[i].get();
        if (!t) continue;
        // Converts pixels to the target's own units: 150 pixels at a vertical scale of 1.5 give a
        // lift of 100. The floor of 0.01 prevents division by zero.
        const float lift = pixels / std::max(0.01f, std::abs(t->transform()->lossyScale().y));
        Base& base = bases_[i];
        if (std::abs(lift - base.lift) < 0.01f) continue;
        base.lift = lift;
        // Equal vertical anchors mean a fixed height, so the target moves up whole.
        if (t->anchorMax.y <= t->anchorMin.y) {
            t->SetAnchoredPosition({base.position.x, base.position.y + lift});
            continue;
        }
        // A stretched target keeps its top: its children keep their anchored places while it
        // gives up its bottom, so those anchored low rise with it and the rest stay.
        std::vector<std::pair<RectTransform*, Vector2>> kept;
        for (RectTransform* child : t->gameObject()->GetComponentsInChildren<RectTransform>(true))
            if (child != t) kept.emplace_back(child, child->anchoredPosition());
        t->sizeDelta = {base.size.x, base.size.y - lift};
        // With pivot 0.5 and a lift of 100, the height shrinks by 100 and the pivot rises 50, so
        // the top edge stays and the bottom rises 100.
        t->SetAnchoredPosition({base.position.x, base.position.y + lift * (1 - t->pivot.y)});
        for (auto& [child, anchored] : kept) child->SetAnchoredPosition(anchored);
    }
}
