#pragma once
// A second layout of a canvas for a window wider than tall. A canvas designed for a portrait
// phone and fitted into a landscape window's few rows comes out too small to read; with this
// on the canvas, a wide window scales the canvas for a wide design instead and moves the
// listed elements to their wide places. Back on a tall window, everything returns to the
// places the canvas was built with.
//
//   WideLayout* wide = canvas->AddComponent<WideLayout>();
//   wide->scaler = canvas->GetComponent<CanvasScaler>();
//   wide->Place(panel, {0.5f, 0.5f}, {0, 100}, {1900, 1000});   // anchor = pivot, position, size
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/util/Vector3.h"

#include <vector>

class CanvasScaler;
class RectTransform;

class WideLayout : public Behaviour {
public:
    Ref<CanvasScaler> scaler;                 // whose reference resolution follows the shape
    Vector2 wideReference{2560, 1440};        // the design size on a wide window, UI units; default 2560 x 1440

    // Where `target` stands on a wide window: anchors and pivot at `anchor`, its pivot at
    // `position` from there, `size` UI units.
    void Place(RectTransform* target, Vector2 anchor, Vector2 position, Vector2 size);
    // Whether the wide places are in use now.
    bool wide() const { return wide_; }

    void Start() override { Follow(); }
    void Update() override { Follow(); }
    // Takes the layout for the screen's present shape (a no-op when it is already in use).
    void Follow();

private:
    struct Spot {
        Vector2 anchorMin, anchorMax, pivot, position, size;
    };
    struct Entry {
        Ref<RectTransform> target;
        Spot wide;
        Spot tall;  // as the canvas was built, read when the target is listed
    };
    static Spot Read(const RectTransform& t);
    static void Apply(RectTransform& t, const Spot& s);

    std::vector<Entry> entries_;
    Vector2 tallReference_;
    bool wide_ = false;
};
