/*
 * Holds the GLSL sources and turns them into linked programs. The mesh shader is one pair of
 * sources compiled in three versions, told apart by a define placed before both stages; depth and
 * billboard programs have sources of their own. Each Link call compiles the two stages, joins them
 * and returns the program, or 0 with the reason in `error`. The attribute locations and uniform
 * names are a contract with SceneRenderer, which fills them by number and by name.
 */
#include "app/front/SceneShaders.h"

#include "app/front/Gl.h"
#include "app/front/GlProfile.h"

namespace {

// GLSL wants the version before anything else, so Compile puts the defines after this line and
// ahead of the body.
constexpr const char* kVersion = "#version 330 core\n";

// What is the same for every instance (its colour, its shine, what kind of ground it is) is
// passed flat: the rasteriser then neither sets up nor interpolates it per triangle and pixel.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec2 aShine;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
#ifdef GROUND
flat out vec3 vNormal;  // a ground box's faces are flat
#else
out vec3 vNormal;
#endif
out vec3 vWorld;
flat out vec4 vColor;
out vec4 vLight;
#ifdef GROUND
out vec2 vGrainUv;
out vec2 vTintUv;
flat out vec4 vGrainMix;
#else
flat out vec2 vShine;
flat out float vFloor;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    mat3 m = mat3(aModel);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = normalize(m * (aNormal / max(s2, vec3(1e-8))));
    vWorld = world.xyz;
    vColor = aColor;
    vLight = uLightViewProj * world;
#ifdef GROUND
    // Where the ground's image lies under this corner, and how the kind mixes it (the shine
    // carries the kind): the grain repeats every 8 m, the yard's tint spans its 128 m, and
    // grass takes broad patches of it. Both are linear in the world, so per corner is exact.
    vGrainUv = world.xz * (1.0 / 8.0);
    float kind = aShine.x;
    if (kind < 1.5) {
        vTintUv = world.xz * (1.0 / 128.0) + 0.5;
        vGrainMix = vec4(0.84, 0.32, 1.0, 0.0);  // the yard: tinted, grained
    } else if (kind > 2.5) {
        vTintUv = vec2(0.0);
        vGrainMix = vec4(0.86, 0.28, 0.0, 0.4);  // the road: grained, with dark cracks
    } else {
        vTintUv = world.xz * (1.0 / 300.0);
        vGrainMix = vec4(0.7, 0.5, 0.5, 0.0);  // grass: coarse grain, patches at half strength
    }
#else
    // A floor: a box or plane wider and deeper than a room, whose top gets the tiles.
    vFloor = length(m[0]) * length(m[2]) > 400.0 ? 1.0 : 0.0;
    vShine = aShine;
#endif
#ifdef TEXTURED
    vUv = aPos.xy + 0.5;  // a quad's image from its lower-left corner
#endif
    gl_Position = uViewProj * world;
}
)";

// Adds ambient, shadowed sun and point lights, then applies them to the colour. The shadow bias
// runs from 0.0008 facing the sun to 0.004 at a grazing angle. p.xy covers the whole box, so
// uMapScale shrinks it to the corner drawn: at a scale of 0.5, p.x = 0.8 reads the map at 0.4.
// Points outside the box count as lit. The tint is doubled so that a mid-grey texel leaves the
// colour unchanged. Without GROUND the normal is turned towards the eye, because one-sided meshes
// are seen from behind too. The floor tiles vary brightness by 3.5 percent either way.
const char* kMeshFragment = R"(
#ifdef GROUND
flat in vec3 vNormal;
#else
in vec3 vNormal;
#endif
in vec3 vWorld;
flat in vec4 vColor;
in vec4 vLight;
#ifdef GROUND
in vec2 vGrainUv;
in vec2 vTintUv;
flat in vec4 vGrainMix;  // grain's base and weight, the tint's weight, the cracks' depth
uniform sampler2D uGroundTint;
uniform sampler2D uGroundGrain;
#else
flat in vec2 vShine;
flat in float vFloor;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uMain;
#endif
uniform vec3 uAmbient;
uniform vec3 uSunColor;
uniform vec3 uToSun;
uniform vec3 uCamera;
uniform sampler2DShadow uShadow;
uniform int uHasShadow;
uniform vec2 uMapScale;  // the part of the map the box was drawn into
uniform int uLightCount;
uniform vec4 uLightPos[4];  // xyz, and 1 / the radius where it has faded out
uniform vec3 uLightColor[4];
out vec4 fragColor;
#ifdef GROUND
// The ground's colour by its kind: the yard's tint and grain, the road's cracks, the grass.
vec3 Ground(vec3 c) {
    float grain = texture(uGroundGrain, vGrainUv).r;
    vec3 tint = texture(uGroundTint, vTintUv).rgb * 2.0;
    float cracks = 1.0 - vGrainMix.w * (1.0 - smoothstep(0.12, 0.2, grain));
    return c * (vGrainMix.x + vGrainMix.y * grain) * mix(vec3(1.0), tint, vGrainMix.z) * cracks;
}
#endif
float Shadow(float ndl) {
    if (uHasShadow == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = mix(0.004, 0.0008, ndl);
    // One tap: the depth texture's linear compare already softens the edge over a texel.
    return texture(uShadow, vec3(p.xy * uMapScale, p.z - bias));
}
void main() {
#ifdef GROUND
    // Culled boxes: only faces turned to the eye are drawn, each flat.
    vec3 n = vNormal;
#else
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCamera - vWorld);
    if (dot(n, toEye) < 0.0) n = -n;
#endif
    float ndl = max(dot(n, uToSun), 0.0);
    vec3 light = uAmbient + uSunColor * ndl * Shadow(ndl);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPos[i].xyz - vWorld;
        float d2 = dot(d, d);
        float inverse = inversesqrt(max(d2, 1e-6));  // 1 / the distance, at least a millimetre
        float fade = clamp(1.0 - d2 * inverse * uLightPos[i].w, 0.0, 1.0);
        light += uLightColor[i] * (fade * fade * (0.35 + 0.65 * max(dot(n, d) * inverse, 0.0)));
    }
