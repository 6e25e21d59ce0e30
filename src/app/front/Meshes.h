#pragma once
// The primitive meshes in the sizes the scene data assumes: a unit cube, a sphere of diameter
// 1, a capsule and a cylinder 2 high and 1 across (along y), a 10 x 10 plane facing up, and a
// unit quad facing -z; then the front end's own shapes for its art (ArtMesh): a coarse capsule
// for limbs, a coarse ball, a roof (a unit prism with its ridge along z at the top) and a thin
// ring of diameter 1 lying flat. Triangles of position and normal, all wound one way seen
// from the side they face: counter-clockwise on the window, through the view's reflection.
#include "platform/render/Renderer.h"

#include <cstdint>
#include <vector>

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
};

// A mesh as the renderer uploads it: each corner stored once, and the triangles as indices.
struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // three a triangle, in Build's order and winding
};

class Meshes {
public:
    // Coarse: a twin of a fifth of the triangles, for limbs and balls a texel or two thick in
    // the sun's map (LevelOfDetail); only the art's limb and ball have one, and Build gives no
    // triangles for another kind's.
    enum class Detail { Full, Coarse };
    static std::vector<MeshVertex> Build(int kind, Detail detail = Detail::Full);  // a PrimitiveType or ArtMesh value
    static bool HasCoarse(int kind);
    // Build's triangles with the corners they share (same place, same normal) stored once: a
    // software rasteriser shades each stored corner once per instance, not once per triangle.
    static IndexedMesh Indexed(int kind, Detail detail = Detail::Full);
    // Whether the mesh is a closed surface: its far side is always behind its near side, so
    // the renderer can cull it. The plane, the quad and the ring are one-sided and seen from
    // both sides.
    static bool Closed(int kind);
};
