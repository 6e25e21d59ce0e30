/*
 * Puts a tick or a cross over every placement preview on show, and only with the colour-blind
 * palette. Paint asks Find for the previews afresh each frame, projects a point above each and has
 * Shape draw it twice, dark and then coloured. Shape builds its marks from Stroke's two-triangle
 * segments, in pixels with y pointing up.
 */
#include "app/front/PreviewMark.h"

#include "app/front/SceneRenderer.h"
#include "app/front/UiLook.h"
#include "common/Palette.h"
#include "defences/MineSpawner.h"
#include "defences/PlacementController.h"
#include "defences/PlacementPreview.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <cmath>

namespace {

const Color kEdge(0.02f, 0.02f, 0.04f, 0.9f);

// A thick segment from a to b as two triangles.
void Stroke(const UiLook& look, Vector2 a, Vector2 b, float width, const Color& colour) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // So short a segment has no usable direction, and dividing by its length could give NaN
    // corners.
    if (length < 1e-3f) return;
    // Half the width, at right angles to the segment: from (0,0) to (10,0) at width 4 it is (0,2).
    const Vector2 side{-dy / length * width * 0.5f, dx / length * width * 0.5f};
    const Vector2 a1{a.x + side.x, a.y + side.y}, a2{a.x - side.x, a.y - side.y};
    const Vector2 b1{b.x + side.x, b.y + side.y}, b2{b.x - side.x, b.y - side.y};
    look.Triangle(a1, a2, b1, colour);
    look.Triangle(a2, b2, b1, colour);
}

void Shape(const UiLook& look, Vector2 c, bool blocked, float width, const Color& colour) {
    const float s = PreviewMark::kPixels * 0.5f;
    if (blocked) {
        Stroke(look, {c.x - s, c.y - s}, {c.x + s, c.y + s}, width, colour);
        Stroke(look, {c.x - s, c.y + s}, {c.x + s, c.y - s}, width, colour);
        return;
    }
    // Pixels point up here: the tick's foot is below its middle.
    const Vector2 foot{c.x - s * 0.2f, c.y - s * 0.8f};
    Stroke(look, {c.x - s, c.y}, foot, width, colour);
    Stroke(look, foot, {c.x + s, c.y + s}, width, colour);
}

}  // namespace

std::vector<PreviewMark::Seen> PreviewMark::Find(World& world) {
    std::vector<Seen> seen;
    for (PlacementController* c : world.FindObjectsOfType<PlacementController>()) {
        if (!c->mevcutBarikat || !c->mevcutBarikat->activeInHierarchy()) continue;
        // Blocked is read back from the colour the preview wears, so mark and colour agree.
        seen.push_back({c->mevcutBarikat->transform()->position(),
                        PlacementPreview::ShowsColour(c->barikatRenderers, Palette::Bad(c->kirmiziRenk))});
    }
    for (MineSpawner* m : world.FindObjectsOfType<MineSpawner>()) {
        if (!m->mevcutBarikat || !m->mevcutBarikat->activeInHierarchy()) continue;
        seen.push_back({m->mevcutBarikat->transform()->position(),
                        PlacementPreview::ShowsColour({m->barikatRenderer}, Palette::Bad(m->kirmiziRenk))});
    }
    return seen;
}

void PreviewMark::Paint(World& world, const SceneRenderer& renderer, const UiLook& look, int width, int height) {
    if (!Palette::ColourBlind()) return;
    for (const Seen& s : Find(world)) {
        float x, y, ppm;
        if (!renderer.Project(s.at + Vector3{0, kHeight, 0}, x, y, ppm)) continue;
        if (x < 0 || y < 0 || x >= static_cast<float>(width) || y >= static_cast<float>(height)) continue;
        // Flipped for Shape: in a window 960 high, y 100 becomes 860.
        const Vector2 c{x, static_cast<float>(height) - y};
        const Color colour = s.blocked ? Palette::kOrange : Palette::kBlue;
        // The dark stroke goes first; the narrower one over it leaves 2.5 pixels of edge along
        // each side.
        Shape(look, c, s.blocked, 12, kEdge);
        Shape(look, c, s.blocked, 7, colour);
    }
}
