#include "app/front/SceneRenderer.h"

#include "app/front/CameraMatrices.h"
#include "app/front/FrustumCull.h"
#include "app/front/Gl.h"
#include "app/front/GlProfile.h"
#include "app/front/Meshes.h"
#include "app/front/SceneReader.h"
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

static_assert(sizeof(MeshInstance) == 22 * sizeof(float), "the instance buffer is uploaded as is");
static_assert(sizeof(Billboard) == 8 * sizeof(float), "the billboard buffer is uploaded as is");

constexpr int kShadowSize = 1024;
// A texel of the map on the ground: the widest box over the whole map. A box fitted closer
// draws into a corner of the map at this density, so the shadows look as from the widest.
constexpr float kTexel = 2 * ShadowBox::kRadius / kShadowSize;  // metres
constexpr int kBorder = 3;  // texels cleared round the corner drawn, that the filter may reach

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec2 aShine;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec2 vShine;
out vec4 vLight;
out vec2 vUv;
out float vFloor;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vUv = aPos.xy + 0.5;  // a quad's image from its lower-left corner
    mat3 m = mat3(aModel);
    // A floor: a box or plane wider and deeper than a room, whose top gets the tiles.
    vFloor = length(m[0]) * length(m[2]) > 400.0 ? 1.0 : 0.0;
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = normalize(m * (aNormal / max(s2, vec3(1e-8))));
    vWorld = world.xyz;
    vColor = aColor;
    vShine = aShine;
    vLight = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec2 vShine;
in vec4 vLight;
in vec2 vUv;
in float vFloor;
uniform vec3 uAmbient;
uniform sampler2D uMain;
uniform int uTextured;
uniform vec3 uSunColor;
uniform vec3 uToSun;
uniform vec3 uCamera;
uniform sampler2DShadow uShadow;
uniform int uHasShadow;
uniform vec2 uMapScale;  // the part of the map the box was drawn into
uniform sampler2D uGroundTex;
uniform int uGround;               // 1 while the ground draws: its shine names its kind
uniform int uLightCount;
uniform vec4 uLightPos[4];         // xyz, the radius where it has faded out
uniform vec3 uLightColor[4];
out vec4 fragColor;
// The ground's colour by its kind: the yard's tint and grain, the road's cracks, the grass.
vec3 Ground(vec3 c, float kind) {
    float grain = texture(uGroundTex, vWorld.xz * 0.125).a;
    if (kind < 1.5) {
        vec3 tint = texture(uGroundTex, vWorld.xz * (1.0 / 128.0) + 0.5).rgb * 2.0;
        return c * tint * (0.84 + 0.32 * grain);
    }
    if (kind > 2.5) return c * (0.86 + 0.28 * grain) * (1.0 - 0.4 * smoothstep(0.2, 0.12, grain));
    vec3 patches = texture(uGroundTex, vWorld.xz * (1.0 / 300.0)).rgb * 2.0;
    return c * (0.7 + 0.5 * grain) * mix(vec3(1.0), patches, 0.5);
}
float Shadow(float ndl) {
    if (uHasShadow == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = mix(0.004, 0.0008, ndl);
    // One tap: the depth texture's linear compare already softens the edge over a texel.
    return texture(uShadow, vec3(p.xy * uMapScale, p.z - bias));
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCamera - vWorld);
    if (dot(n, toEye) < 0.0) n = -n;
    float ndl = max(dot(n, uToSun), 0.0);
    vec3 light = uAmbient + uSunColor * ndl * Shadow(ndl);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPos[i].xyz - vWorld;
        float dist = length(d);
        float fade = clamp(1.0 - dist / uLightPos[i].w, 0.0, 1.0);
        light += uLightColor[i] * (fade * fade * (0.35 + 0.65 * max(dot(n, d / max(dist, 0.001)), 0.0)));
    }
    vec4 base = uTextured == 1 ? vColor * texture(uMain, vUv) : vColor;
    if (uGround == 1) {
        fragColor = vec4(Ground(base.rgb, vShine.x) * light, 1.0);
        return;
    }
    vec3 colour = base.rgb * light;
    // Faint two-metre tiles on the floor, so the eye reads distance and motion over it.
    if (vFloor > 0.5 && n.y > 0.9) {
        vec2 cell = floor(vWorld.xz * 0.5);
        colour *= 1.0 + (mod(cell.x + cell.y, 2.0) - 0.5) * 0.07;
    }
    // The hit shine: a glow that reaches further over the body the larger its range.
    float rim = 1.0 - max(dot(n, toEye), 0.0);
    float reach = clamp(vShine.x, 0.0, 1.0);
    float glow = smoothstep(1.0 - reach, 1.0, rim + reach * 0.35) * vShine.y;
    colour += vec3(1.0, 0.95, 0.85) * glow;
    fragColor = vec4(colour, base.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentre;   // xyz, size
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 centre = uView * vec4(aCentre.xyz, 1.0);
    centre.xy += aCorner * aCentre.w;
    vUv = aCorner * 2.0;
    vColor = aColor;
    gl_Position = uProj * centre;
}
)";

