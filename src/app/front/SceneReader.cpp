/*
 * Turns the world's present state into the flat draw lists of a SceneFrame. Read clears the frame
 * and then runs the camera, light, renderer, figure and effect steps in that order, because later
 * steps use what earlier ones wrote: the light dims the camera's background, the figures need the
 * daylight and the yard's ground height, the effects need the camera. ReadRenderers offers each
 * renderer to the art modules and adds a plain primitive only when none takes it. On the way it
 * notes in YardSeen which place it met, and Read ends by adding the town or garage and the sky
 * that belong to it.
 */
#include "app/front/SceneReader.h"

#include "app/front/art/CarArt.h"
#include "app/front/art/CourseArt.h"
#include "app/front/art/DamageNumbers.h"
#include "app/front/art/DefenceArt.h"
#include "app/front/art/FigureArt.h"
#include "app/front/art/GarageArt.h"
#include "app/front/art/HitArt.h"
#include "app/front/art/ObstacleArt.h"
#include "app/front/art/PickupArt.h"
#include "app/front/art/SkyArt.h"
#include "app/front/art/TownArt.h"
#include "app/front/art/TurretArt.h"
#include "app/front/art/WeaponLooks.h"
#include "defences/AutoTurret.h"
#include "player/Bullet.h"
#include "common/SceneNames.h"
#include "defences/Barikat.h"
#include "platform/store/Settings.h"
#include "platform/ui/Slider.h"
#include "zombies/Zombie1Script.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/ui/TextMesh.h"

#include <algorithm>

// Counts meshes only; particles, texts and lights are left out.
size_t SceneFrame::instanceCount() const {
    size_t n = 0;
    for (const auto& list : opaque) n += list.size();
    for (const auto& list : translucent) n += list.size();
    n += textured.size() + ground.size();
    return n;
}

// Clearing a vector keeps its capacity, so a frame used again and again soon stops allocating. The
// ambient, sun and sky colours are not reset here: ReadLight writes ambient and sky on every read,
// and the sun's values count only while hasSun is set.
void SceneFrame::Clear() {
    camera = {};
    daylight = 1;
    hasSun = false;
    for (auto& list : opaque) list.clear();
    for (auto& list : translucent) list.clear();
    textured.clear();
    ground.clear();
    lights.clear();
    particles.clear();
    texts.clear();
}

std::array<float, 16> SceneReader::Compose(const Vector3& p, const Quaternion& q, const Vector3& s) {
    // Each column is a scaled axis turned by q, with the position last. Scale (2,1,1) without
    // rotation at (5,0,0) gives 2,0,0,0, 0,1,0,0, 0,0,1,0, 5,0,0,1.
    const Vector3 x = q * Vector3{s.x, 0, 0}, y = q * Vector3{0, s.y, 0}, z = q * Vector3{0, 0, s.z};
    return {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, p.x, p.y, p.z, 1};
}

