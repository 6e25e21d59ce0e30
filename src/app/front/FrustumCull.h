#pragma once
// Which instances a camera (or the sun's shadow box) can see: the six planes of a
// view-projection matrix, and a test of an instance's bounding sphere against them. The town
// round the yard and a crowd mostly out of view cost no vertex work once culled.
#include "app/front/SceneFrame.h"

#include <array>
#include <vector>

class FrustumCull {
public:
    // `viewProj` column-major, clip space with z in -w..w (OpenGL).
    explicit FrustumCull(const std::array<float, 16>& viewProj);
    bool Sees(const Vector3& centre, float radius) const;
    // The instances of one mesh whose bounding sphere is in view, into `out` (cleared first).
    // `meshRadius`: the mesh's own bounding radius at scale 1.
    void Keep(const std::vector<MeshInstance>& in, float meshRadius, std::vector<MeshInstance>& out) const;
    // The point lights whose reach (their radius, at least `minRadius`) is in view, into `out`
    // (cleared first): a light out of it adds nothing to any pixel, which is exact to skip.
    void Keep(const std::vector<PointLight>& in, float minRadius, std::vector<PointLight>& out) const;
    // The bounding radius of a mesh kind at scale 1.
    static float MeshRadius(int kind);

private:
    std::array<std::array<float, 4>, 6> planes_{};  // a x + b y + c z + d >= 0 inside, normalised
};
