#include "platform/nav/NavMeshBaker.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <memory>

namespace {

// Beyond this many columns the heightfield's memory grows past what a level should need;
// a coarser cell size is the fix.
constexpr long long kMaxColumns = 4096LL * 4096LL;
constexpr unsigned short kWalkFlag = 1;

// Keeps the first error Recast reports, so a failed bake can say why.
class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
    }
};

struct Deleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Deleter>;

// The triangles of all boxes, wound so that each faces out of its box (Recast reads the
// winding to tell floors from ceilings).
struct TriangleSoup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

void AddBox(rcContext& ctx, const NavBox& box, float maxSlope, TriangleSoup& soup) {
    const auto corners = box.Corners();
    const int base = static_cast<int>(soup.verts.size() / 3);
    for (const Vector3& c : corners) soup.verts.insert(soup.verts.end(), {c.x, c.y, c.z});
    const size_t firstTri = soup.tris.size() / 3;
    for (const auto& face : kFaces) {
        Vector3 faceCenter = (corners[face[0]] + corners[face[1]] + corners[face[2]] + corners[face[3]]) * 0.25f;
        Vector3 outward = faceCenter - box.center;
        for (int t = 0; t < 2; ++t) {
            int a = face[0], b = face[1 + t], c = face[2 + t];
            Vector3 n = Vector3::Cross(corners[b] - corners[a], corners[c] - corners[a]);
            if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
            soup.tris.insert(soup.tris.end(), {base + a, base + b, base + c});
        }
    }
    const int nt = static_cast<int>(soup.tris.size() / 3 - firstTri);
    soup.areas.resize(soup.tris.size() / 3, RC_NULL_AREA);
    if (!box.walkable) return;
    rcMarkWalkableTriangles(&ctx, maxSlope, soup.verts.data(), static_cast<int>(soup.verts.size() / 3),
                            soup.tris.data() + firstTri * 3, nt, soup.areas.data() + firstTri);
}

// A face lying exactly on the heightfield's floor (the ground slab's underside) is the
// costliest face to voxelise after the ground's top, and it can never change the mesh when no
// walkable surface comes within a climb of that floor. It voxelises to the bottom voxel
// [0, 1], not walkable: merged into a span touching that voxel it keeps that span's top and
// area and only lowers a bottom nothing reads; alone it is an unwalkable span under the
// column, which the low-obstacle filter skips, the compact heightfield leaves out, and the
// ledge filter reads only as a drop from a walkable span to its top, a drop deeper than the
// climb whenever that span stands more than a climb above the floor, as without it. So such
// faces are not rasterised when every walkable triangle stays above the floor by the climb
// and a voxel of rounding to spare.
void DropFloorUndersides(const rcConfig& cfg, TriangleSoup& soup) {
    const float floorY = cfg.bmin[1];
    const auto y = [&](int vertex) { return soup.verts[static_cast<size_t>(vertex) * 3 + 1]; };
    const size_t nt = soup.areas.size();
    for (size_t t = 0; t < nt; ++t) {
        if (soup.areas[t] == RC_NULL_AREA) continue;
        for (size_t k = 0; k < 3; ++k)
            if (!(y(soup.tris[t * 3 + k]) - floorY > static_cast<float>(cfg.walkableClimb + 2) * cfg.ch)) return;
    }
    size_t kept = 0;
    for (size_t t = 0; t < nt; ++t) {
        const int* tri = &soup.tris[t * 3];
        if (soup.areas[t] == RC_NULL_AREA && y(tri[0]) == floorY && y(tri[1]) == floorY && y(tri[2]) == floorY)
            continue;
        std::copy(tri, tri + 3, soup.tris.begin() + static_cast<std::ptrdiff_t>(kept * 3));
        soup.areas[kept++] = soup.areas[t];
    }
    soup.tris.resize(kept * 3);
    soup.areas.resize(kept);
}

