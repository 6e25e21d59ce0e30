/*
 * Draws either icon as layers of flat shapes and returns it as PNG or raw RGBA. Png and Rgba each
 * clamp the size, start from a clear page and call Draw, which picks one of the two painters. The
 * painters work through Unit, which scales unit-square coordinates to pixels. A later shape covers
 * an earlier one, so the order of the calls is the depth order.
 */
#include "app/session/MenuIcon.h"

#include "platform/plot/PngCanvas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// The icons are drawn on a unit square, (0, 0) top left, and scaled to the page.
struct Unit {
    PngCanvas& page;
    // The width scales both axes, so the page has to be square for the picture to fill it.
    double side() const { return page.width(); }
    PngCanvas::Point P(double u, double v) const { return {u * side(), v * side()}; }
    std::vector<PngCanvas::Point> Path(std::initializer_list<PngCanvas::Point> uv) const {
        std::vector<PngCanvas::Point> points;
        for (const PngCanvas::Point& p : uv) points.push_back(P(p.x, p.y));
        return points;
    }
    void Polygon(std::initializer_list<PngCanvas::Point> uv, const Color& c) const { page.FillPolygon(Path(uv), c); }
    void Disc(double u, double v, double r, const Color& c) const { page.FillCircle(P(u, v), r * side(), c); }
    // Takes two opposite corners, while the canvas wants a corner and a size; `round` is a
    // fraction of the side too.
    void Box(double u0, double v0, double u1, double v1, double round, const Color& c) const {
        page.FillRoundedRect(u0 * side(), v0 * side(), (u1 - u0) * side(), (v1 - v0) * side(), round * side(), c);
    }
    // The tile every icon stands on; its corners leave the page clear, as menus expect.
    void Tile(const Color& c) const { Box(0.04, 0.04, 0.96, 0.96, 0.18, c); }
};

const Color kNight(0.10f, 0.12f, 0.21f);
const Color kMoon(0.96f, 0.93f, 0.74f);
const Color kSkin(0.47f, 0.66f, 0.36f);
const Color kShirt(0.27f, 0.33f, 0.42f);
const Color kEye(0.95f, 0.15f, 0.10f);
const Color kWood(0.62f, 0.40f, 0.19f);
const Color kWoodDark(0.36f, 0.22f, 0.10f);

const Color kGarageNight(0.13f, 0.15f, 0.22f);
const Color kGarageWall(0.31f, 0.34f, 0.44f);
const Color kDoorSlat(0.22f, 0.24f, 0.32f);
const Color kBody(0.72f, 0.07f, 0.07f);
const Color kRoof(0.55f, 0.04f, 0.05f);
const Color kGlass(0.58f, 0.78f, 0.92f);
const Color kTyre(0.06f, 0.06f, 0.07f);
const Color kHub(0.70f, 0.72f, 0.76f);
const Color kHeadlight(1.0f, 0.88f, 0.35f);

// A plank between two points, `width` thick, as a four-cornered polygon.
void Plank(const Unit& u, PngCanvas::Point a, PngCanvas::Point b, double width) {
    // Thickness is measured straight down, so the ends stay upright and a slanted plank is
    // slightly thinner across.
    const double half = width / 2;
    u.Polygon({{a.x, a.y - half}, {b.x, b.y - half}, {b.x, b.y + half}, {a.x, a.y + half}}, kWood);
    // A nail near each end: 0.05 of a 0.80 run is about 0.06 of the way, so that share of the rise
    // keeps it on the centre line. From 0.72 to 0.84 that gives 0.7272.
    u.Disc(a.x + 0.05, a.y + (b.y - a.y) * 0.06, 0.018, kWoodDark);
    u.Disc(b.x - 0.05, b.y - (b.y - a.y) * 0.06, 0.018, kWoodDark);
}

}  // namespace

