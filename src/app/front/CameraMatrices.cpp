/*
 * Builds OpenGL view and projection matrices from a scene camera and maps world points to window
 * pixels with them. For fills one struct from the camera and the window size, and Project then
 * reads only what For stored there, so the two agree on size and field of view.
 */
#include "app/front/CameraMatrices.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// glm stores columns first, the layout Matrix promises, so the sixteen floats copy straight
// across.
CameraMatrices::Matrix Flat(const glm::mat4& m) {
    CameraMatrices::Matrix out;
    std::memcpy(out.data(), glm::value_ptr(m), sizeof out);
    return out;
}

glm::vec3 G(const Vector3& v) { return {v.x, v.y, v.z}; }

}  // namespace

CameraMatrices::Matrix CameraMatrices::View(const Vector3& eye, const Quaternion& rotation) {
    const glm::vec3 r = G(rotation * Vector3::right()), u = G(rotation * Vector3::up()),
                    f = G(rotation * Vector3::forward()), e = G(eye);
    // m is indexed column first: m[3][0] is the x translation. The dot products move the eye to
    // the origin. With no rotation and the eye at z = -10, the world origin gets view z = -10, ten
    // metres ahead.
    glm::mat4 m(1.0f);
    m[0][0] = r.x, m[1][0] = r.y, m[2][0] = r.z, m[3][0] = -glm::dot(r, e);
    m[0][1] = u.x, m[1][1] = u.y, m[2][1] = u.z, m[3][1] = -glm::dot(u, e);
    m[0][2] = -f.x, m[1][2] = -f.y, m[2][2] = -f.z, m[3][2] = glm::dot(f, e);
    return Flat(m);
}

CameraMatrices CameraMatrices::For(const SceneCamera& camera, int width, int height) {
    CameraMatrices m;
    // At least 1, so a minimised window cannot make the aspect ratio divide by zero.
    m.width = std::max(1, width);
    m.height = std::max(1, height);
    m.fieldOfView = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    m.view = View(camera.position, camera.rotation);
    // Keeps near above zero and far beyond it, as the perspective division needs: clips of 0 and 0
    // become 0.01 and 0.02.
    const float nearClip = std::max(0.01f, camera.nearClip), farClip = std::max(nearClip + 0.01f, camera.farClip);
    const glm::mat4 proj = glm::perspective(glm::radians(m.fieldOfView),
                                            static_cast<float>(m.width) / static_cast<float>(m.height), nearClip, farClip);
    m.projection = Flat(proj);
    m.viewProjection = Flat(proj * glm::make_mat4(m.view.data()));
    return m;
}

bool CameraMatrices::Project(const Vector3& world, float& x, float& y, float& pixelsPerMetre) const {
    const glm::vec4 clip = glm::make_mat4(viewProjection.data()) * glm::vec4(world.x, world.y, world.z, 1.0f);
    // w is the distance ahead of the camera, so this drops points behind it or within a centimetre
    // and leaves the outputs unset.
    if (clip.w <= 0.01f) return false;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    x = (ndc.x * 0.5f + 0.5f) * static_cast<float>(width);
    // Normalised y points up while window y counts down, so y = 1 lands on 0 and y = -1 on height.
    y = (1.0f - (ndc.y * 0.5f + 0.5f)) * static_cast<float>(height);
    // At distance w a metre spans height / (2 tan(fov/2) w) pixels.
    pixelsPerMetre = static_cast<float>(height) / (2.0f * std::tan(glm::radians(fieldOfView) * 0.5f) * clip.w);
    return true;
}
