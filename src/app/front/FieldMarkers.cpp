/*
 * Turns the live zombies into health bars and edge arrows in three stages. Paint gathers the
 * active ones and has Locate place each on the screen, even when it is behind the camera; Make
 * then sorts them into bars and arrows, and Paint draws the result. The one state kept between
 * frames is the full health by zombie id, which Make replaces on each call. Positions count y
 * downward from the top until Paint flips them for drawing.
 */
#include "app/front/FieldMarkers.h"

#include "app/front/SceneRenderer.h"
#include "app/front/UiLook.h"
#include "common/Palette.h"
#include "common/ZombieRegistry.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const Color kArrow(1.0f, 0.35f, 0.15f, 0.95f);
const Color kArrowEdge(0.05f, 0.02f, 0.02f, 0.85f);
const Color kBarBack(0.05f, 0.05f, 0.06f, 0.85f);
const Color kBarEdge(1.0f, 1.0f, 1.0f, 0.6f);

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

// The share runs from 0 to 1: at 1 the plain fill is (0.2, 0.9, 0.15), at 0 it is (1, 0.25, 0.15).
Color FieldMarkers::BarColour(float share) {
    if (Palette::ColourBlind()) {
        const Color c = Color::Lerp(Palette::kOrange, Palette::kBlue, share);
        return {c.r, c.g, c.b, 0.95f};
    }
    return {1.0f - share * 0.8f, 0.25f + share * 0.65f, 0.15f, 0.95f};
}

