#pragma once
// The box targets beyond the mesh are brought into. Engine-internal, for Navigation.
#include <DetourNavMesh.h>

class NavWalkableBounds {
public:
    // Up and down the tile's bounds; sideways the walkable polygons' own bounds, not the
    // tile's, which reach out to the level's outer walls, and `inset` metres inside them: a
    // target beyond the mesh is then brought just inside its edge, over the edge polygon (on
    // its rim the inside test goes either way), where the last request's polygon or the
    // smallest search box finds it.
    static void Of(const dtMeshTile& tile, float inset, float* min, float* max);
};
