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

struct SceneFrame {
    static constexpr int kMeshKinds = 6;  // PrimitiveType values

    SceneCamera camera;
    Color ambient;               // ambient colour times intensity
    bool hasSun = false;
    Vector3 sunDirection{0, -1, 0};  // where the sunlight travels (unit)
    Color sunColor;                  // colour times intensity, dimmed with the sky (see SceneReader)
    std::array<std::vector<MeshInstance>, kMeshKinds> opaque;
    std::array<std::vector<MeshInstance>, kMeshKinds> translucent;  // alpha < 1, drawn after, blended
    std::vector<TexturedMesh> textured;
    std::vector<Billboard> particles;
    std::vector<WorldText> texts;

    size_t instanceCount() const;
    void Clear();
};