std::optional<std::string> MenuIcon::Png(Game game, int size) {
    // Clamped before the page is made: 0 gives 16 and 5000 gives 1024.
    const int side = std::clamp(size, kSmallest, kLargest);
    PngCanvas page(side, side, Color::clear());
    Draw(game, page);
    return page.Png();
}

std::vector<uint8_t> MenuIcon::Rgba(Game game, int size) {
    const int side = std::clamp(size, kSmallest, kLargest);
    PngCanvas page(side, side, Color::clear());
    Draw(game, page);
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(side) * side * 4);
    // Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Color c = page.At(x, y);
            bytes.insert(bytes.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
        }
    }
    return bytes;
}

void MenuIcon::Draw(Game game, PngCanvas& page) {
    if (game == Game::Zombies)
        DrawZombies(page);
    else
        DrawGarage(page);
}

void MenuIcon::DrawZombies(PngCanvas& page) {
    const Unit u{page};
    u.Tile(kNight);
    u.Disc(0.70, 0.27, 0.16, kMoon);
    u.Disc(0.66, 0.22, 0.035, Color(0.86f, 0.82f, 0.62f));
    u.Disc(0.76, 0.33, 0.025, Color(0.86f, 0.82f, 0.62f));
    // The zombie, arms out towards the player, its legs behind the barricade.
    u.Polygon({{0.27, 0.50}, {0.53, 0.50}, {0.50, 0.86}, {0.30, 0.86}}, kShirt);
    u.Polygon({{0.45, 0.50}, {0.80, 0.49}, {0.80, 0.57}, {0.45, 0.59}}, kSkin);
    u.Polygon({{0.45, 0.61}, {0.75, 0.62}, {0.75, 0.69}, {0.45, 0.69}}, kSkin);
    u.Disc(0.40, 0.37, 0.12, kSkin);
    u.Disc(0.36, 0.35, 0.026, kEye);
    u.Disc(0.46, 0.35, 0.026, kEye);
    u.Polygon({{0.34, 0.43}, {0.47, 0.43}, {0.46, 0.45}, {0.35, 0.45}}, kWoodDark);
    // Two planks crossed over it.
    Plank(u, {0.10, 0.72}, {0.90, 0.84}, 0.085);
    // Drawn last, so it lies over the first plank where they cross, near (0.57, 0.79).
    Plank(u, {0.10, 0.86}, {0.90, 0.74}, 0.085);
}

void MenuIcon::DrawGarage(PngCanvas& page) {
    const Unit u{page};
    u.Tile(kGarageNight);
    // The garage: a pitched front with its roll-up door.
    u.Polygon({{0.12, 0.42}, {0.50, 0.14}, {0.88, 0.42}, {0.88, 0.74}, {0.12, 0.74}}, kGarageWall);
    u.Box(0.22, 0.40, 0.78, 0.74, 0, kDoorSlat);
    // Strips in the wall's colour split the door into slats; from 0.61 down the car body hides
    // them.
    for (double v = 0.44; v < 0.72; v += 0.07) u.Box(0.22, v, 0.78, v + 0.02, 0, kGarageWall);
    // The car, side on, before the door.
    u.Polygon({{0.27, 0.63}, {0.37, 0.47}, {0.64, 0.47}, {0.76, 0.63}}, kRoof);
    u.Polygon({{0.32, 0.62}, {0.39, 0.51}, {0.49, 0.51}, {0.49, 0.62}}, kGlass);
    u.Polygon({{0.52, 0.62}, {0.52, 0.51}, {0.62, 0.51}, {0.70, 0.62}}, kGlass);
    // Covers the lower edges of the roof and windows, which reach past its top at 0.61.
    u.Box(0.08, 0.61, 0.92, 0.81, 0.06, kBody);
    u.Disc(0.88, 0.67, 0.028, kHeadlight);
    // Centred on the body's bottom edge, so half of each wheel hangs below it.
    for (double x : {0.28, 0.72}) {
        u.Disc(x, 0.81, 0.095, kTyre);
        u.Disc(x, 0.81, 0.042, kHub);
    }
}
