#pragma once
// What the window draws over the battlefield so that no zombie goes unseen: an arrow at the
// screen's edge toward each zombie outside the view (one per direction, the nearest's, so a
// crowd does not ring the screen with arrows), and a health bar over each damaged zombie in
// view. Drawn under the screens' controls, over the scene.
//
//   FieldMarkers markers;
//   markers.Paint(renderer, look, width, height);   // once a frame, after the scene is drawn
//
// A zombie's full health is the most it has been seen with (it grows with the level when the
// zombie starts), so a bar shows only once a hit has landed.
#include "platform/util/Color.h"
#include "platform/util/Vector3.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class SceneRenderer;
class UiLook;

class FieldMarkers {
public:
    static constexpr int kDirections = 16;     // arrows at most: one per slice of the compass
    static constexpr float kEdgeMargin = 34;   // pixels from the screen's edge to an arrow's tip
    static constexpr float kHeadHeight = 2.1f; // metres above a zombie's feet its bar floats

    // One zombie as the frame sees it: where it stands on screen (drawable pixels from the
    // top left), whether that is inside the screen, and its health.
    struct Seen {
        uint64_t id = 0;
        Vector2 at;              // its feet
        Vector2 head;            // above its head
        float pixelsPerMetre = 0;
        bool inView = false;
        int health = 0;
    };
    struct Arrow {
        Vector2 tip;        // on the screen's inner edge, drawable pixels from the top left
        Vector2 direction;  // unit, from the screen's middle toward the zombie
        float distance = 0; // pixels from the middle to where the zombie is (off screen)
    };
    struct Bar {
        Vector2 centre;     // drawable pixels from the top left
        float width = 0;    // pixels
        float share = 1;    // health left of its full health, 0..1
    };
    struct Plan {
        std::vector<Arrow> arrows;
        std::vector<Bar> bars;
    };

    // The arrows and bars for these zombies on a screen of this size; remembers each zombie's
    // full health for the next frames and forgets those no longer seen.
    Plan Make(const std::vector<Seen>& zombies, int width, int height);
    // Where the ray from the middle of the screen along `direction` leaves the screen shrunk by
    // `margin` on every side.
    static Vector2 EdgePoint(Vector2 middle, Vector2 direction, int width, int height, float margin);
    // A bar's fill for this share of health left: red through green, or orange through blue with
    // the colour-blind palette. The bar's length says the same, so colour is never the only sign.
    static Color BarColour(float share);

    // Where a world point lands on the screen (drawable pixels from the top left, pixels a
    // metre spans there); false behind the camera.
    using Projection = std::function<bool(const Vector3& world, float& x, float& y, float& pixelsPerMetre)>;
    // Where a zombie with its feet at `feet` is seen. One behind the camera (far off toward the
    // bottom of the screen, as a fleeing crowd runs) is placed far out along the ground line
    // from `anchor` (the player, in view) toward it, so it still gets its arrow. False when it
    // cannot be placed at all.
    static bool Locate(const Projection& project, const Vector3& feet, const Vector3& anchor, int width, int height,
                       Seen& seen);

    // Reads the live zombies, projects them through the last drawn frame and paints; `anchor`
    // is the player's place.
    void Paint(const SceneRenderer& renderer, const UiLook& look, const Vector3& anchor, int width, int height);

private:
    std::unordered_map<uint64_t, int> fullHealth_;
};