#ifdef GROUND
    fragColor = vec4(Ground(vColor.rgb) * light, 1.0);
#else
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uMain, vUv);
#endif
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
#endif
}
)";

// Reads position and model matrix at the same locations, 0 and 2, as the mesh shader, so the same
// vertex arrays serve both passes.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); }
)";

// Empty because the rasteriser writes depth by itself and the shadow framebuffer has no colour.
const char* kDepthFragment = R"(
void main() {}
)";

// The corner is added after the centre has moved into view space, so the square always lies
// parallel to the screen. With size 2 a corner at 0.5 ends up 1 m from the centre along each axis.
// vUv runs from -1 to 1 across the square.
const char* kBillboardVertex = R"(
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

// Fades from the centre to nothing at distance 1, so the square shows as a disc. Halfway out `a`
// is 0.5: the colour is multiplied by 1.0 and the alpha by 0.25.
const char* kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vUv);
    float a = clamp(1.0 - d, 0.0, 1.0);
    fragColor = vec4(vColor.rgb * (0.6 + 0.8 * a), vColor.a * a * a);
}
)";

// Returns the shader's name, or 0 after deleting it and storing the log in `error`. The caller
// owns the result.
unsigned Compile(GLenum kind, const std::string& defines, const char* body, std::string& error) {
    unsigned s = glCreateShader(kind);
    // Kept in a named string because `lines` points into it until glShaderSource has copied the
    // text.
    const std::string text = GlProfile::Shader((kVersion + defines + body).c_str());
    const char* lines = text.c_str();
    glShaderSource(s, 1, &lines, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Longer logs are cut to fit, with the closing zero included.
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// `defines` goes to both stages on purpose: the outputs of one must match the inputs of the other,
// including which are flat.
unsigned Link(const std::string& defines, const char* vs, const char* fs, std::string& error) {
    unsigned v = Compile(GL_VERTEX_SHADER, defines, vs, error);
    // The fragment stage is skipped once the vertex stage has failed, so the first error is not
    // overwritten. One test of `f` then covers both, and deleting a `v` of 0 does nothing.
    unsigned f = v ? Compile(GL_FRAGMENT_SHADER, defines, fs, error) : 0;
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them when the program itself is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    // Catches what compiling one stage cannot, such as an input the other stage does not supply.
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

unsigned SceneShaders::LinkMesh(Mesh version, std::string& error) {
    switch (version) {
        case Mesh::Plain: return Link("", kMeshVertex, kMeshFragment, error);
        case Mesh::Textured: return Link("#define TEXTURED\n", kMeshVertex, kMeshFragment, error);
        case Mesh::Ground: return Link("#define GROUND\n", kMeshVertex, kMeshFragment, error);
    }
    // Reached only by a value outside the three cases, for example an index cast to Mesh after
    // kMeshShaders grew without a new case here.
    error = "shader: no such version";
    return 0;
}

unsigned SceneShaders::LinkDepth(std::string& error) { return Link("", kDepthVertex, kDepthFragment, error); }

unsigned SceneShaders::LinkBillboard(std::string& error) {
    return Link("", kBillboardVertex, kBillboardFragment, error);
}
