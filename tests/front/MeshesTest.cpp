// The primitive meshes as the renderer culls them: every triangle wound one way seen from the
// side it faces, and the closed ones sealed, so culling their far side never opens a hole.
#include "app/front/CameraMatrices.h"
#include "app/front/Meshes.h"
#include "app/front/SceneFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <tuple>

namespace {

using Point = std::tuple<long, long, long>;  // millimetres, so shared corners compare equal

Point Key(float x, float y, float z) {
    return {std::lround(x * 1000), std::lround(y * 1000), std::lround(z * 1000)};
}

// Every mesh the renderer draws: the scene's primitives, then the art's shapes, then the
// coarse twins of those that have one.
struct Kind {
    int type;
    Meshes::Detail detail;
};

std::vector<Kind> All() {
    std::vector<Kind> kinds;
    for (int k = 0; k < SceneFrame::kMeshKinds; ++k) kinds.push_back({k, Meshes::Detail::Full});
    for (int k = 0; k < SceneFrame::kMeshKinds; ++k)
        if (Meshes::HasCoarse(k)) kinds.push_back({k, Meshes::Detail::Coarse});
    return kinds;
}

std::ostream& operator<<(std::ostream& out, const Kind& k) {
    return out << k.type << (k.detail == Meshes::Detail::Coarse ? " (coarse)" : "");
}

TEST(MeshesTest, EveryTriangleWindsOneWaySeenFromTheSideItFaces) {
    for (const Kind type : All()) {
        const std::vector<MeshVertex> v = Meshes::Build(type.type, type.detail);
        ASSERT_EQ(v.size() % 3, 0u);
        int wrong = 0, faces = 0;
        for (size_t t = 0; t < v.size(); t += 3) {
            const MeshVertex &a = v[t], &b = v[t + 1], &c = v[t + 2];
            const float e1[3] = {b.px - a.px, b.py - a.py, b.pz - a.pz}, e2[3] = {c.px - a.px, c.py - a.py, c.pz - a.pz};
            const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
            if (n[0] * n[0] + n[1] * n[1] + n[2] * n[2] < 1e-12f) continue;  // a pole's sliver
            ++faces;
            const float facing = (a.nx + b.nx + c.nx) * n[0] + (a.ny + b.ny + c.ny) * n[1] + (a.nz + b.nz + c.nz) * n[2];
            if (facing >= 0) ++wrong;  // the scene's axes are left-handed: the edges' cross points inwards
        }
        EXPECT_GT(faces, 0) << type;
        EXPECT_EQ(wrong, 0) << type;
    }
}

TEST(MeshesTest, TheClosedMeshesAreSealedAndTheFlatOnesAreNot) {
    for (const Kind type : All()) {
        const std::vector<MeshVertex> v = Meshes::Build(type.type, type.detail);
        // Each edge of a sealed surface is crossed once each way by its two triangles.
        std::map<std::pair<Point, Point>, int> edges;
        for (size_t t = 0; t < v.size(); t += 3)
            for (size_t i = 0; i < 3; ++i) {
                const MeshVertex &a = v[t + i], &b = v[t + (i + 1) % 3];
                const Point p = Key(a.px, a.py, a.pz), q = Key(b.px, b.py, b.pz);
                if (p != q) ++edges[{p, q}];
            }
        int open = 0;
        for (const auto& [edge, n] : edges) {
            const auto back = edges.find({edge.second, edge.first});
            if (back == edges.end() || back->second != n) ++open;
        }
        EXPECT_EQ(open == 0, Meshes::Closed(type.type)) << type << ": " << open << " open edges";
    }
}

// Through the camera's matrices (with their one reflection) a sphere's near side lands
// counter-clockwise on the window, the side OpenGL keeps when it culls back faces.
TEST(MeshesTest, TheNearSideOfAMeshIsCounterClockwiseOnTheWindow) {
    SceneCamera cam;
    cam.present = true;
    cam.position = {1, 6, -8};
    cam.rotation = Quaternion::LookRotation(Vector3{0, -0.5f, 1}.normalized(), Vector3::up());
    const CameraMatrices m = CameraMatrices::For(cam, 540, 960);
    const Vector3 centre{1, 1, 2};
    const std::vector<MeshVertex> v = Meshes::Build(static_cast<int>(PrimitiveType::Capsule));
    int near = 0, clockwise = 0;
    for (size_t t = 0; t < v.size(); t += 3) {
        float x[3], y[3], ppm = 0;
        for (size_t i = 0; i < 3; ++i)
            ASSERT_TRUE(m.Project(centre + Vector3{v[t + i].px, v[t + i].py, v[t + i].pz}, x[i], y[i], ppm));
        // The face's own outward normal: against the edges' cross, the axes being left-handed.
        const Vector3 a{v[t].px, v[t].py, v[t].pz}, b{v[t + 1].px, v[t + 1].py, v[t + 1].pz},
            c{v[t + 2].px, v[t + 2].py, v[t + 2].pz};
        const Vector3 outward = Vector3::Cross(c - a, b - a);
        if (outward.magnitude() < 1e-6f) continue;  // a pole's sliver
        const Vector3 toEye = cam.position - (centre + a);
        if (Vector3::Dot(outward.normalized(), toEye.normalized()) <= 0.05f) continue;  // the far side, or edge-on
        // Window pixels run down the screen: counter-clockwise there has a negative area.
        const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        if (std::abs(area) < 1e-3f) continue;
        ++near;
        if (area > 0) ++clockwise;
    }
    EXPECT_GT(near, 50);
    EXPECT_EQ(clockwise, 0);
}

// The indexed form the renderer uploads draws the very triangles Build makes, corner for
// corner, while storing a shared corner once.
TEST(MeshesTest, TheIndexedMeshDrawsBuildsTrianglesWithSharedCornersStoredOnce) {
    for (const Kind type : All()) {
        const std::vector<MeshVertex> triangles = Meshes::Build(type.type, type.detail);
        const IndexedMesh mesh = Meshes::Indexed(type.type, type.detail);
        ASSERT_EQ(mesh.indices.size(), triangles.size()) << type;
        for (size_t i = 0; i < triangles.size(); ++i) {
            ASSERT_LT(mesh.indices[i], mesh.vertices.size()) << type;
            const MeshVertex &a = triangles[i], &b = mesh.vertices[mesh.indices[i]];
            EXPECT_TRUE(a.px == b.px && a.py == b.py && a.pz == b.pz && a.nx == b.nx && a.ny == b.ny && a.nz == b.nz)
                << type << " corner " << i;
        }
        // A corner is stored once: no two stored vertices are the same.
        std::map<std::tuple<float, float, float, float, float, float>, int> seen;
        for (const MeshVertex& v : mesh.vertices) ++seen[{v.px, v.py, v.pz, v.nx, v.ny, v.nz}];
        EXPECT_EQ(seen.size(), mesh.vertices.size()) << type;
    }
    // The crowd's limbs and balls, most of a frame's corners, share theirs four to six ways.
    for (ArtMesh art : {ArtMesh::Limb, ArtMesh::Ball}) {
        const IndexedMesh mesh = Meshes::Indexed(static_cast<int>(art));
        EXPECT_LT(mesh.vertices.size() * 4, mesh.indices.size()) << static_cast<int>(art);
    }
}

// The twins are the same shape in fewer triangles: within the full mesh's bounds, and as wide
// and as long, so a shadow drawn with one covers the same texels.
TEST(MeshesTest, ACoarseTwinIsTheSameShapeInAFractionOfTheTriangles) {
    for (int type = 0; type < SceneFrame::kMeshKinds; ++type) {
        const std::vector<MeshVertex> twin = Meshes::Build(type, Meshes::Detail::Coarse);
        if (!Meshes::HasCoarse(type)) {
            EXPECT_TRUE(twin.empty()) << type;
            continue;
        }
        const std::vector<MeshVertex> full = Meshes::Build(type);
        EXPECT_LE(twin.size() * 3, full.size()) << type;
        auto extent = [](const std::vector<MeshVertex>& v, float MeshVertex::*axis) {
            float lo = 1e9f, hi = -1e9f;
            for (const MeshVertex& p : v) lo = std::min(lo, p.*axis), hi = std::max(hi, p.*axis);
            return std::pair{lo, hi};
        };
        for (float MeshVertex::*axis : {&MeshVertex::px, &MeshVertex::py, &MeshVertex::pz}) {
            const auto [lo, hi] = extent(twin, axis);
            const auto [fullLo, fullHi] = extent(full, axis);
            EXPECT_NEAR(lo, fullLo, 1e-5f) << type;
            EXPECT_NEAR(hi, fullHi, 1e-5f) << type;
        }
    }
}

}  // namespace