// Recast sees only surfaces, so the floor under an obstacle tall enough to stand in would stay
// walkable inside it. Every open span inside a box's volume is closed here; a walkable box
// keeps its top, a closed one loses that too.
void CarveBoxVolumes(const std::vector<NavBox>& boxes, rcCompactHeightfield& chf) {
    const float below = chf.ch * 2.0f;  // the floor the box stands on, rounded to voxels
    const float topKeep = chf.ch * 0.5f;
    const float topClose = chf.ch * 2.0f;
    for (const NavBox& box : boxes) {
        const Quaternion toLocal = Quaternion::Inverse(box.rotation);
        float minX = box.center.x, maxX = box.center.x, minZ = box.center.z, maxZ = box.center.z;
        for (const Vector3& c : box.Corners()) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minZ = std::min(minZ, c.z);
            maxZ = std::max(maxZ, c.z);
        }
        const int x0 = std::max(0, static_cast<int>(std::floor((minX - chf.bmin[0]) / chf.cs)));
        const int x1 = std::min(chf.width - 1, static_cast<int>(std::floor((maxX - chf.bmin[0]) / chf.cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((minZ - chf.bmin[2]) / chf.cs)));
        const int z1 = std::min(chf.height - 1, static_cast<int>(std::floor((maxZ - chf.bmin[2]) / chf.cs)));
        const float topLimit = box.halfExtents.y + (box.walkable ? -topKeep : topClose);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const rcCompactCell& cell = chf.cells[x + z * chf.width];
                for (unsigned i = cell.index, end = cell.index + cell.count; i < end; ++i) {
                    Vector3 p{chf.bmin[0] + (static_cast<float>(x) + 0.5f) * chf.cs,
                              chf.bmin[1] + static_cast<float>(chf.spans[i].y) * chf.ch,
                              chf.bmin[2] + (static_cast<float>(z) + 0.5f) * chf.cs};
                    Vector3 local = toLocal * (p - box.center);  // NavBox::ToLocal, turned once per box
                    if (std::fabs(local.x) > box.halfExtents.x || std::fabs(local.z) > box.halfExtents.z) continue;
                    if (local.y < -box.halfExtents.y - below || local.y > topLimit) continue;
                    chf.areas[i] = RC_NULL_AREA;
                }
            }
        }
    }
}

rcConfig MakeConfig(const NavMeshBakeSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = std::max(0.01f, s.cellSize);
    cfg.ch = std::max(0.01f, s.cellHeight);
    cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.0f);
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

NavMeshBaker::Result Fail(BakeContext& ctx, const char* step) {
    NavMeshBaker::Result r;
    r.error = std::string(step) + (ctx.firstError.empty() ? "" : ": " + ctx.firstError);
    return r;
}

}  // namespace

NavMeshBaker::Result NavMeshBaker::Bake(const std::vector<NavBox>& boxes, const NavMeshBakeSettings& settings) {
    Result empty;
    if (boxes.empty()) return empty;
    BakeContext ctx;
    TriangleSoup soup;
    for (const NavBox& box : boxes) AddBox(ctx, box, std::clamp(settings.agentMaxSlope, 0.0f, 89.0f), soup);
    const int nv = static_cast<int>(soup.verts.size() / 3);

    // The bounds come from every corner, so dropping faces below leaves them as they are.
    float bmin[3], bmax[3];
    rcCalcBounds(soup.verts.data(), nv, bmin, bmax);
    rcConfig cfg = MakeConfig(settings, bmin, bmax);
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxColumns) {
        empty.error = "level too large for the cell size; raise cellSize";
        return empty;
    }
    DropFloorUndersides(cfg, soup);
    const int nt = static_cast<int>(soup.tris.size() / 3);

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(ctx, "heightfield");
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nv, soup.tris.data(), soup.areas.data(), nt, *solid,
                              cfg.walkableClimb))
        return Fail(ctx, "rasterize");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail(ctx, "compact heightfield");
    solid.reset();
    CarveBoxVolumes(boxes, *chf);
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(ctx, "erode");
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail(ctx, "distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail(ctx, "regions");

    Owned<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail(ctx, "contours");
    Owned<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return Fail(ctx, "polygon mesh");
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return Fail(ctx, "detail mesh");
    if (mesh->npolys == 0) return empty;
    // A floor rasterizes to the top of the voxel above it, and the detail builder lifts its
    // own samples one voxel more. Both are taken back so agents stand on the floor itself
    // (exactly for floors on a voxel boundary, such as a ground slab a whole number of cells
    // thick; otherwise less than cellHeight low).
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= 2.0f * cfg.ch;

    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.bmin[1] -= cfg.ch;  // see the floor note above
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        empty.error = "mesh data: too many vertices or polygons for one tile";
        return empty;
    }
    Result out;
    out.data.assign(data, data + size);
    out.polygonCount = mesh->npolys;
    dtFree(data);
    return out;
}
