/*
 * Picks, by its size on the map, whether an instance may use its kind's coarse mesh; with no texel
 * scale set, none may.
 */
#include "app/front/LevelOfDetail.h"

#include "app/front/Meshes.h"

#include <algorithm>
#include <cmath>

LevelOfDetail LevelOfDetail::Parallel(float texelsPerMetre) {
    LevelOfDetail d;
    d.texels_ = texelsPerMetre;
    return d;
}

LevelOfDetail LevelOfDetail::Full() { return {}; }

bool LevelOfDetail::Coarse(int kind, const MeshInstance& instance) const {
    if (texels_ <= 0 || !Meshes::HasCoarse(kind)) return false;
    const auto& m = instance.model;
    auto squared = [&](size_t col) { return m[col] * m[col] + m[col + 1] * m[col + 1] + m[col + 2] * m[col + 2]; };
    // The section round the mesh's axis (y), 1 across at scale 1; a ball's every way.
    float across = std::max(squared(0), squared(8));
    if (kind == static_cast<int>(ArtMesh::Ball)) across = std::max(across, squared(4));
    // Half the width times the scale: 0.12 m across at 30 texels a metre gives 1.8, under 2, so
    // coarse.
    return 0.5f * std::sqrt(across) * texels_ < kRadius;
}