const char* kBillboardFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vUv);
    float a = clamp(1.0 - d, 0.0, 1.0);
    fragColor = vec4(vColor.rgb * (0.6 + 0.8 * a), vColor.a * a * a);
}
)";

unsigned Compile(GLenum kind, const char* source, std::string& error) {
    unsigned s = glCreateShader(kind);
    const std::string text = GlProfile::Shader(source);
    const char* lines = text.c_str();
    glShaderSource(s, 1, &lines, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned Link(const char* vs, const char* fs, std::string& error) {
    unsigned v = Compile(GL_VERTEX_SHADER, vs, error);
    unsigned f = v ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
    if (!f) return 0;
    unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

glm::mat4 M(const CameraMatrices::Matrix& m) { return glm::make_mat4(m.data()); }

std::array<float, 16> Array(const glm::mat4& m) {
    std::array<float, 16> a{};
    std::copy_n(glm::value_ptr(m), 16, a.begin());
    return a;
}

}  // namespace

struct SceneRenderer::Gpu {
    unsigned meshProgram = 0, depthProgram = 0, billboardProgram = 0;
    std::array<unsigned, SceneFrame::kMeshKinds> vao{}, vertexBuffer{}, instanceBuffer{};
    std::array<int, SceneFrame::kMeshKinds> vertexCount{};
    unsigned billboardVao = 0, cornerBuffer = 0, billboardBuffer = 0;
    unsigned shadowFbo = 0, shadowTexture = 0, groundTexture = 0;
    glm::mat4 view{1}, proj{1}, lightViewProj{1};
    float mapScale[2] = {1, 1};
    bool shadowReady = false;
    // Images uploaded so far, by the texture they came from; the weak owner tells a texture
    // that died (and an address reused) from the one uploaded.
    struct Uploaded {
        unsigned id = 0;
        uint64_t version = 0;
        std::weak_ptr<const Texture2D> owner;
    };
    std::unordered_map<const Texture2D*, Uploaded> textures;
    std::vector<MeshInstance> visible;  // the instances of one list in view, refilled per draw

    ~Gpu() {
        glDeleteProgram(meshProgram);
        glDeleteProgram(depthProgram);
        glDeleteProgram(billboardProgram);
        glDeleteVertexArrays(SceneFrame::kMeshKinds, vao.data());
        glDeleteBuffers(SceneFrame::kMeshKinds, vertexBuffer.data());
        glDeleteBuffers(SceneFrame::kMeshKinds, instanceBuffer.data());
        glDeleteVertexArrays(1, &billboardVao);
        glDeleteBuffers(1, &cornerBuffer);
        glDeleteBuffers(1, &billboardBuffer);
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTexture);
        glDeleteTextures(1, &groundTexture);
        for (auto& [key, t] : textures) glDeleteTextures(1, &t.id);
    }
};

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Init(std::string& error) {
    gpu_ = std::make_unique<Gpu>();
    Gpu& g = *gpu_;
    g.meshProgram = Link(kMeshVertex, kMeshFragment, error);
    g.depthProgram = g.meshProgram ? Link(kDepthVertex, kDepthFragment, error) : 0;
    g.billboardProgram = g.depthProgram ? Link(kBillboardVertex, kBillboardFragment, error) : 0;
    if (!g.billboardProgram) return false;

    glGenVertexArrays(SceneFrame::kMeshKinds, g.vao.data());
    glGenBuffers(SceneFrame::kMeshKinds, g.vertexBuffer.data());
    glGenBuffers(SceneFrame::kMeshKinds, g.instanceBuffer.data());
    for (int k = 0; k < SceneFrame::kMeshKinds; ++k) {
        const std::vector<MeshVertex> vertices = Meshes::Build(k);
        g.vertexCount[static_cast<size_t>(k)] = static_cast<int>(vertices.size());
        glBindVertexArray(g.vao[static_cast<size_t>(k)]);
        glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer[static_cast<size_t>(k)]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(3 * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer[static_cast<size_t>(k)]);
        for (int col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(static_cast<unsigned>(2 + col));
            glVertexAttribPointer(static_cast<unsigned>(2 + col), 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<void*>(col * 4 * sizeof(float)));
            glVertexAttribDivisor(static_cast<unsigned>(2 + col), 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<void*>(16 * sizeof(float)));
        glVertexAttribDivisor(6, 1);
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<void*>(20 * sizeof(float)));
        glVertexAttribDivisor(7, 1);
    }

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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    const std::vector<uint8_t> ground = GroundArt::Build();
    glGenTextures(1, &g.groundTexture);
    glBindTexture(GL_TEXTURE_2D, g.groundTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GroundArt::kSize, GroundArt::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, ground.data());
    // No mipmaps: the software rasteriser's per-pixel level choice costs more than the grain's
    // shimmer at the follow camera's distance is worth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    glGenFramebuffers(1, &g.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g.shadowTexture, 0);
    const GLenum none = GL_NONE;  // glDrawBuffers: what OpenGL ES 3.0 has as well
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    g.shadowReady = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void SceneRenderer::Draw(const SceneFrame& frame, int width, int height) {
    Gpu& g = *gpu_;
    stats_ = {};
    stats_.instances = frame.instanceCount() + frame.particles.size();
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    const SceneCamera& cam = frame.camera;
    const Color bg = cam.present ? frame.sky : Color(0.05f, 0.05f, 0.07f, 1);
    if (!cam.present) {
        glViewport(0, 0, width_, height_);
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    camera_ = CameraMatrices::For(cam, width_, height_);
    g.view = M(camera_.view);
    g.proj = M(camera_.projection);
    const glm::mat4 viewProj = M(camera_.viewProjection);

    DrawShadows(frame);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);

    glUseProgram(g.meshProgram);
    glUniformMatrix4fv(glGetUniformLocation(g.meshProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(glGetUniformLocation(g.meshProgram, "uLightViewProj"), 1, GL_FALSE,
                       glm::value_ptr(g.lightViewProj));
    glUniform3f(glGetUniformLocation(g.meshProgram, "uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
    const Color sun = frame.hasSun ? frame.sunColor : Color(0, 0, 0, 1);
    glUniform3f(glGetUniformLocation(g.meshProgram, "uSunColor"), sun.r, sun.g, sun.b);
    const Vector3 toSun = frame.sunDirection * -1.0f;
    glUniform3f(glGetUniformLocation(g.meshProgram, "uToSun"), toSun.x, toSun.y, toSun.z);
    glUniform3f(glGetUniformLocation(g.meshProgram, "uCamera"), cam.position.x, cam.position.y, cam.position.z);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.shadowTexture);
    glUniform1i(glGetUniformLocation(g.meshProgram, "uShadow"), 0);
    // Two samplers of different kinds may never share a unit, even one the shader skips.
    glUniform1i(glGetUniformLocation(g.meshProgram, "uMain"), 1);
    glUniform1i(glGetUniformLocation(g.meshProgram, "uGroundTex"), 2);
    glUniform1i(glGetUniformLocation(g.meshProgram, "uHasShadow"), g.shadowReady && frame.hasSun ? 1 : 0);
    glUniform2f(glGetUniformLocation(g.meshProgram, "uMapScale"), g.mapScale[0], g.mapScale[1]);
    SetLights(frame);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawMeshes(frame.opaque, camera_.viewProjection);
    DrawGround(frame);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawTextured(frame);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawMeshes(frame.translucent, camera_.viewProjection);
    DrawParticles(frame);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void SceneRenderer::DrawShadows(const SceneFrame& frame) {
    Gpu& g = *gpu_;
    if (!g.shadowReady || !frame.hasSun) return;
    const ShadowBox box = ShadowBox::For(camera_, frame);
    g.lightViewProj = M(box.viewProjection);
    const auto texels = [](float metres) {
        return std::clamp(static_cast<int>(std::ceil(metres / kTexel)), 1, kShadowSize - kBorder);
    };
    const int across = texels(box.width), up = texels(box.height);
    g.mapScale[0] = static_cast<float>(across) / kShadowSize;
    g.mapScale[1] = static_cast<float>(up) / kShadowSize;

    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
    glViewport(0, 0, across, up);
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
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    DrawMeshes(frame.opaque, Array(g.lightViewProj));
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// A closed mesh's far half is hidden behind its near half, in the sun's view as in the
// camera's: culled, it costs no rasterising, which is most of a software frame. One-sided
// meshes (the flag's quad, rings, billboards) are seen from both sides.
void SceneRenderer::CullFor(int kind) {
    if (kind >= 0 && Meshes::Closed(kind))
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

void SceneRenderer::DrawMeshes(const std::array<std::vector<MeshInstance>, SceneFrame::kMeshKinds>& lists,
                               const std::array<float, 16>& viewProj) {
    Gpu& g = *gpu_;
    const FrustumCull cull(viewProj);
    for (size_t k = 0; k < lists.size(); ++k) {
        std::vector<MeshInstance>& list = g.visible;
        cull.Keep(lists[k], FrustumCull::MeshRadius(static_cast<int>(k)), list);
        if (list.empty()) continue;
        CullFor(static_cast<int>(k));
        glBindVertexArray(g.vao[k]);
        glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer[k]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(MeshInstance)), list.data(),
                     GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, g.vertexCount[k], static_cast<GLsizei>(list.size()));
        ++stats_.drawCalls;
    }
}

void SceneRenderer::SetLights(const SceneFrame& frame) {
    const unsigned p = gpu_->meshProgram;
    const int n = std::min(static_cast<int>(frame.lights.size()), SceneFrame::kMaxLights);
    std::array<float, 4 * SceneFrame::kMaxLights> at{};
    std::array<float, 3 * SceneFrame::kMaxLights> colour{};
    for (int i = 0; i < n; ++i) {
        const PointLight& l = frame.lights[static_cast<size_t>(i)];
        const auto k = static_cast<size_t>(i);
        at[4 * k] = l.position.x, at[4 * k + 1] = l.position.y, at[4 * k + 2] = l.position.z;
        at[4 * k + 3] = std::max(0.1f, l.radius);
        colour[3 * k] = l.color.r, colour[3 * k + 1] = l.color.g, colour[3 * k + 2] = l.color.b;
    }
    glUniform1i(glGetUniformLocation(p, "uLightCount"), n);
    glUniform4fv(glGetUniformLocation(p, "uLightPos"), SceneFrame::kMaxLights, at.data());
    glUniform3fv(glGetUniformLocation(p, "uLightColor"), SceneFrame::kMaxLights, colour.data());
}

// The ground last among the solid things, so the depth test spares it every pixel they cover.
void SceneRenderer::DrawGround(const SceneFrame& frame) {
    if (frame.ground.empty()) return;
    Gpu& g = *gpu_;
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, g.groundTexture);
    glUniform1i(glGetUniformLocation(g.meshProgram, "uGroundTex"), 2);
    glUniform1i(glGetUniformLocation(g.meshProgram, "uGround"), 1);
    const auto cube = static_cast<size_t>(PrimitiveType::Cube);
    CullFor(static_cast<int>(PrimitiveType::Cube));  // the boxes' undersides
    glBindVertexArray(g.vao[cube]);
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer[cube]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.ground.size() * sizeof(MeshInstance)), frame.ground.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, g.vertexCount[cube], static_cast<GLsizei>(frame.ground.size()));
    // (the few ground boxes are each far wider than the view: nothing to cull)
    ++stats_.drawCalls;
    glUniform1i(glGetUniformLocation(g.meshProgram, "uGround"), 0);
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::DrawTextured(const SceneFrame& frame) {
    if (frame.textured.empty()) return;
    Gpu& g = *gpu_;
    glActiveTexture(GL_TEXTURE1);
    glUniform1i(glGetUniformLocation(g.meshProgram, "uMain"), 1);
    glUniform1i(glGetUniformLocation(g.meshProgram, "uTextured"), 1);
    for (const TexturedMesh& t : frame.textured) {
        const auto kind = static_cast<size_t>(t.kind);
        CullFor(t.kind);
        glBindTexture(GL_TEXTURE_2D, Upload(t.texture));
        glBindVertexArray(g.vao[kind]);
        glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer[kind]);
        glBufferData(GL_ARRAY_BUFFER, sizeof(MeshInstance), &t.instance, GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, g.vertexCount[kind], 1);
        ++stats_.drawCalls;
    }
    glUniform1i(glGetUniformLocation(g.meshProgram, "uTextured"), 0);
    glActiveTexture(GL_TEXTURE0);
    ForgetDeadTextures();
}

unsigned SceneRenderer::Upload(const TexturePtr& texture) {
    Gpu::Uploaded& u = gpu_->textures[texture.get()];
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    u.version = texture->version();
    u.owner = texture;
    return u.id;
}

void SceneRenderer::ForgetDeadTextures() {
    auto& textures = gpu_->textures;
    for (auto it = textures.begin(); it != textures.end();) {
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
    CullFor(-1);
    glUseProgram(g.billboardProgram);
    glUniformMatrix4fv(glGetUniformLocation(g.billboardProgram, "uView"), 1, GL_FALSE, glm::value_ptr(g.view));
    glUniformMatrix4fv(glGetUniformLocation(g.billboardProgram, "uProj"), 1, GL_FALSE, glm::value_ptr(g.proj));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // glows add light
    glBindVertexArray(g.billboardVao);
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