namespace {

// The weights add up to 1, so a grey of 0.5 gives 0.5 and white gives 1.
float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

void ReadCamera(const World& world, SceneFrame& frame) {
    const Camera* cam = Camera::main(world);
    // Without a main camera the defaults from Clear stay, with present false.
    if (!cam) return;
    frame.camera.present = true;
    frame.camera.position = cam->transform()->position();
    frame.camera.rotation = cam->transform()->rotation();
    // At 0 or 180 degrees a perspective projection breaks down, so the angle is kept inside.
    frame.camera.fieldOfView = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
    frame.camera.nearClip = std::max(0.01f, cam->nearClipPlane);
    // Keeps at least a metre between the planes, so the depth range can't be empty: near 0.3 with
    // far 0.2 becomes 0.3 to 1.3.
    frame.camera.farClip = std::max(frame.camera.nearClip + 1, cam->farClipPlane);
    frame.camera.background = cam->backgroundColor;
}

// The scene has no sky of its own: the ambient light stands for it, so the sun goes down to a
// moon as the ambient light fades to night, warm on the way, and a night looks like one while
// the zombies in it can still be seen.
void ReadLight(World& world, SceneFrame& frame) {
    const RenderSettings& rs = world.system<RenderSettings>();
    const float intensity = std::max(0.0f, rs.ambientIntensity);
    frame.ambient = Color(rs.ambientLight.r * intensity, rs.ambientLight.g * intensity, rs.ambientLight.b * intensity, 1);
    // Taken from the colour alone: white ambient light at intensity 0.2 is dim but still counts as
    // full day.
    const float sky = std::clamp(Luminance(rs.ambientLight), 0.0f, 1.0f);
    frame.daylight = sky;
    const Color warm = SkyArt::SunTint(sky);
    for (const Light* light : world.FindObjectsOfType<Light>()) {
        // The first enabled directional light is the sun; the break below ignores further ones.
        if (!light->enabled() || light->type != LightType::Directional) continue;
        frame.hasSun = true;
        frame.sunDirection = light->transform()->forward().normalized();
        constexpr float kMoon = 0.3f;  // share of the sunlight left under a black sky
        // Under a full sky the light keeps all its intensity, at sky 0.5 it keeps 0.65 of it, and
        // under a black sky 0.3.
        const float k = std::max(0.0f, light->intensity) * (kMoon + (1 - kMoon) * sky);
        frame.sunColor = Color(light->color.r * k * warm.r, light->color.g * k * warm.g, light->color.b * k * warm.b, 1);
        break;
    }
    // Scales what ReadCamera stored, so it must run after it. Read replaces the sky later for the
    // yard and the courses.
    frame.camera.background = Color(frame.camera.background.r * sky, frame.camera.background.g * sky,
                                    frame.camera.background.b * sky, 1);
    frame.sky = frame.camera.background;
}

// A figure's root: an animated player or zombie, whose body parts the front end draws itself.
bool IsFigure(const GameObject* o) {
    return o && (o->CompareTag(SceneNames::ZombieTag) || o->CompareTag(SceneNames::PlayerTag)) &&
           o->GetComponent<Animator>() != nullptr;
}

// ReadRenderers skips these parts because ReadFigures draws the figure whole from its pose. The
// name alone isn't enough: a "Head" that hangs under no figure must still be drawn as an ordinary
// mesh.
bool IsBodyPart(const GameObject* o) {
    const std::string& n = o->name;
    if (n != "Torso" && n != "Head" && n != "Legs" && n != "ArmLeft" && n != "ArmRight") return false;
    const Transform* parent = o->transform()->parent();
    if (!parent) return false;
    if (IsFigure(parent->gameObject())) return true;
    const Transform* grand = parent->parent();  // the player's body hangs under its "Model"
    return grand && IsFigure(grand->gameObject());
}

// A number from 0 to 0.999 that stays the same for a name throughout a run, so an obstacle keeps
// its look from frame to frame. Objects with the same name share it.
float Variant(const std::string& name) { return static_cast<float>(std::hash<std::string>{}(name) % 1000u) / 1000.0f; }

// A placed barricade's model, worn by the health its bar shows, arcing while its sparks play.
bool DressBarricade(SceneFrame& frame, const GameObject& model, std::string_view material, const Color& c, float now) {
    const Transform* parent = model.transform()->parent();
    const Barikat* b = parent ? parent->gameObject()->GetComponent<Barikat>() : nullptr;
    // False hands the model back to ReadRenderers, which goes on to its other cases.
    if (!b) return false;
    float health = 1;
    // A bar from 0 to 200 standing at 50 gives 0.25. With no bar, or one whose range is empty and
    // would divide by zero, the barricade counts as whole.
    if (const Slider* bar = b->healthSlider.get(); bar && bar->maxValue > bar->minValue)
        health = (bar->value() - bar->minValue) / (bar->maxValue - bar->minValue);
    const bool firing = b->electricEffect && b->electricEffect->isPlaying();
    const Transform* t = model.transform();
    return DefenceArt::Dress(frame, material, t->position(), t->rotation(), t->lossyScale(), c, health, firing, now);
}

// The place the renderers showed: the zombies' yard, the garage's floor or a driving course.
struct YardSeen {
    bool present = false;
    // Metres from the yard's middle to its edge, and the height of the ground's upper face.
    float halfSize = 0, groundY = 0;
    bool garage = false, course = false;
    Vector3 floor;
};

// The weapon a turret (the nearest within a few parents) or the player's gun model "Gun_…" is.
const WeaponLook* LookOf(const Transform* t) {
    // Looks at the object itself and at most three parents; the nearest match wins, and null means
    // no weapon was found.
    for (int up = 0; t && up < 4; t = t->parent(), ++up) {
        const GameObject* o = t->gameObject();
        // "Gun_Pistol" is looked up as "Pistol".
        if (o->name.starts_with("Gun_")) return &WeaponLooks::Of(std::string_view(o->name).substr(4));
        if (const AutoTurret* turret = o->GetComponent<AutoTurret>())
            return &WeaponLooks::OfTurret(static_cast<int>(KillSources::Index(turret->killSource)) -
                                          static_cast<int>(KillSources::Index(KillSource::TurretPistol)));
    }
    return nullptr;
}

// A bullet's look: its turret's kind, or the gun the player holds now.
const WeaponLook& BulletLook(const Transform& tracer, const WeaponLook& held) {
    const Transform* root = tracer.parent();
    const Bullet* b = root ? root->gameObject()->GetComponent<Bullet>() : nullptr;
    // The Bullet sits on the tracer's parent. A tracer without one is treated like a shot from the
    // player's gun.
    if (!b || b->source == KillSource::Gun) return held;
    // Turret kinds are counted from TurretPistol, which is therefore 0, as in LookOf.
    const int kind = static_cast<int>(KillSources::Index(b->source)) - static_cast<int>(KillSources::Index(KillSource::TurretPistol));
    return WeaponLooks::OfTurret(kind);
}

const WeaponLook& HeldLook(const World& world) {
    // Starts at the object tagged as the bullet spawn and climbs to the gun that carries it. The
    // pistol stands in when there is none, so callers always get a look.
    const GameObject* muzzle = world.FindWithTag(SceneNames::BulletSpawnTag);
    const WeaponLook* look = muzzle ? LookOf(muzzle->transform()) : nullptr;
    return look ? *look : WeaponLooks::Of("Pistol");
}

void ReadRenderers(const World& world, SceneFrame& frame, YardSeen& yard) {
    static const int rangeId = Shader::PropertyToID("_ShnRange");
    static const int intensityId = Shader::PropertyToID("_ShnIntense");
    const float now = world.time().time;
    // Worked out once before the loop, since every tracer of the player's gun shares it.
    const WeaponLook& held = HeldLook(world);
    for (GameObject* o : world.objects()) {
        if (o->destroyQueued() || !o->activeInHierarchy()) continue;
        if (IsBodyPart(o)) continue;
        for (const Renderer* r : o->GetComponents<Renderer>()) {
            if (!r->enabled()) continue;
            const Color c = r->color();
            // All but invisible renderers are dropped before any art module sees them.
            if (c.a <= 0.001f) continue;
            MeshInstance m;
            const Transform* t = o->transform();
            const std::string_view material = r->sharedMaterial ? std::string_view(r->sharedMaterial->name) : "";
            if (material == "Asphalt" && r->mesh == PrimitiveType::Cube) {  // the yard's ground
                const Vector3 size = t->lossyScale();
                m.model = SceneReader::Compose(t->position(), t->rotation(), size);
                m.color = c;
                // Ground has no hit shine, so this field carries its kind to the shading instead.
                m.shineRange = static_cast<float>(GroundKind::Yard);
                frame.ground.push_back(m);
                yard.present = true;
                // A box 64 m wide gives a half size of 30. The ground height below is the middle
                // plus half the thickness, which holds for a box lying flat.
                yard.halfSize = (size.x - 4) / 2;
                yard.groundY = t->position().y + size.y / 2;
                continue;
            }
            if (material == "floor" && r->mesh == PrimitiveType::Plane) {  // the garage's: the room has its own
                // Only noted here; Read builds the room once the whole scene has been gone
                // through.
                yard.garage = true;
                yard.floor = t->position();
                continue;
            }
            // From here on the first module to return true has the renderer, and false passes it
            // down the chain to the plain primitive at the end. The order decides who wins when
            // two would take the same one. This call is also handed yard.course, which Read checks
            // afterwards.
            if (r->mesh == PrimitiveType::Cube && CourseArt::Dress(frame, material, *t, c, yard.course)) continue;
            if (CarArt::Dress(frame, *o, material, c)) continue;
            if (r->mesh == PrimitiveType::Cube &&
                ObstacleArt::Dress(frame, material, t->position(), t->rotation(), t->lossyScale(), c, Variant(o->name)))
                continue;
            if (PickupArt::Dress(frame, material, *t, r->mesh, c, now)) continue;
            if (material.starts_with("Barikat_") && DressBarricade(frame, *o, material, c, now)) continue;
            if (material == "Tracer") {
                HitArt::Tracer(frame, *t, BulletLook(*t, held));
                continue;
            }
            if (material.starts_with("Turret_") && TurretArt::Dress(frame, *o, c, now)) continue;
            m.model = SceneReader::Compose(t->position(), t->rotation(), t->lossyScale());
            m.color = c;
            m.shineRange = std::clamp(r->GetFloat(rangeId), 0.0f, 1.0f);
            m.shineIntensity = std::clamp(r->GetFloat(intensityId), 0.0f, 1.0f);
            const auto kind = static_cast<size_t>(r->mesh);
            // The mesh value indexes the frame's lists below, so one beyond them must be dropped
            // first.
            if (kind >= static_cast<size_t>(SceneFrame::kMeshKinds)) continue;
            // A texture decides before alpha does: a see-through textured mesh goes into the
            // textured list, not the translucent one.
            if (r->sharedMaterial && r->sharedMaterial->mainTexture)
                frame.textured.push_back({m, static_cast<int>(kind), r->sharedMaterial->mainTexture});
            else
                (c.a < 0.999f ? frame.translucent : frame.opaque)[kind].push_back(m);
        }
    }
}

// Finds a part directly under the root or, failing that, under "Model", the two layouts IsBodyPart
// knows. Null if the part or its renderer is missing.
const Renderer* PartRenderer(const GameObject* root, const char* name) {
    const Transform* t = root->transform()->Find(name);
    if (!t) {
        const Transform* model = root->transform()->Find("Model");
        t = model ? model->Find(name) : nullptr;
    }
    return t ? t->gameObject()->GetComponent<Renderer>() : nullptr;
}

void ReadFigures(const World& world, SceneFrame& frame, const YardSeen& yard) {
    static const int rangeId = Shader::PropertyToID("_ShnRange");
    static const int intensityId = Shader::PropertyToID("_ShnIntense");
    for (const Animator* a : world.FindObjectsOfType<Animator>()) {
        const GameObject* o = a->gameObject();
        if (o->destroyQueued() || !IsFigure(o)) continue;
        const Renderer* torso = PartRenderer(o, "Torso");
        const Renderer* head = PartRenderer(o, "Head");
        // The torso's renderer speaks for the whole figure: switching it off hides head and limbs
        // too.
        if (!torso || !head || !torso->enabled()) continue;
        FigurePose pose;
        const Transform* t = o->transform();
        pose.position = t->position();
        pose.rotation = t->rotation();
        // A head 1.75 m above the root is size 1, one at 2.1 m is 1.2. The lower limit keeps the
        // size from reaching zero.
        pose.size = std::max(0.1f, head->transform()->localPosition().y / 1.75f);
        pose.skin = head->color();
        pose.cloth = torso->color();
        pose.shineRange = std::clamp(torso->GetFloat(rangeId), 0.0f, 1.0f);
        pose.shineIntensity = std::clamp(torso->GetFloat(intensityId), 0.0f, 1.0f);
        pose.player = o->CompareTag(SceneNames::PlayerTag);
        pose.dead = a->GetBool(SceneNames::IsDeath);
        pose.attacking = a->GetBool(SceneNames::IsAttacking);
        pose.running = a->GetBool(SceneNames::IsRunning) || a->GetBool(SceneNames::IsRunningBack) ||
                       a->GetBool(SceneNames::IsRunningLeft) || a->GetBool(SceneNames::IsRunningRight);
        // An enabled agent gives the true speed. Without one, a figure flagged as running is taken
        // to go at 4 m/s.
        if (const NavMeshAgent* agent = o->GetComponent<NavMeshAgent>(); agent && agent->enabled())
            pose.speed = agent->velocity().magnitude();
        else if (pose.running)
            pose.speed = 4;
        // Must come before running is narrowed on the next line. A zombie flagged as running at 2
        // m/s is moving but not running, and one held up at speed 0 still counts as moving.
        pose.moving = pose.running || pose.speed > 0.3f;
        pose.running = pose.running && pose.speed > 2.8f;
        // How far a dead figure's root lies below the ground: with the ground at 0 and the root at
        // -0.4 it is 0.4.
        if (pose.dead && yard.present) pose.sunk = std::max(0.0f, yard.groundY - pose.position.y);
        pose.time = world.time().time;
        pose.night = SkyArt::Night(frame.daylight);
        // Made from the object's address, so it holds still from frame to frame while figures tend
        // to get different values. It runs from 0 to 96/97.
        pose.phase = static_cast<float>(reinterpret_cast<uintptr_t>(o) / 64 % 97) / 97.0f;
        const std::string& controller = a->runtimeAnimatorController;
        // A controller "zombie_x" gives the kind "x"; any other name is used as it is, and the
        // player's controller is ignored. The view points into the Animator's own string, so it is
        // only for use within this pass.
        const std::string_view kind = pose.player ? std::string_view("Player")
                                      : controller.starts_with("zombie_") ? std::string_view(controller).substr(7)
                                                                          : std::string_view(controller);
        // Health is reported on every frame, with a point above the head that grows with the
        // figure's size.
        if (const Zombie1Script* z = o->GetComponent<Zombie1Script>(); z && Settings::Current().damageNumbers)
            DamageNumbers::See(o, z->health, pose.position + Vector3{0, 2.2f * pose.size, 0}, pose.time);
        const FigureBuild& build = FigureArt::BuildOf(kind);
        FigureArt::Add(frame, pose, build);
        // The hit shine doubles as the sign of a fresh hit: blood shows while it is brighter than
        // 0.3, at chest height and slightly in front, on living zombies only.
        if (!pose.player && !pose.dead && pose.shineIntensity > 0.3f)
            HitArt::Blood(frame, pose.position + pose.rotation * Vector3{0, 1.25f * pose.size, 0.15f}, pose.size,
                          pose.shineIntensity, pose.time, pose.phase);
    }
    // After the loop, so that every figure's health of this frame has been reported first.
    if (Settings::Current().damageNumbers) DamageNumbers::Add(frame, world.time().time);
}

void ReadEffects(const World& world, SceneFrame& frame) {
    const float now = world.time().time;
    // The point 20 m ahead of the camera, from which each effect's distance is measured for the
    // shake.
    const Vector3 target = frame.camera.position + frame.camera.rotation * Vector3::forward() * 20.0f;
    float shake = 0;
    for (const ParticleSystem* p : world.FindObjectsOfType<ParticleSystem>()) {
        if (!p->isPlaying()) continue;
        const Vector3 at = p->transform()->position();
        // A flash whose weapon is known gets its own art and skips the billboard and the shake;
        // one without a known weapon is handled like any other effect.
        if (p->gameObject()->name == "MuzzleFlash") {
            if (const WeaponLook* look = LookOf(p->transform())) {
                HitArt::MuzzleFlash(frame, at, p->transform()->forward(), *look);
                continue;
            }
        }
        const float size = std::max(0.05f, p->main.startSize);
        frame.particles.push_back({at, size, p->main.startColor});
        const std::string& name = p->gameObject()->name;
        const bool blast = name == "Blast" || name.starts_with("Explosion");
        // The shakes add up, so several effects at once count together in the single Shake call
        // after the loop.
        shake += HitArt::Effect(frame, at, size, p->main.startColor, HitArt::Age(p, now), (at - target).magnitude(), blast);
    }
    HitArt::Shake(frame, shake, now);
    // Blasts and flashes that carry a light of their own light their surroundings.
    for (const Light* l : world.FindObjectsOfType<Light>()) {
        if (!l->enabled() || l->type == LightType::Directional) continue;
        // Half the intensity goes into the colour: a light of 2 keeps its colour at full strength.
        // It is also placed a metre higher and reaches at least 1 m.
        const float k = std::max(0.0f, l->intensity) * 0.5f;
        frame.lights.push_back({l->transform()->position() + Vector3{0, 1, 0}, std::max(1.0f, l->range),
                                Color(l->color.r * k, l->color.g * k, l->color.b * k, 1)});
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
    YardSeen yard;
    ReadRenderers(world, frame, yard);
    ReadFigures(world, frame, yard);
    ReadEffects(world, frame);
    if (yard.present) {
        const float night = SkyArt::Night(frame.daylight);
        TownArt::Add(frame, yard.halfSize, yard.groundY, night);
        frame.sky = SkyArt::Horizon(frame.daylight);
        // Runs after ReadEffects, so the lights of blasts and flashes are already in the list when
        // the lamps are handed over.
        SkyArt::Lights(frame, TownArt::Lamps(yard.halfSize, yard.groundY), night);
    }
    if (yard.course) frame.sky = SkyArt::Horizon(1);  // the courses keep no clock: they are driven by day
    if (yard.garage) {
        const GameObject* car = world.FindWithTag("Car");
        // The room is centred on the car but stands at the floor's height: a car at (3, 0.5, 2)
        // over a floor at 0 puts it at (3, 0, 2). Without a car the floor's own position and a
        // scale of 1 are used.
        const Vector3 at = car ? car->transform()->position() : yard.floor;
        GarageArt::Add(frame, {at.x, yard.floor.y, at.z}, car ? car->transform()->lossyScale().x : 1.0f);
        GarageArt::Light(frame, {at.x, yard.floor.y, at.z});
    }
}
