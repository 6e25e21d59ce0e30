#pragma once
// Draws a SceneFrame with OpenGL 3.3: a shadow pass from the sun, then every primitive lit by
// the ambient light and the sun with the shadow, the few textured ones (the flag) one draw
// each, the translucent ones (placement previews) blended over them, then the particles as
// glowing billboards that face the camera. Each list of one primitive is one instanced draw,
// so the number of draw calls stays the same however many zombies, bullets or particles
// there are.
#include "app/front/CameraMatrices.h"
#include "app/front/LevelOfDetail.h"
#include "app/front/SceneFrame.h"
#include "app/front/SceneShaders.h"

#include <array>
#include <memory>

struct SceneRendererStats {
    int drawCalls = 0;  // glDraw* calls of the last frame
    size_t instances = 0;
};

class SceneRenderer {
public:
    // Needs the window's GL context current. False (with the reason) when a shader fails.
    SceneRenderer();
    bool Init(std::string& error);
    ~SceneRenderer();

    void Draw(const SceneFrame& frame, int width, int height);
    const SceneRendererStats& stats() const { return stats_; }

    // Where a world point lands in the last drawn frame: drawable pixels from the top left, and
    // how many pixels a metre spans there. False behind the camera.
    bool Project(const Vector3& world, float& x, float& y, float& pixelsPerMetre) const;

private:
    struct Gpu;
    void DrawShadows(const SceneFrame& frame);
    // Each list that has instances in view of `viewProj` (culled first) as one instanced draw,
    // and a second of its coarse twin for the instances `detail` finds small enough.
    void DrawMeshes(const std::array<std::vector<MeshInstance>, SceneFrame::kMeshKinds>& lists,
                    const std::array<float, 16>& viewProj, const LevelOfDetail& detail);
    void DrawTextured(const SceneFrame& frame);
    void CullFor(int kind);  // culling on for a closed mesh kind, off for any other (or -1)
    void DrawGround(const SceneFrame& frame);
    unsigned MeshProgram(SceneShaders::Mesh version) const;
    void SetFrameUniforms(unsigned program, const SceneFrame& frame);  // binds the program
    // The GL texture holding `texture`'s current pixels, uploaded again when they changed.
    unsigned Upload(const TexturePtr& texture);
    void ForgetDeadTextures();
    void DrawParticles(const SceneFrame& frame);

    std::unique_ptr<Gpu> gpu_;
    SceneRendererStats stats_;
    CameraMatrices camera_;
    int width_ = 1, height_ = 1;
};
