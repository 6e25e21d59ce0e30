/*
 * Builds the sun's view-projection for the shadow map. For asks Heights for the vertical range of
 * the frame's meshes, cuts the camera's frustum to that slab with SlabPoints, and measures the
 * resulting points in the view SunView gives. Those bounds, widened by a margin and clipped to the
 * fixed box, become an orthographic projection. The sun's eye stays tied to the point ahead of the
 * camera whichever box is used; only the sides of the projection change.
 */
#include "app/front/ShadowBox.h"

#include "app/front/Meshes.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// With the near and far planes below, the map's depth runs from 79 m on the sun's side of the
// centre to 120 m beyond it.
constexpr float kSunBack = 80;              // metres from the box's centre back to the sun's eye
constexpr float kNear = 1, kFar = 200;      // the sun's depth range from its eye
constexpr float kMargin = 1;                // metres round the fit: the filter's reach and rounding

glm::mat4 M(const CameraMatrices::Matrix& m) { return glm::make_mat4(m.data()); }

// The corners of the view's frustum, near then far, from its clip space.
std::array<glm::vec3, 8> Corners(const CameraMatrices& camera) {
    const glm::mat4 inverse = glm::inverse(M(camera.viewProjection));
    std::array<glm::vec3, 8> out{};
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the side in x, y and z, so i = 5 is (1, -1, 1). SlabPoints
        // relies on this numbering to find the edges.
        const glm::vec4 c = inverse * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        // The inverse of a perspective matrix leaves w different from 1; dividing by it gives the
        // world point.
        out[static_cast<size_t>(i)] = glm::vec3(c) / c.w;
    }
    return out;
}

// How far each mesh reaches from its centre along any axis, at scale 1.
const std::array<float, SceneFrame::kMeshKinds>& Reach() {
    // Measured from the built meshes on the first call and kept, so later frames don't build them
    // again.
    static const std::array<float, SceneFrame::kMeshKinds> reach = [] {
        std::array<float, SceneFrame::kMeshKinds> r{};
        for (int k = 0; k < SceneFrame::kMeshKinds; ++k)
            for (const MeshVertex& v : Meshes::Build(k))
                r[static_cast<size_t>(k)] = std::max({r[static_cast<size_t>(k)], std::abs(v.px), std::abs(v.py), std::abs(v.pz)});
        return r;
    }();
    return reach;
}

// Widens low and high by one mesh. Elements 1, 5 and 9 are the world-height row of the
// column-major matrix and 13 is its height; the sum of their absolute values bounds the mesh under
// any rotation. With a reach of 0.5, a 2 in element 5 and zeros in the others, it spans 1 m either
// side of its centre. A kind out of range takes the largest reach of all meshes.
void Span(const MeshInstance& m, int kind, float& low, float& high) {
    const auto& all = Reach();
    const float most = *std::max_element(all.begin(), all.end());
    const float scale = kind >= 0 && kind < SceneFrame::kMeshKinds ? all[static_cast<size_t>(kind)] : most;
    const float reach = scale * (std::abs(m.model[1]) + std::abs(m.model[5]) + std::abs(m.model[9]));
    low = std::min(low, m.model[13] - reach);
    high = std::max(high, m.model[13] + reach);
}

// The corners of the frustum cut to the slab between `low` and `high`: its corners inside the
// slab and where its twelve edges cross the slab's two planes.
std::vector<glm::vec3> SlabPoints(const std::array<glm::vec3, 8>& c, float low, float high) {
    std::vector<glm::vec3> out;
    const auto inside = [&](const glm::vec3& p) { return p.y >= low && p.y <= high; };
    for (const glm::vec3& p : c)
        if (inside(p)) out.push_back(p);
    for (int a = 0; a < 8; ++a)
        for (int bit : {1, 2, 4}) {
            // Two corners share an edge when their numbers differ in one bit. Skipping corners
            // that already have the bit visits each of the twelve edges once.
            const int b = a | bit;
            if (b == a) continue;
            const glm::vec3 p = c[static_cast<size_t>(a)], q = c[static_cast<size_t>(b)];
            for (float y : {low, high}) {
                // A product of zero or more means that the edge does not pass through this plane.
                // Otherwise the ends lie on opposite sides: heights 10 and -2 with y = 4 give a
                // fraction of 0.5.
                if ((p.y - y) * (q.y - y) >= 0 || p.y == q.y) continue;
                out.push_back(glm::mix(p, q, (y - p.y) / (q.y - p.y)));
            }
        }
    return out;
}

