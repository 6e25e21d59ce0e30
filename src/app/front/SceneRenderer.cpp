/*
 * Turns a SceneFrame into OpenGL draws, with the GL objects held in Gpu and the camera matrices in
 * camera_. Init must succeed before Draw, and both need the GL context current. Draw works in a
 * fixed order: the sun's depth map first, then the frame uniforms that read its matrix and scale,
 * then opaque meshes, ground, textured meshes, translucent meshes and particles. The passes share
 * GL state (blending, depth writes, texture units, culling), so moving one means checking what it
 * leaves for the next. Project answers from the camera matrices the last Draw computed.
 */
#include "app/front/SceneRenderer.h"

#include "app/front/CameraMatrices.h"
#include "app/front/FrustumCull.h"
#include "app/front/Gl.h"
#include "app/front/LevelOfDetail.h"
#include "app/front/Meshes.h"
#include "app/front/SceneReader.h"
#include "app/front/SceneShaders.h"
#include "app/front/ShadowBox.h"
#include "app/front/art/GroundArt.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

// The attribute offsets in MeshBuffers::Upload rely on this layout: 16 floats of matrix, 4 of
// colour and 2 of shine, 88 bytes in all. A new field or padding would shift every instance after
// the first.
static_assert(sizeof(MeshInstance) == 22 * sizeof(float), "the instance buffer is uploaded as is");
// Two vec4 attributes per particle: position with size, then colour. Init sets their offsets to 0
// and 16 bytes.
static_assert(sizeof(Billboard) == 8 * sizeof(float), "the billboard buffer is uploaded as is");

constexpr int kShadowSize = 1024;
// A texel of the map on the ground: the widest box over the whole map. A box fitted closer
// draws into a corner of the map at this density, so the shadows look as from the widest.
constexpr float kTexel = 2 * ShadowBox::kRadius / kShadowSize;  // metres
constexpr int kBorder = 3;  // texels cleared round the corner drawn, that the filter may reach
constexpr float kMinLightRadius = 0.1f;  // m: a light's reach is never less

// Both sides are column-major, so the 16 floats are copied without a transpose.
glm::mat4 M(const CameraMatrices::Matrix& m) { return glm::make_mat4(m.data()); }

// The bound texture, filtered and repeating. No mipmaps: the software rasteriser's per-pixel
// level choice costs more than the grain's shimmer at the follow camera's distance is worth.
void Repeating() {
    // Must be set: GL's default minifying filter reads mipmaps, and a texture that has only level
    // 0 would then count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The ground shader's coordinates are world metres divided by a repeat length, so they run far
    // outside 0 to 1 and rely on wrapping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// One mesh on the GPU: its corners, its triangles and a buffer for the instances of a draw.
struct MeshBuffers {
    // All stay 0 until Upload runs. A kind without a coarse twin keeps such an empty entry, which
    // Draw leaves alone because its list is empty too.
    unsigned vao = 0, vertices = 0, indices = 0, instances = 0;
    int indexCount = 0;

    // Call once per object with the context current: a second call would overwrite the names and
    // lose the first buffers. It records the whole vertex layout in the vertex array, so Draw only
    // has to bind that and refill the instances.
    void Upload(const IndexedMesh& mesh) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vertices);
        glGenBuffers(1, &indices);
        glGenBuffers(1, &instances);
        indexCount = static_cast<int>(mesh.indices.size());
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        // The vertex array remembers this binding, so it must be made while `vao` is bound and not
        // undone before another one is.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        // Indices are 16 bits wide, matching GL_UNSIGNED_SHORT in Draw, so a mesh can address at
        // most 65536 corners.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        // The normal follows the three position floats, 12 bytes in.
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(3 * sizeof(float)));
        // Each attribute pointer captures the buffer bound at that moment, so this bind has to
        // come before the per-instance attributes. The buffer has no storage until the first Draw.
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        // A mat4 attribute takes four locations, one per column: 2, 3, 4 and 5 here, at byte
        // offsets 0, 16, 32 and 48.
        for (int col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(static_cast<unsigned>(2 + col));
            glVertexAttribPointer(static_cast<unsigned>(2 + col), 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<void*>(col * 4 * sizeof(float)));
            // A divisor of 1 advances the attribute once per instance instead of once per corner.
            glVertexAttribDivisor(static_cast<unsigned>(2 + col), 1);
        }
        glEnableVertexAttribArray(6);
        // The colour starts after the matrix, at byte 64; the shine follows at byte 80.
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<void*>(16 * sizeof(float)));
        glVertexAttribDivisor(6, 1);
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<void*>(20 * sizeof(float)));
        glVertexAttribDivisor(7, 1);
    }

    // Binds the mesh and draws `list` as its instances; false when the list is empty.
    bool Draw(const MeshInstance* list, size_t count) const {
        if (count == 0) return false;
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        // The same buffer serves several draws in a frame (shadow, camera, translucent). Giving it
        // new storage each time lets the driver keep the old contents for draws still queued
        // instead of waiting for them.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshInstance)), list, GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
        return true;
    }

    // GL ignores the name 0 when deleting, so this also works for an entry that was never
    // uploaded.
    void Release() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vertices);
        glDeleteBuffers(1, &indices);
        glDeleteBuffers(1, &instances);
    }
};

