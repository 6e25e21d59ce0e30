#pragma once
// With the colour-blind palette, a shape over each placement preview so that its colour is not
// the only sign: a tick where the defence may stand, a cross where it is blocked. The default
// palette draws nothing; its green and red stay as they are.
//
//   PreviewMark::Paint(world, renderer, look, width, height);   // once a frame, after the scene
#include "platform/util/Vector3.h"

#include <vector>

class SceneRenderer;
class UiLook;
class World;

class PreviewMark {
public:
    static constexpr float kHeight = 1.6f;   // metres above a preview's foot the mark floats
    static constexpr float kPixels = 34;     // the mark's size

    // One preview as the frame sees it: whether it stands blocked.
    struct Seen {
        Vector3 at;
        bool blocked = false;
    };
    // The previews now shown by the placement controllers and the mine spawner.
    static std::vector<Seen> Find(World& world);
    static void Paint(World& world, const SceneRenderer& renderer, const UiLook& look, int width, int height);
};
