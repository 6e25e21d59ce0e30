#pragma once
// The scene's shader programs. The lit mesh shader is built in one version per use, each
// holding only the work its pixels need: a software rasteriser runs every branch of a shader
// on every pixel, so a branch on a uniform saves nothing there, while a version without the
// branch does.
#include <string>

class SceneShaders {
public:
    enum class Mesh {
        Plain,     // meshes in their material's colour, lit, shadowed, with the hit shine
        Textured,  // as Plain, times the material's image (the flag)
        Ground,    // the ground boxes: the ground's grain and tint by kind, lit and shadowed
    };
    static constexpr int kMeshShaders = 3;

    // A linked program, or 0 with the reason in `error`. Needs the GL context current.
    static unsigned LinkMesh(Mesh version, std::string& error);
    static unsigned LinkDepth(std::string& error);      // the sun's pass: depth only
    static unsigned LinkBillboard(std::string& error);  // the particles' glowing discs
};