// The reverse of M, for DrawMeshes, which takes its matrix as a plain array.
std::array<float, 16> Array(const glm::mat4& m) {
    std::array<float, 16> a{};
    std::copy_n(glm::value_ptr(m), 16, a.begin());
    return a;
}

}  // namespace

// Everything that lives on the GPU, plus the scratch lists and matrices the passes hand to each
// other. DrawShadows writes lightViewProj and mapScale and SetFrameUniforms reads them later in
// the same frame. The destructor frees the GL objects, so it needs the context still current.
struct SceneRenderer::Gpu {
    std::array<unsigned, SceneShaders::kMeshShaders> meshPrograms{};
    unsigned depthProgram = 0, billboardProgram = 0;
    std::array<MeshBuffers, SceneFrame::kMeshKinds> meshes{};
    std::array<MeshBuffers, SceneFrame::kMeshKinds> coarse{};  // the twins of the kinds that have one
    unsigned billboardVao = 0, cornerBuffer = 0, billboardBuffer = 0;
    unsigned shadowFbo = 0, shadowTexture = 0, groundTint = 0, groundGrain = 0;
    glm::mat4 view{1}, proj{1}, lightViewProj{1};
    // The share of the shadow map's width and height that the last shadow pass drew into.
    float mapScale[2] = {1, 1};
    bool shadowReady = false;
    // Images uploaded so far, by the texture they came from; the weak owner tells a texture
    // that died (and an address reused) from the one uploaded.
    struct Uploaded {
        unsigned id = 0;
        uint64_t version = 0;
        std::weak_ptr<const Texture2D> owner;
    };
    // Keyed by raw address, which does not keep the texture alive; Upload and ForgetDeadTextures
    // check the owner before an entry is trusted.
    std::unordered_map<const Texture2D*, Uploaded> textures;
    std::vector<MeshInstance> visible;  // the instances of one list in view, refilled per draw
    std::vector<MeshInstance> small;    // of those, the ones drawn with the coarse twin
    std::vector<PointLight> lights;     // the frame's lights in view

    // Also runs after an Init that stopped halfway: the names not yet created are 0, and GL skips
    // those.
    ~Gpu() {
        for (unsigned p : meshPrograms) glDeleteProgram(p);
        glDeleteProgram(depthProgram);
        glDeleteProgram(billboardProgram);
        for (MeshBuffers& m : meshes) m.Release();
        for (MeshBuffers& m : coarse) m.Release();
        glDeleteVertexArrays(1, &billboardVao);
        glDeleteBuffers(1, &cornerBuffer);
        glDeleteBuffers(1, &billboardBuffer);
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTexture);
        glDeleteTextures(1, &groundTint);
        glDeleteTextures(1, &groundGrain);
        for (auto& [key, t] : textures) glDeleteTextures(1, &t.id);
    }
};

SceneRenderer::SceneRenderer() = default;
// Defined here because the unique_ptr needs the complete Gpu type to delete it, and the header
// only declares it.
SceneRenderer::~SceneRenderer() = default;

