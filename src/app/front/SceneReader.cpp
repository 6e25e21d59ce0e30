/*
 * Rebuilds a SceneFrame from the live world: Read empties the lists, then takes the camera, the
 * light, the meshes and the effects in that order. The first two steps can't be swapped, as
 * ReadLight dims the background that ReadCamera stored. Values are copied out and textures are
 * shared, so drawing needs no second look at the world. The bodies of SceneFrame's own methods are
 * here too.
 */
#include "app/front/SceneReader.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/ui/TextMesh.h"

#include <algorithm>

// Particles and texts are left out; the renderer adds the particles to its own statistics.
size_t SceneFrame::instanceCount() const {
    size_t n = 0;
    for (const auto& list : opaque) n += list.size();
    for (const auto& list : translucent) n += list.size();
    n += textured.size();
    return n;
}

// The ambient colour and the sun's values are not reset: ReadLight writes the ambient on each
// read, and the sun counts only while hasSun is set.
void SceneFrame::Clear() {
    camera = {};
    hasSun = false;
    for (auto& list : opaque) list.clear();
    for (auto& list : translucent) list.clear();
    textured.clear();
    particles.clear();
    texts.clear();
}

std::array<float, 16> SceneReader::Compose(const Vector3& p, const Quaternion& q, const Vector3& s) {
    // Each column is one axis scaled and then turned: with no rotation and scale (2, 1, 1) the
    // first column is 2, 0, 0, 0. The position fills elements 12 to 14.
    const Vector3 x = q * Vector3{s.x, 0, 0}, y = q * Vector3{0, s.y, 0}, z = q * Vector3{0, 0, s.z};
    return {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, p.x, p.y, p.z, 1};
}

namespace {

float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

void ReadCamera(const World& world, SceneFrame& frame) {
    const Camera* cam = Camera::main(world);
    if (!cam) return;
    frame.camera.present = true;
    frame.camera.position = cam->transform()->position();
    frame.camera.rotation = cam->transform()->rotation();
    frame.camera.fieldOfView = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
    frame.camera.nearClip = std::max(0.01f, cam->nearClipPlane);
    // Far stays at least a metre beyond near, so the depth range can't be empty: near 0.3 with far
    // 0.1 gives 1.3.
    frame.camera.farClip = std::max(frame.camera.nearClip + 1, cam->farClipPlane);
    frame.camera.background = cam->backgroundColor;
}

// The scene has no sky of its own: the ambient light stands for it, so the sun goes down to a
// moon as the ambient light fades to night, and a night looks like one while the zombies in it
// can still be seen.
void ReadLight(World& world, SceneFrame& frame) {
    const RenderSettings& rs = world.system<RenderSettings>();
    const float intensity = std::max(0.0f, rs.ambientIntensity);
    frame.ambient = Color(rs.ambientLight.r * intensity, rs.ambientLight.g * intensity, rs.ambientLight.b * intensity, 1);
    // Taken from the ambient colour alone; the ambient intensity doesn't affect how far the sun
    // and background are dimmed.
    const float sky = std::clamp(Luminance(rs.ambientLight), 0.0f, 1.0f);
    for (const Light* light : world.FindObjectsOfType<Light>()) {
        if (!light->enabled() || light->type != LightType::Directional) continue;
        frame.hasSun = true;
        frame.sunDirection = light->transform()->forward().normalized();
        constexpr float kMoon = 0.3f;  // share of the sunlight left under a black sky
        // A black sky leaves 0.3 of the light's intensity, a sky of 0.5 leaves 0.65, and a white
        // one leaves all of it.
        const float k = std::max(0.0f, light->intensity) * (kMoon + (1 - kMoon) * sky);
        frame.sunColor = Color(light->color.r * k, light->color.g * k, light->color.b * k, 1);
        break;
    }
    frame.camera.background = Color(frame.camera.background.r * sky, frame.camera.background.g * sky,
                                    frame.camera.background.b * sky, 1);
}

void ReadRenderers(const World& world, SceneFrame& frame) {
    static const int rangeId = Shader::PropertyToID("_ShnRange");
    static const int intensityId = Shader::PropertyToID("_ShnIntense");
    for (GameObject* o : world.objects()) {
        if (o->destroyQueued() || !o->activeInHierarchy()) continue;
        for (const Renderer* r : o->GetComponents<Renderer>()) {
            if (!r->enabled()) continue;
            const Color c = r->color();
            if (c.a <= 0.001f) continue;
            MeshInstance m;
            const Transform* t = o->transform();
            m.model = SceneReader::Compose(t->position(), t->rotation(), t->lossyScale());
            m.color = c;
            m.shineRange = std::clamp(r->GetFloat(rangeId), 0.0f, 1.0f);
            m.shineIntensity = std::clamp(r->GetFloat(intensityId), 0.0f, 1.0f);
            const auto kind = static_cast<size_t>(r->mesh);
            // The kind indexes fixed arrays here and in the renderer, so an unknown value is
            // dropped; a negative one becomes huge in the cast and is dropped too.
            if (kind >= static_cast<size_t>(SceneFrame::kMeshKinds)) continue;
            // The texture is tested before the alpha, so a see-through textured mesh goes to the
            // textured list as well.
            if (r->sharedMaterial && r->sharedMaterial->mainTexture)
                frame.textured.push_back({m, static_cast<int>(kind), r->sharedMaterial->mainTexture});
            else
                (c.a < 0.999f ? frame.translucent : frame.opaque)[kind].push_back(m);
        }
    }
}

void ReadEffects(const World& world, SceneFrame& frame) {
    for (const ParticleSystem* p : world.FindObjectsOfType<ParticleSystem>()) {
        if (!p->isPlaying()) continue;
        frame.particles.push_back({p->transform()->position(), std::max(0.05f, p->main.startSize), p->main.startColor});
    }
    for (const TextMesh* t : world.FindObjectsOfType<TextMesh>()) {
        if (!t->enabled() || t->text.empty()) continue;
        const float size = t->characterSize * (t->fontSize > 0 ? t->fontSize / 13.0f : 1.0f);
        frame.texts.push_back({t->transform()->position(), t->text, t->color, std::max(0.01f, size) * 0.5f, t->anchor});
    }
}

}  // namespace

void SceneReader::Read(World& world, SceneFrame& frame) {
    frame.Clear();
    ReadCamera(world, frame);
    ReadLight(world, frame);
    ReadRenderers(world, frame);
    ReadEffects(world, frame);
}
