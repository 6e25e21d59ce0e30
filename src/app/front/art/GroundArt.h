#pragma once
// The yard's ground, made at start: a square image over the whole yard whose colour is a tint
// of the ground's own colour (dusty dirt, patches of grass kept short by the fighting in the
// middle, a cracked concrete road across the yard), and a second, one byte a texel, of a fine
// grain that repeats every few metres and is laid over the tint close up. The renderer spreads
// the tint over kYardMetres and the grain over kGrainMetres. The grain is seen shrunk, so it
// is kept apart from the tint in the fewest bytes a texel: a software rasteriser reads it
// scattered, and every byte less is memory it does not wait for.
#include <cstdint>
#include <vector>

class GroundArt {
public:
    static constexpr int kSize = 1024;             // texels a side
    static constexpr float kYardMetres = 128.0f;   // the tint covers this square round the middle
    static constexpr float kGrainMetres = 8.0f;    // the grain repeats this often
    static constexpr float kRoadX = 17.0f;          // m east of the middle: the road's middle line, along z
    static constexpr float kRoadHalfWidth = 3.0f;  // m each side of it

    // kSize * kSize RGBA texels, rows from world -z to +z; the tint is stored halved (128 = 1)
    // and the alpha is opaque.
    static std::vector<uint8_t> BuildTint();
    static std::vector<uint8_t> BuildGrain();  // kSize * kSize texels of one byte, 255 = 1
    // The tint at a yard point (world x, z in metres; 1 = the ground's own colour), as Build
    // stores it: for tests and the probes that read the ground.
    static void TintAt(float x, float z, float rgb[3]);
    static float GrainAt(float x, float z);  // 0..1
};
