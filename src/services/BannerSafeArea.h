#pragma once
// Keeps screen controls clear of the advertisement banner along the bottom edge: while the
// banner shows, every target is lifted by the banner's height (a target stretched over its
// parent's height gives that much up at its bottom instead), so the sticks and the buttons
// above them are never under the banner, whatever the window's shape. When the banner goes,
// the targets come back down.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/util/Vector3.h"

#include <vector>

class RectTransform;

class BannerSafeArea : public Behaviour {
public:
    std::vector<Ref<RectTransform>> targets;  // what must stay clear of the banner

    void Start() override;
    void LateUpdate() override;

    // The banner's height now, screen pixels; 0 while none shows.
    static float BannerPixels();
    // The room kept for it: its height while it shows and while its first load is out, so the
    // controls stand where they will stay from the first frame instead of jumping up when it
    // arrives. A load that fails gives the room back.
    static float ReservedPixels();

private:
    struct Base {
        Vector2 position;
        Vector2 size;
        float lift = 0;  // UI units the target is lifted by now
    };
    std::vector<Base> bases_;  // each target as the scene laid it out
};