Vector2 FieldMarkers::EdgePoint(Vector2 middle, Vector2 direction, int width, int height, float margin) {
    const float left = margin, right = static_cast<float>(width) - margin;
    const float top = margin, bottom = static_cast<float>(height) - margin;
    float t = 1e30f;
    if (direction.x > 1e-6f) t = std::min(t, (right - middle.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, (left - middle.x) / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (bottom - middle.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, (top - middle.y) / direction.y);
    // No side was reached because the direction is practically zero.
    if (t > 1e29f) return middle;
    // In a window narrower than two margins t can come out negative; the point then stays at the
    // middle rather than going backward.
    return {middle.x + direction.x * std::max(0.0f, t), middle.y + direction.y * std::max(0.0f, t)};
}

FieldMarkers::Plan FieldMarkers::Make(const std::vector<Seen>& zombies, int width, int height) {
    Plan plan;
    const Vector2 middle{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    // For each slice, the index into zombies of its nearest one so far, or -1 while it is empty.
    std::vector<int> nearest(kDirections, -1);
    std::vector<float> nearestDistance(kDirections, 0);
    std::unordered_map<uint64_t, int> seen;
    for (size_t i = 0; i < zombies.size(); ++i) {
        const Seen& z = zombies[i];
        const auto known = fullHealth_.find(z.id);
        // First seen with 100 and now at 60, a zombie keeps 100 as its full health and its bar
        // shows 0.6. This is noted before the view test, so one off screen is remembered as well.
        const int full = std::max(z.health, known == fullHealth_.end() ? 0 : known->second);
        seen[z.id] = full;
        if (z.inView) {
            if (z.health < full && full > 0) {
                const float w = std::clamp(z.pixelsPerMetre * 1.1f, 26.0f, 90.0f);
                plan.bars.push_back({z.head, w, std::clamp(static_cast<float>(z.health) / static_cast<float>(full), 0.0f, 1.0f)});
            }
            continue;
        }
        const Vector2 d{z.at.x - middle.x, z.at.y - middle.y};
        const float distance = Length(d);
        // The direction is later divided by this distance, so a point practically on the middle
        // gets no arrow.
        if (distance < 1) continue;
        const float angle = std::atan2(d.y, d.x) + std::numbers::pi_v<float>;
        // Straight down the screen gives pi/2 + pi, three quarters of the turn, hence slice 12 of
        // 16. Straight left gives a full turn, which would be slice 16; the clamp puts it in 15.
        const int slice = std::clamp(static_cast<int>(angle / (2 * std::numbers::pi_v<float>) * kDirections), 0, kDirections - 1);
        if (nearest[static_cast<size_t>(slice)] < 0 || distance < nearestDistance[static_cast<size_t>(slice)]) {
            nearest[static_cast<size_t>(slice)] = static_cast<int>(i);
            nearestDistance[static_cast<size_t>(slice)] = distance;
        }
    }
    // Only ids from this call survive, so the map does not grow with zombies long gone.
    fullHealth_ = std::move(seen);
    for (int s = 0; s < kDirections; ++s) {
        const int i = nearest[static_cast<size_t>(s)];
        if (i < 0) continue;
        const Seen& z = zombies[static_cast<size_t>(i)];
        const float distance = nearestDistance[static_cast<size_t>(s)];
        const Vector2 dir{(z.at.x - middle.x) / distance, (z.at.y - middle.y) / distance};
        plan.arrows.push_back({EdgePoint(middle, dir, width, height, kEdgeMargin), dir, distance});
    }
    return plan;
}

bool FieldMarkers::Locate(const Projection& project, const Vector3& feet, const Vector3& anchor, int width, int height,
                          Seen& s) {
    float x, y, ppm, hx, hy, hppm;
    if (project(feet, x, y, ppm) && project(feet + Vector3{0, kHeadHeight, 0}, hx, hy, hppm)) {
        s.at = {x, y};
        s.head = {hx, hy};
        s.pixelsPerMetre = ppm;
        // The feet alone decide: a zombie whose feet are below the screen's edge gets an arrow
        // even if its head still shows.
        s.inView = x >= 0 && x < static_cast<float>(width) && y >= 0 && y < static_cast<float>(height);
        return true;
    }
    // Behind the camera: the part of the line from the player to it that is still in front
    // of the camera shows the way on screen. Halve toward the player until a point projects.
    float ax, ay, appm;
    if (!project(anchor, ax, ay, appm)) return false;
    Vector3 toward = feet - anchor;
    // The offset is halved before each try, down to about a sixteen-millionth of the way, so the
    // first point that projects is the farthest of those tried.
    for (int i = 0; i < 24; ++i) {
        toward = toward * 0.5f;
        if (!project(anchor + toward, x, y, ppm)) continue;
        const Vector2 d{x - ax, y - ay};
        const float length = Length(d);
        if (length < 1e-3f) return false;
        // Four times the longer side puts the point well off a screen that has the anchor in view,
        // and lets a zombie that really projects nearer win the slice.
        const float far = 4.0f * static_cast<float>(std::max(width, height));
        s.at = {ax + d.x / length * far, ay + d.y / length * far};
        s.head = s.at;
        s.pixelsPerMetre = 0;
        s.inView = false;
        return true;
    }
    return false;
}

void FieldMarkers::Paint(const SceneRenderer& renderer, const UiLook& look, const Vector3& anchor, int width, int height) {
    std::vector<Seen> zombies;
    const Projection project = [&renderer](const Vector3& at, float& x, float& y, float& ppm) {
        return renderer.Project(at, x, y, ppm);
    };
    ZombieRegistry::ForEachLive([&](RegisteredZombie& z) {
        if (!z.gameObject()->activeInHierarchy()) return;
        Seen s;
        s.id = z.gameObject()->instanceId();
        s.health = z.CurrentHealth();
        if (Locate(project, z.Position(), anchor, width, height, s)) zombies.push_back(s);
    });
    const Plan plan = Make(zombies, width, height);
    const float h = static_cast<float>(height);
    for (const Bar& b : plan.bars) {
        const float bw = b.width, bh = std::max(5.0f, bw * 0.14f);
        // Flips y and makes the back one pixel larger on each side than the fill, which starts at
        // its inner corner.
        const Rect back{b.centre.x - bw * 0.5f - 1, h - b.centre.y - bh * 0.5f - 1, bw + 2, bh + 2};
        look.Fill(back, kBarBack, 2);
        // A light edge keeps the bar's whole length in sight on the dark night ground, so how
        // much is left reads by length alone, whatever the colour.
        look.Frame(back, kBarEdge, 1, 2);
        const Color fill = BarColour(b.share);
        look.Fill({back.x + 1, back.y + 1, bw * b.share, bh}, fill, 2);
    }
    // In a window 1280 wide the size is 30 up to 640 pixels from the middle, then shrinks by 0.02
    // a pixel to 16 at 1340.
    for (const Arrow& a : plan.arrows) {
        // Nearer zombies get bigger arrows.
        const float size = std::clamp(30.0f - (a.distance - static_cast<float>(std::max(width, height)) * 0.5f) * 0.02f, 16.0f, 30.0f);
        const Vector2 d{a.direction.x, -a.direction.y};  // engine pixels point up
        // The direction turned a quarter; the base corners lie 0.6 of the size to either side of
        // it.
        const Vector2 side{-d.y, d.x};
        const Vector2 tip{a.tip.x, h - a.tip.y};
        const Vector2 back{tip.x - d.x * size, tip.y - d.y * size};
        const Vector2 l{back.x + side.x * size * 0.6f, back.y + side.y * size * 0.6f};
        const Vector2 r{back.x - side.x * size * 0.6f, back.y - side.y * size * 0.6f};
        look.Triangle(tip, l, r, kArrowEdge, 3);
        look.Triangle(tip, l, r, kArrow);
    }
}
