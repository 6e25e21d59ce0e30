#pragma once
// Which instances of a mesh are drawn so small that the mesh's coarse twin (Meshes::Detail)
// looks the same: those whose section is under kRadius texels in radius, where a square section
// strays from the round one by under half a texel. In the sun's map a crowd's limbs are a
// texel or two thick: drawn coarse they cost a fifth of the triangles, and their shadows, soft
// over a texel, do not change. (In the camera's view the same limbs are also a pixel or two
// thick, but lit: there the square section shows along their edges, so the camera keeps the
// full meshes.)
#include "app/front/SceneFrame.h"

class LevelOfDetail {
public:
    static constexpr float kRadius = 2;  // texels

    // A parallel view (the sun's) whose map spans `texelsPerMetre` everywhere.
    static LevelOfDetail Parallel(float texelsPerMetre);
    static LevelOfDetail Full();  // every instance with its full mesh

    // Whether this instance of `kind` may be drawn with the kind's coarse twin.
    bool Coarse(int kind, const MeshInstance& instance) const;

private:
    float texels_ = 0;
};
