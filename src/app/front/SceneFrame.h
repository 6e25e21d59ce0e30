#pragma once
// One frame of the 3D scene as flat draw lists, read from the world by SceneReader and drawn
// by SceneRenderer. Everything of one primitive goes into one list, so zombies, bullets and
// particles are one instanced draw each however many there are.
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Text.h"
#include "platform/util/Color.h"
#include "platform/util/Quaternion.h"
#include "platform/util/Vector3.h"

#include <array>
#include <string>
#include <vector>

struct MeshInstance {
    std::array<float, 16> model{};  // column-major world matrix (the scene's left-handed axes)
    Color color;                    // material colour with alpha
    float shineRange = 0;           // the hit shine: how far the glow reaches over the body, 0..1
    float shineIntensity = 0;       // and how bright it is, 0..1
};

// A renderer whose material has a main texture (the country flag): drawn one by one with its
// image, since each may carry another texture.
struct TexturedMesh {
    MeshInstance instance;
    int kind = 0;        // PrimitiveType value
    TexturePtr texture;  // kept alive for the frame
};

struct Billboard {
    Vector3 position;
    float size = 1;  // metres across
    Color color;
};

struct WorldText {
    Vector3 position;
    std::string text;
    Color color;
    float height = 1;  // metres of a line
    TextAnchor anchor = TextAnchor::UpperLeft;
};

struct SceneCamera {
    bool present = false;
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60;  // vertical degrees
    float nearClip = 0.3f, farClip = 1000;
    Color background;
};

// The front end's own shapes for its art, numbered on from the scene's PrimitiveType values
// (Meshes builds both).
enum class ArtMesh : int { Limb = 6, Ball, Roof, Ring, Count };

// What a piece of ground is, for the ground's shading (a ground instance's shine carries it).
enum class GroundKind : int { Tiles = 0, Yard = 1, Grass = 2, Road = 3 };

// A small light of the night: a lamp, a muzzle flash, an explosion.
struct PointLight {
    Vector3 position;
    float radius = 6;  // m where it has faded out
    Color color;       // colour times intensity
};

struct SceneFrame {
    static constexpr int kMeshKinds = static_cast<int>(ArtMesh::Count);  // PrimitiveType, then ArtMesh values
    static constexpr int kMaxLights = 4;

    SceneCamera camera;
    Color ambient;               // ambient colour times intensity
    bool hasSun = false;
    Vector3 sunDirection{0, -1, 0};  // where the sunlight travels (unit)
    Color sunColor;                  // colour times intensity, dimmed with the sky (see SceneReader)
    std::array<std::vector<MeshInstance>, kMeshKinds> opaque;
    std::array<std::vector<MeshInstance>, kMeshKinds> translucent;  // alpha < 1, drawn after, blended
    std::vector<TexturedMesh> textured;
    // Wide flat boxes that are ground (cube mesh): textured by their GroundKind, and left out
    // of the shadow pass, since ground only receives shadows.
    std::vector<MeshInstance> ground;
    std::vector<PointLight> lights;  // the nearest few to the camera's target, at most kMaxLights
    Color sky;                       // the horizon's colour where nothing stands
    float daylight = 1;              // luminance of the ambient light's colour, 0..1 (day about 0.85)
    std::vector<Billboard> particles;
    std::vector<WorldText> texts;

    size_t instanceCount() const;
    void Clear();
};