glm::mat4 SunView(const glm::vec3& centre, const Vector3& sun) {
    const Vector3 d = sun.normalized();
    // A sun almost straight overhead is nearly parallel to the world's up, which would leave the
    // view's roll undefined, so forward takes its place.
    const Vector3 up = std::abs(d.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Vector3 eye = Vector3(centre.x, centre.y, centre.z) - d * kSunBack;
    return M(CameraMatrices::View(eye, Quaternion::LookRotation(d, up)));
}

}  // namespace

void ShadowBox::Heights(const SceneFrame& frame, float& low, float& high) {
    // Starts as an inverted range, so a frame without meshes leaves low above high; For tests for
    // that and keeps the fixed box.
    low = 1e30f;
    high = -1e30f;
    for (const auto* lists : {&frame.opaque, &frame.translucent})
        for (size_t k = 0; k < lists->size(); ++k)
            for (const MeshInstance& m : (*lists)[k]) Span(m, static_cast<int>(k), low, high);
    for (const TexturedMesh& t : frame.textured) Span(t.instance, t.kind, low, high);
    for (const MeshInstance& m : frame.ground) Span(m, static_cast<int>(PrimitiveType::Cube), low, high);
}

ShadowBox ShadowBox::For(const CameraMatrices& camera, const SceneFrame& frame) {
    const SceneCamera& view = frame.camera;
    const Vector3& sunDirection = frame.sunDirection;
    float low = 0, high = 0;
    Heights(frame, low, high);
    const Vector3 ahead = view.position + (view.rotation * Vector3::forward()) * kAhead;
    const glm::vec3 centre(ahead.x, ahead.y, ahead.z);
    const glm::mat4 sunView = SunView(centre, sunDirection);
    // The fixed box, in the sun's view round the point ahead: x0, x1, y0, y1.
    std::array<float, 4> box = {-kRadius, kRadius, -kRadius, kRadius};
    ShadowBox out;
    const std::vector<glm::vec3> points = low <= high ? SlabPoints(Corners(camera), low, high) : std::vector<glm::vec3>{};
    if (!points.empty()) {
        std::array<float, 4> fit = {1e30f, -1e30f, 1e30f, -1e30f};
        for (const glm::vec3& p : points) {
            const glm::vec4 s = sunView * glm::vec4(p, 1);
            fit = {std::min(fit[0], s.x), std::max(fit[1], s.x), std::min(fit[2], s.y), std::max(fit[3], s.y)};
        }
        // The fit can only shrink the fixed box: x from -10 to 50 becomes -11 to 38.
        const std::array<float, 4> cut = {std::max(box[0], fit[0] - kMargin), std::min(box[1], fit[1] + kMargin),
                                          std::max(box[2], fit[2] - kMargin), std::min(box[3], fit[3] + kMargin)};
        // A fit wholly outside the fixed box crosses its own limits here, and the fixed box then
        // stays.
        if (cut[0] < cut[1] && cut[2] < cut[3]) {
            out.fitted = cut != box;
            box = cut;
        }
    }
    out.width = box[1] - box[0];
    out.height = box[3] - box[2];
    const glm::mat4 proj = glm::ortho(box[0], box[1], box[2], box[3], kNear, kFar);
    // Both sides are column-major, so the floats are copied without a transpose.
    std::memcpy(out.viewProjection.data(), glm::value_ptr(proj * sunView), sizeof out.viewProjection);
    return out;
}