// Builds programs, meshes, billboard layout, textures and the shadow framebuffer, in that order.
// It returns false at the first shader that fails, with the reason in `error`; what was built so
// far stays in gpu_ and is freed with it.
bool SceneRenderer::Init(std::string& error) {
    gpu_ = std::make_unique<Gpu>();
    Gpu& g = *gpu_;
    for (int v = 0; v < SceneShaders::kMeshShaders; ++v) {
        // The enum's value is the index here and in MeshProgram, so its values must run from 0
        // without gaps up to kMeshShaders.
        g.meshPrograms[static_cast<size_t>(v)] = SceneShaders::LinkMesh(static_cast<SceneShaders::Mesh>(v), error);
        if (!g.meshPrograms[static_cast<size_t>(v)]) return false;
    }
    g.depthProgram = SceneShaders::LinkDepth(error);
    // The billboard program is tried only once the depth program has linked, so `error` keeps the
    // first failure and one test below covers both.
    g.billboardProgram = g.depthProgram ? SceneShaders::LinkBillboard(error) : 0;
    if (!g.billboardProgram) return false;

    for (int k = 0; k < SceneFrame::kMeshKinds; ++k) {
        g.meshes[static_cast<size_t>(k)].Upload(Meshes::Indexed(k));
        if (Meshes::HasCoarse(k)) g.coarse[static_cast<size_t>(k)].Upload(Meshes::Indexed(k, Meshes::Detail::Coarse));
    }

    // Two triangles forming a square of side 1 round the origin; the billboard shader scales it by
    // the particle's size.
    const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &g.billboardVao);
    glGenBuffers(1, &g.cornerBuffer);
    glGenBuffers(1, &g.billboardBuffer);
    glBindVertexArray(g.billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, g.billboardBuffer);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), nullptr);
    // One Billboard per instance, while the corners at location 0 advance per vertex.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);

    glGenTextures(1, &g.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, g.shadowTexture);
    // 16 bits resolve 3 mm over the sun's 199 m of depth, far finer than the bias; half the
    // bytes of 24 to write and to filter.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The mesh shader reads this map through a sampler2DShadow, which needs the compare mode. A
    // lookup gives 1 where the tested depth is less than or equal to the stored one, that is,
    // where the sun reaches.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenTextures(1, &g.groundTint);
    glGenTextures(1, &g.groundGrain);
    // The grain has one byte per texel. GL's default assumes rows padded to 4 bytes, so tight rows
    // are requested for any kSize.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, g.groundTint);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GroundArt::kSize, GroundArt::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 GroundArt::BuildTint().data());
    Repeating();
    glBindTexture(GL_TEXTURE_2D, g.groundGrain);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GroundArt::kSize, GroundArt::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 GroundArt::BuildGrain().data());
    Repeating();

    glGenFramebuffers(1, &g.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g.shadowTexture, 0);
    const GLenum none = GL_NONE;  // glDrawBuffers: what OpenGL ES 3.0 has as well
    // The framebuffer has depth only. Without this, desktop GL 3.3 would find it incomplete for
    // lacking the colour attachment it expects to draw to.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // An incomplete framebuffer does not fail Init: DrawShadows then returns early and the scene
    // is lit without shadows.
    g.shadowReady = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void SceneRenderer::Draw(const SceneFrame& frame, int width, int height) {
    Gpu& g = *gpu_;
    // Counted afresh each frame. `instances` is what the frame holds before culling, not what gets
    // drawn.
    stats_ = {};
    stats_.instances = frame.instanceCount() + frame.particles.size();
    // A window of size 0 is treated as 1 by 1, so the matrices never see a zero width or height.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    const SceneCamera& cam = frame.camera;
    const Color bg = cam.present ? frame.sky : Color(0.05f, 0.05f, 0.07f, 1);
    // With no camera the frame is only cleared. camera_ keeps its earlier matrices, so Project
    // goes on answering for the last frame that had one.
    if (!cam.present) {
        glViewport(0, 0, width_, height_);
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // Must come before DrawShadows, which fits its box to camera_.
    camera_ = CameraMatrices::For(cam, width_, height_);
    g.view = M(camera_.view);
    g.proj = M(camera_.projection);

    DrawShadows(frame);

    // DrawShadows leaves its own framebuffer and viewport bound, so both are set again before the
    // clear.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);

    // The unit numbers must agree with the sampler uniforms in SetFrameUniforms: shadow map 0,
    // textured image 1, ground tint 2, grain 3.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, g.groundTint);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, g.groundGrain);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.shadowTexture);
    // Uniforms belong to a program and survive switching, so each program is filled once here and
    // the passes merely select it.
    for (unsigned program : g.meshPrograms) SetFrameUniforms(program, frame);

    // Blending is still on from the end of the previous frame when no shadow pass ran to turn it
    // off.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glUseProgram(MeshProgram(SceneShaders::Mesh::Plain));
    DrawMeshes(frame.opaque, camera_.viewProjection, LevelOfDetail::Full());
    DrawGround(frame);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawTextured(frame);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent things are tested against depth but do not write it, so one preview cannot hide
    // another or the particles behind it.
    glDepthMask(GL_FALSE);
    glUseProgram(MeshProgram(SceneShaders::Mesh::Plain));
    DrawMeshes(frame.translucent, camera_.viewProjection, LevelOfDetail::Full());
    DrawParticles(frame);
    // Needed before the next frame: glClear obeys the depth mask, and with writes off the depth
    // buffer would keep this frame's values.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Renders the opaque list from the sun into one corner of the map. Ground, textured, translucent
// and particle lists cast no shadow. When it returns early, the matrix and scale are stale, but
// SetFrameUniforms tests the same condition and turns the lookup off.
void SceneRenderer::DrawShadows(const SceneFrame& frame) {
    Gpu& g = *gpu_;
    if (!g.shadowReady || !frame.hasSun) return;
    const ShadowBox box = ShadowBox::For(camera_, frame);
    g.lightViewProj = M(box.viewProjection);
    // Metres to texels, rounded up. A box kRadius wide takes 512 of the 1024 texels, giving a
    // scale of 0.5; the widest box would take 1024 and is held to 1021, so the border still fits
    // inside the map.
    const auto texels = [](float metres) {
        return std::clamp(static_cast<int>(std::ceil(metres / kTexel)), 1, kShadowSize - kBorder);
    };
    const int across = texels(box.width), up = texels(box.height);
    g.mapScale[0] = static_cast<float>(across) / kShadowSize;
    g.mapScale[1] = static_cast<float>(up) / kShadowSize;

    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
    glViewport(0, 0, across, up);
    // glClear ignores the viewport but respects the scissor, so only the corner in use and its
    // border are cleared. It must be off again afterwards, or it would clip the clear and draws
    // that follow.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, across + kBorder, up + kBorder);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glUseProgram(g.depthProgram);
    glUniformMatrix4fv(glGetUniformLocation(g.depthProgram, "uLightViewProj"), 1, GL_FALSE,
                       glm::value_ptr(g.lightViewProj));
    // Pushes the stored depth away from the sun, more on slopes, so a surface does not shadow
    // itself. It adds to the bias in the fragment shader; tune the two together.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    // The map's texels stand in for pixels.
    DrawMeshes(frame.opaque, Array(g.lightViewProj), LevelOfDetail::Parallel(1 / kTexel));
    // Left on, it would shift the depths of the camera's passes as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// A closed mesh's far half is hidden behind its near half, in the sun's view as in the
// camera's: culled, it costs no rasterising, which is most of a software frame. One-sided
// meshes (the flag's quad, rings, billboards) are seen from both sides.
void SceneRenderer::CullFor(int kind) {
    // The sign test comes first so that -1 never reaches Meshes::Closed.
    if (kind >= 0 && Meshes::Closed(kind))
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

void SceneRenderer::DrawMeshes(const std::array<std::vector<MeshInstance>, SceneFrame::kMeshKinds>& lists,
                               const std::array<float, 16>& viewProj, const LevelOfDetail& detail) {
    Gpu& g = *gpu_;
    // Built from the caller's matrix, so the shadow pass culls against the sun's box and the
    // camera passes against the view. The program must already be bound by the caller.
    const FrustumCull cull(viewProj);
    for (size_t k = 0; k < lists.size(); ++k) {
        const int kind = static_cast<int>(k);
        std::vector<MeshInstance>& list = g.visible;
        cull.Keep(lists[k], FrustumCull::MeshRadius(kind), list);
        if (list.empty()) continue;
        // Cleared before the test for a twin; otherwise a kind without one would be left with the
        // previous kind's small instances.
        g.small.clear();
        if (Meshes::HasCoarse(kind)) {
            // Fine instances move to the front, coarse ones to the back, each group in its old
            // order. With A B C D where B and D are small, the list becomes A C B D, `fine` points
            // at B, `small` receives B D and the list keeps A C.
            const auto fine = std::stable_partition(list.begin(), list.end(),
                                                    [&](const MeshInstance& m) { return !detail.Coarse(kind, m); });
            g.small.assign(fine, list.end());
            list.erase(fine, list.end());
        }
        CullFor(kind);
        // Draw returns a bool, so this adds 1 for a real draw and 0 for an empty list.
        stats_.drawCalls += g.meshes[k].Draw(list.data(), list.size());
        stats_.drawCalls += g.coarse[k].Draw(g.small.data(), g.small.size());
    }
}

unsigned SceneRenderer::MeshProgram(SceneShaders::Mesh version) const {
    return gpu_->meshPrograms[static_cast<size_t>(version)];
}

// What every version of the mesh shader reads alike: the camera, the sun and its map, the
// ambient light and the few point lights.
void SceneRenderer::SetFrameUniforms(unsigned p, const SceneFrame& frame) {
    const Gpu& g = *gpu_;
    // A version that lacks a uniform, such as uMain in the plain one, yields location -1, and GL
    // ignores writes to it. That lets one list serve every program.
    const auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
    glUseProgram(p);
    glUniformMatrix4fv(at("uViewProj"), 1, GL_FALSE, camera_.viewProjection.data());
    glUniformMatrix4fv(at("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(g.lightViewProj));
    glUniform3f(at("uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
    // A black sun removes the sun term whatever direction the frame still holds.
    const Color sun = frame.hasSun ? frame.sunColor : Color(0, 0, 0, 1);
    glUniform3f(at("uSunColor"), sun.r, sun.g, sun.b);
    // The frame stores the way the light travels; the shader wants the way back to the sun and
    // does not normalise it, so the direction must have unit length.
    const Vector3 toSun = frame.sunDirection * -1.0f;
    glUniform3f(at("uToSun"), toSun.x, toSun.y, toSun.z);
    const Vector3& eye = frame.camera.position;
    glUniform3f(at("uCamera"), eye.x, eye.y, eye.z);
    // Two samplers of different kinds may never share a unit.
    glUniform1i(at("uShadow"), 0);
    glUniform1i(at("uMain"), 1);
    glUniform1i(at("uGroundTint"), 2);
    glUniform1i(at("uGroundGrain"), 3);
    // The same condition under which DrawShadows runs, so the shader reads only a map drawn this
    // frame.
    glUniform1i(at("uHasShadow"), g.shadowReady && frame.hasSun ? 1 : 0);
    glUniform2f(at("uMapScale"), g.mapScale[0], g.mapScale[1]);
    // Only the lights that reach into the view: every light costs each pixel its work, and the
    // nearest lamps to the camera's target often stand behind it.
    std::vector<PointLight>& lights = gpu_->lights;
    FrustumCull(camera_.viewProjection).Keep(frame.lights, kMinLightRadius, lights);
    // Lights beyond the limit are dropped from the end of the kept list. The shader declares
    // arrays of four, so kMaxLights must not grow without them.
    const int n = std::min(static_cast<int>(lights.size()), SceneFrame::kMaxLights);
    std::array<float, 4 * SceneFrame::kMaxLights> place{};
    std::array<float, 3 * SceneFrame::kMaxLights> colour{};
    for (int i = 0; i < n; ++i) {
        const PointLight& l = lights[static_cast<size_t>(i)];
        const auto k = static_cast<size_t>(i);
        place[4 * k] = l.position.x, place[4 * k + 1] = l.position.y, place[4 * k + 2] = l.position.z;
        // Stored as a reciprocal to save the shader a division. A radius of 10 m gives 0.1, so at
        // 5 m the fade is 1 - 5 * 0.1 = 0.5, squared to 0.25. A radius of 0 is raised to 0.1 m and
        // gives 10.
        place[4 * k + 3] = 1 / std::max(kMinLightRadius, l.radius);
        colour[3 * k] = l.color.r, colour[3 * k + 1] = l.color.g, colour[3 * k + 2] = l.color.b;
    }
    glUniform1i(at("uLightCount"), n);
    // The whole array is sent each time; entries past `n` are zero and the shader's loop stops
    // before them.
    glUniform4fv(at("uLightPos"), SceneFrame::kMaxLights, place.data());
    glUniform3fv(at("uLightColor"), SceneFrame::kMaxLights, colour.data());
}

// The ground last among the solid things, so the depth test spares it every pixel they cover.
void SceneRenderer::DrawGround(const SceneFrame& frame) {
    if (frame.ground.empty()) return;
    Gpu& g = *gpu_;
    glUseProgram(MeshProgram(SceneShaders::Mesh::Ground));
    CullFor(static_cast<int>(PrimitiveType::Cube));  // the boxes' undersides
    // The few ground boxes are each far wider than the view: nothing to cull.
    stats_.drawCalls += g.meshes[static_cast<size_t>(PrimitiveType::Cube)].Draw(frame.ground.data(), frame.ground.size());
}

void SceneRenderer::DrawTextured(const SceneFrame& frame) {
    if (frame.textured.empty()) return;
    Gpu& g = *gpu_;
    glUseProgram(MeshProgram(SceneShaders::Mesh::Textured));
    // Upload binds textures on the active unit; selecting unit 1 first keeps the shadow map in
    // place on unit 0.
    glActiveTexture(GL_TEXTURE1);
    for (const TexturedMesh& t : frame.textured) {
        const auto kind = static_cast<size_t>(t.kind);
        CullFor(t.kind);
        // Bound here in every case, since Upload returns a cached image without binding it.
        glBindTexture(GL_TEXTURE_2D, Upload(t.texture));
        stats_.drawCalls += g.meshes[kind].Draw(&t.instance, 1);
    }
    glActiveTexture(GL_TEXTURE0);
    ForgetDeadTextures();
}

// Returns the cached GL name if the same living texture has the same version, and otherwise sends
// the pixels again. The pointer must not be null.
unsigned SceneRenderer::Upload(const TexturePtr& texture) {
    Gpu::Uploaded& u = gpu_->textures[texture.get()];
    // A new texture can land at a dead one's address with an equal version number. The dead owner
    // locks to null, which differs from `texture`, so the old image is not mistaken for the new
    // one; its GL name is reused.
    const bool fresh = u.id == 0 || u.owner.lock() != texture;
    if (!fresh && u.version == texture->version()) return u.id;
    if (u.id == 0) glGenTextures(1, &u.id);
    glBindTexture(GL_TEXTURE_2D, u.id);
    const GLint filter = texture->filter == Texture2D::Filter::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Respecifies the storage, so a texture may change size between versions.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    u.version = texture->version();
    u.owner = texture;
    return u.id;
}

void SceneRenderer::ForgetDeadTextures() {
    auto& textures = gpu_->textures;
    for (auto it = textures.begin(); it != textures.end();) {
        // The pixels' owner is gone, so no later frame can ask for this entry by a living pointer.
        // erase returns the next iterator, which is why only the other branch advances.
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneRenderer::DrawParticles(const SceneFrame& frame) {
    if (frame.particles.empty()) return;
    Gpu& g = *gpu_;
    // Billboards have no closed kind, so culling goes off, whatever the last mesh left set.
    CullFor(-1);
    glUseProgram(g.billboardProgram);
    glUniformMatrix4fv(glGetUniformLocation(g.billboardProgram, "uView"), 1, GL_FALSE, glm::value_ptr(g.view));
    glUniformMatrix4fv(glGetUniformLocation(g.billboardProgram, "uProj"), 1, GL_FALSE, glm::value_ptr(g.proj));
    // Adding gives the same sum in any order, so the particles need no sorting by depth.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // glows add light
    glBindVertexArray(g.billboardVao);
    // The vertex array does not restore the GL_ARRAY_BUFFER binding, so it is bound explicitly for
    // the upload.
    glBindBuffer(GL_ARRAY_BUFFER, g.billboardBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.particles.size() * sizeof(Billboard)),
                 frame.particles.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(frame.particles.size()));
    ++stats_.drawCalls;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

bool SceneRenderer::Project(const Vector3& world, float& x, float& y, float& pixelsPerMetre) const {
    return camera_.Project(world, x, y, pixelsPerMetre);
}
