#pragma once
// The primitive meshes in the sizes the scene data assumes: a unit cube, a sphere of diameter
// 1, a capsule and a cylinder 2 high and 1 across (along y), a 10 x 10 plane facing up, and a
// unit quad facing -z; then the front end's own shapes for its art (ArtMesh): a coarse capsule
// for limbs, a coarse ball, a roof (a unit prism with its ridge along z at the top) and a thin
// ring of diameter 1 lying flat. Triangles of position and normal, all wound one way seen
// from the side they face: counter-clockwise on the window, through the view's reflection.
#include "platform/render/Renderer.h"

#include <vector>

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
};

class Meshes {
public:
    static std::vector<MeshVertex> Build(int kind);  // a PrimitiveType or ArtMesh value
    // Whether the mesh is a closed surface: its far side is always behind its near side, so
    // the renderer can cull it. The plane, the quad and the ring are one-sided and seen from
    // both sides.
    static bool Closed(int kind);
};
