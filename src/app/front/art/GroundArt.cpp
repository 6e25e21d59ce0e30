/*
 * Paints the ground from wrapping value noise and fixed seeds, keeping no state between calls. The
 * build methods walk the texels, turn each texel's centre into metres and ask the matching point
 * method for the value, which they pack into bytes. A probe calling a point method therefore reads
 * the same ground as the image, before rounding.
 */
#include "app/front/art/GroundArt.h"

#include <algorithm>
#include <cmath>

namespace {

// Value noise on a lattice of `cells` a side that wraps, so the image repeats without a seam.
float Lattice(int x, int y, int cells, unsigned seed) {
    // C++ keeps the sign in %, so `cells` is added back before the second %: with 6 cells, -1
    // becomes 5 and 6 becomes 0, which joins the two edges.
    x = ((x % cells) + cells) % cells;
    y = ((y % cells) + cells) % cells;
    unsigned n = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return static_cast<float>((n ^ (n >> 16)) & 0xffffu) / 65535.0f;
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

// u, v in 0..1 over the wrapping square.
float Noise(float u, float v, int cells, unsigned seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
    const float a = Lattice(x0, y0, cells, seed), b = Lattice(x0 + 1, y0, cells, seed);
    const float c = Lattice(x0, y0 + 1, cells, seed), d = Lattice(x0 + 1, y0 + 1, cells, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Doubling a whole cell count keeps each octave wrapping at the same edge, and dividing by the
// summed weight (1.875 for four octaves) brings the result back to 0..1. It needs at least one
// octave, or it ends in 0/0.
float Fbm(float u, float v, int cells, unsigned seed, int octaves) {
    float sum = 0, weight = 0, amp = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Noise(u, v, cells << o, seed + static_cast<unsigned>(o));
        weight += amp;
        amp *= 0.5f;
    }
    return sum / weight;
}

float Step(float edge0, float edge1, float x) { return Smooth(std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f)); }

}  // namespace

void GroundArt::TintAt(float x, float z, float rgb[3]) {
    const float u = x / kYardMetres + 0.5f, v = z / kYardMetres + 0.5f;
    // Grass in patches, thinner towards the trampled middle.
    const float middle = std::sqrt(x * x + z * z);
    // No grass within 10 m of the middle, full patches from 24 m; at 17 m the second Step gives
    // 0.5, so a patch shows half its green.
    const float grass = Step(0.56f, 0.68f, Fbm(u, v, 6, 11, 4)) * Step(10, 24, middle);
    const float dust = Fbm(u, v, 16, 23, 3);
    const float dirt[3] = {1.0f + 0.1f * dust, 0.97f + 0.07f * dust, 0.92f + 0.04f * dust};
    const float green[3] = {0.78f, 1.1f, 0.72f};
    for (int i = 0; i < 3; ++i) rgb[i] = dirt[i] + (green[i] - dirt[i]) * grass;
    // The cracked road across the yard: grey slabs, dark cracks, a worn edge.
    const float edge = kRoadHalfWidth + 0.5f * (Noise(u, v, 128, 31) - 0.5f);
    if (std::abs(x - kRoadX) < edge) {
        // Thin cracks where a fine noise crosses its middle, and the joints between slabs.
        const float crack = std::abs(Fbm(u, v, 96, 41, 2) - 0.5f);
        // fmod keeps the sign of its input, so 1000 is added to stay positive across the yard;
        // without it the whole negative side would count as joint. A joint is 0.12 m wide, about
        // one texel, every 6 m.
        const float slab = std::fmod(z + 1000, 6.0f) < 0.12f ? 0.72f : 1.0f;
        const float shade = (crack < 0.01f ? 0.66f : 0.92f + 0.08f * dust) * slab;
        rgb[0] = 0.86f * shade;
        rgb[1] = 0.88f * shade;
        rgb[2] = 0.92f * shade;
    }
}

float GroundArt::GrainAt(float x, float z) {
    const float u = x / kGrainMetres, v = z / kGrainMetres;
    // floor, unlike a cast, keeps negative points in 0..1: x = -2 gives u = -0.25 and fu = 0.75.
    const float fu = u - std::floor(u), fv = v - std::floor(v);
    // Pebbles on a fine dust: a few bright grains over soft noise.
    const float soft = Fbm(fu, fv, 16, 7, 4);
    const float pebble = Noise(fu, fv, 128, 9);
    return std::clamp(soft * 0.8f + (pebble > 0.8f ? 0.25f : 0.0f), 0.0f, 1.0f);
}

std::vector<uint8_t> GroundArt::BuildTint() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4);
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col) {
            const float s = (static_cast<float>(col) + 0.5f) / kSize, t = (static_cast<float>(row) + 0.5f) / kSize;
            float rgb[3];
            TintAt((s - 0.5f) * kYardMetres, (t - 0.5f) * kYardMetres, rgb);
            uint8_t* p = &pixels[(static_cast<size_t>(row) * kSize + static_cast<size_t>(col)) * 4];
            // Halving leaves headroom for tints above 1: a green of 1.1 is stored as 140.
            for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::clamp(rgb[i] * 128.0f, 0.0f, 255.0f));
            p[3] = 255;
        }
    return pixels;
}

std::vector<uint8_t> GroundArt::BuildGrain() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize);
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col) {
            const float s = (static_cast<float>(col) + 0.5f) / kSize, t = (static_cast<float>(row) + 0.5f) / kSize;
            pixels[static_cast<size_t>(row) * kSize + static_cast<size_t>(col)] =
                static_cast<uint8_t>(GrainAt(s * kGrainMetres, t * kGrainMetres) * 255.0f);
        }
    return pixels;
}
