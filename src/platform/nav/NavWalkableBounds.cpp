/*
 * Copies the tile header's box, then narrows x and z to the extent of the tile's vertices, less
 * the inset.
 */
#include "platform/nav/NavWalkableBounds.h"

#include <DetourCommon.h>

#include <algorithm>
#include <limits>

void NavWalkableBounds::Of(const dtMeshTile& tile, float inset, float* min, float* max) {
    dtVcopy(min, tile.header->bmin);
    dtVcopy(max, tile.header->bmax);
    if (tile.header->vertCount == 0) return;
    for (int axis : {0, 2}) {
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        for (int i = 0; i < tile.header->vertCount; ++i) {
            lo = std::min(lo, tile.verts[i * 3 + axis]);
            hi = std::max(hi, tile.verts[i * 3 + axis]);
        }
        // Capped at half the extent to keep min from passing max, which FindTarget's std::clamp
        // requires: 0.01 m wide with inset 0.01 gives 0.005, the middle.
        const float edge = std::min(inset, (hi - lo) / 2);
        min[axis] = lo + edge;
        max[axis] = hi - edge;
    }
}
