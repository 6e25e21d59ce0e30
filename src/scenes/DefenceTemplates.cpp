/*
 * Assembles the barricades, turrets, mine and wrecks out of primitives, and the see-through ghosts
 * shown during placement. Ensure finds or makes the wrecks before the defences, because each
 * barricade and turret stores a pointer to its wreck. A kind number indexes the look or tuning
 * table and the matching name list alike, so their rows must keep the same order. Templates are
 * looked up by name and made when missing, while the preview functions make a new scene object on
 * every call.
 */
#include "scenes/DefenceTemplates.h"

#include "common/SceneNames.h"
#include "defences/AutoTurret.h"
#include "defences/Barikat.h"
#include "defences/Mine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "scenes/Primitives.h"
#include "scenes/SceneLayers.h"

namespace {

// The size feeds the collider, the model, the heights of the bar and effects, and the preview, so
// one edit here keeps them all in step.
struct BarricadeLook {
    Vector3 size;  // m
    Color color;
};
// CreateBarricade casts the row number to Barikat::BarikatType, so a reordering has to be matched
// in that enum and in BarricadeNames.
const BarricadeLook kBarricadeLooks[DefenceTemplates::kBarricadeKinds] = {
    {{2.4f, 1.2f, 0.4f}, Color(0.55f, 0.38f, 0.2f)},   // wooden
    {{2.6f, 1.4f, 0.6f}, Color(0.45f, 0.47f, 0.5f)},   // armored
    {{2.4f, 1.2f, 0.6f}, Color(0.7f, 0.2f, 0.1f)},     // bombed
    {{2.4f, 1.6f, 0.4f}, Color(0.2f, 0.5f, 0.95f)},    // electric
};

// The six turret kinds differ only in these values.
struct TurretTuning {
    int health;
    // Time between shots, so a smaller value fires faster. The damage per second noted in the
    // table is the mean damage divided by it: for the Pistol (10 + 20) / 2 / 0.60 = 25.
    float fireRate;         // s
    float range;            // m
    float turnSpeed;        // degrees/s
    int minDamage, maxDamage;
    Color color;
};
// Dearer turrets are stronger: more health, and more damage per second in a wider reach.
const TurretTuning kTurretTunings[DefenceTemplates::kTurretKinds] = {
    {120, 0.60f, 14, 200, 10, 20, Color(0.5f, 0.5f, 0.45f)},    // Pistol: 25 per s
    {140, 0.15f, 15, 260, 6, 12, Color(0.35f, 0.4f, 0.35f)},    // Smg: 60 per s
    {160, 0.80f, 15, 200, 40, 70, Color(0.45f, 0.3f, 0.2f)},    // Shotgun: 69 per s
    {180, 0.40f, 18, 220, 22, 38, Color(0.3f, 0.35f, 0.25f)},   // Rifle: 75 per s
    {200, 0.10f, 20, 180, 12, 18, Color(0.25f, 0.25f, 0.3f)},   // LMG: 150 per s
    {220, 1.00f, 28, 160, 150, 250, Color(0.2f, 0.2f, 0.2f)},   // Sniper: 200 per s
};

const Color kGhost(1, 1, 1, 0.45f);  // previews: see-through; the placement paints red or green

// A one-shot effect that the component plays when it wants it.
ParticleSystem* Effect(World& world, Transform* parent, const char* name, const Vector3& at, Color color, bool loop) {
    GameObject* o = world.CreateGameObject(name, parent);
    o->transform()->SetLocalPosition(at);
    ParticleSystem* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    // True only for the electric barricade's sparks, which then repeat in 1 s cycles until
    // stopped; the other effects run for 0.6 s and end.
    p->main.loop = loop;
    p->main.duration = loop ? 1.0f : 0.6f;
    p->main.startColor = color;
    p->main.startSize = 0.6f;
    return p;
}

// `at` is local to the parent, so the bar moves and turns with the defence. It only displays
// health: with interactable off, the player cannot drag it.
Slider* HealthBar(World& world, Transform* parent, const Vector3& at) {
    GameObject* o = world.CreateGameObject("HealthBar", parent);
    o->transform()->SetLocalPosition(at);
    Slider* bar = o->AddComponent<Slider>();
    bar->interactable = false;
    return bar;
}

// A spatialBlend of 1 makes the sound fully positional, so its loudness depends on where the
// listener is. No clip is set here: the muzzle's source is given the shot afterwards, the roots'
// sources are left without one.
AudioSource* PositionalSource(GameObject* o) {
    AudioSource* s = o->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->spatialBlend = 1;
    s->maxDistance = 50;
    return s;
}

}  // namespace

// The names are also part of the template names ("Barikat_wooden") and the preview names, so a
// changed spelling reaches further than the save file.
const std::array<const char*, DefenceTemplates::kBarricadeKinds>& DefenceTemplates::BarricadeNames() {
    static const std::array<const char*, kBarricadeKinds> names = {"wooden", "armored", "bombed", "electric"};
    return names;
}

// These also go into the shot clip's name, as in "turret_shot_Pistol". The array is a function
// static, so the returned reference stays valid after the call.
const std::array<const char*, DefenceTemplates::kTurretKinds>& DefenceTemplates::TurretNames() {
    static const std::array<const char*, kTurretKinds> names = {"Pistol", "Smg", "Shotgun", "Rifle", "LMG", "Sniper"};
    return names;
}

// `bullet` matters only for turrets made in this call; one found by name keeps the bullet it was
// created with, even if another is passed later.
DefenceTemplates DefenceTemplates::Ensure(World& world, GameObject* bullet) {
    DefenceTemplates t;
    // One wreck is shared by all the barricade kinds and a second by all the turret kinds,
    // whatever the size of the defence that broke.
    GameObject* barricadeWreck = world.FindTemplate("Wreck_Barikat");
    if (!barricadeWreck) barricadeWreck = CreateWreck(world, "Wreck_Barikat", false);
    GameObject* turretWreck = world.FindTemplate("Wreck_Turret");
    if (!turretWreck) turretWreck = CreateWreck(world, "Wreck_Turret", true);
    for (int i = 0; i < kBarricadeKinds; ++i) {
        // This must spell the name exactly as CreateBarricade does; otherwise the search misses
        // and every call makes another template. The turret loop below depends on CreateTurret in
        // the same way.
        GameObject* found = world.FindTemplate(std::string("Barikat_") + BarricadeNames()[static_cast<size_t>(i)]);
        t.barricades[static_cast<size_t>(i)] = found ? found : CreateBarricade(world, i, barricadeWreck);
    }
    for (int i = 0; i < kTurretKinds; ++i) {
        GameObject* found = world.FindTemplate(std::string("Turret_") + TurretNames()[static_cast<size_t>(i)]);
        t.turrets[static_cast<size_t>(i)] = found ? found : CreateTurret(world, i, bullet, turretWreck);
    }
    t.mine = world.FindTemplate("Mine");
    if (!t.mine) t.mine = CreateMine(world);
    return t;
}

GameObject* DefenceTemplates::CreateBarricade(World& world, int kind, GameObject* wreck) {
    const BarricadeLook& look = kBarricadeLooks[kind];
    GameObject* root = world.CreateTemplate(std::string("Barikat_") + BarricadeNames()[static_cast<size_t>(kind)]);
    root->tag = SceneNames::BarikatTag;
    root->SetLayer(SceneLayers::Defence);
    BoxCollider* box = root->AddComponent<BoxCollider>();
    box->size = look.size;
    // Half the height up puts the root's origin at the foot: the wooden barricade, 1.2 m high, is
    // centred at 0.6 m and so stands on the ground point it is placed at.
    box->center = {0, look.size.y / 2, 0};
    PositionalSource(root);
    Barikat* b = root->AddComponent<Barikat>();
    b->type = static_cast<Barikat::BarikatType>(kind);
    b->healthSlider = HealthBar(world, root->transform(), {0, look.size.y + 0.4f, 0});
    b->damageEffect = Effect(world, root->transform(), "Splinters", {0, look.size.y / 2, 0}, look.color, false);
    b->destroyedBarikatPrefab = wreck;
    b->destroySound = AudioClip::Create("barricade_break", 1.2f);
    // Only this kind gets a blast; on the others explosionEffect and explosionSound keep the
    // defaults of Barikat. The same goes for electricEffect below.
    if (b->type == Barikat::BarikatType::Explosive) {
        b->explosionEffect = Effect(world, root->transform(), "Blast", {0, 0.5f, 0}, Color(1, 0.5f, 0.1f), false);
        b->explosionSound = AudioClip::Create("barricade_explosion", 2.0f);
    }
    if (b->type == Barikat::BarikatType::Electric)
        b->electricEffect = Effect(world, root->transform(), "Sparks", {0, look.size.y, 0}, Color(0.5f, 0.8f, 1), true);
    Primitives::Shape(world, root->transform(), "Model", PrimitiveType::Cube, {0, look.size.y / 2, 0}, look.size,
                      Primitives::Paint(root->name, look.color));
    return root;
}

GameObject* DefenceTemplates::CreateTurret(World& world, int kind, GameObject* bullet, GameObject* wreck) {
    const TurretTuning& tune = kTurretTunings[kind];
    GameObject* root = world.CreateTemplate(std::string("Turret_") + TurretNames()[static_cast<size_t>(kind)]);
    root->tag = SceneNames::TurretTag;
    root->SetLayer(SceneLayers::Defence);
    // The model stands on its local z axis (see the header).
    BoxCollider* box = root->AddComponent<BoxCollider>();
    box->size = {1.0f, 1.0f, 1.3f};
    // Half of the 1.3 m length, so the box begins at the root's origin and rests on the ground
    // once the turret is pitched upright.
    box->center = {0, 0, 0.65f};
    PositionalSource(root);
    MaterialPtr paint = Primitives::Paint(root->name, tune.color);
    // A cylinder's own axis is y; the quarter turn about x lays it along the root's z, the axis
    // that ends upright.
    Primitives::Shape(world, root->transform(), "Base", PrimitiveType::Cylinder, {0, 0, 0.4f}, {0.9f, 0.9f, 0.8f}, paint)
        ->transform()
        ->SetLocalRotation(Quaternion::Euler(90, 0, 0));

    // The gun hangs on a child of its own so that it can turn while the base and the collider stay
    // still. The barrel, the fire point, the flash and the shot sound all sit below this pivot and
    // follow its aim.
    GameObject* pivot = world.CreateGameObject("GunPivot", root->transform());
    pivot->transform()->SetLocalPosition({0, 0, 1.1f});
    Primitives::Shape(world, pivot->transform(), "Barrel", PrimitiveType::Cube, {0, 0, 0.35f}, {0.25f, 0.25f, 0.9f}, paint);
    GameObject* muzzle = world.CreateGameObject("FirePoint", pivot->transform());
    // The barrel runs from -0.1 to 0.8 along the pivot's forward (0.35 plus or minus 0.45), so the
    // fire point lies 0.1 m beyond its tip.
    muzzle->transform()->SetLocalPosition({0, 0, 0.9f});

    AutoTurret* turret = root->AddComponent<AutoTurret>();
    turret->health = tune.health;
    turret->fireRate = tune.fireRate;
    turret->detectionRadius = tune.range;
    turret->rotationSpeedDegPerSec = tune.turnSpeed;
    turret->minDamage = tune.minDamage;
    turret->maxDamage = tune.maxDamage;
    turret->killSource = KillSources::Turret(kind);
    turret->modelForwardOffsetY = 0;  // the barrel points along the pivot's forward
    turret->gunPivot = pivot->transform();
    turret->firePoint = muzzle->transform();
    turret->bulletPrefab = bullet;
    turret->muzzleFlash = Effect(world, muzzle->transform(), "MuzzleFlash", {}, Color(1, 0.8f, 0.3f), false);
    // A second source, apart from the root's, lets the shot come from the muzzle and keep its clip
    // whatever the root's source plays.
    AudioSource* shot = PositionalSource(muzzle);
    shot->clip = AudioClip::Create(std::string("turret_shot_") + TurretNames()[static_cast<size_t>(kind)], 0.4f);
    turret->fireSound = shot;
    // Offsets on z become heights once the turret is pitched: the sparks appear 1 m and the health
    // bar 2 m above the ground.
    turret->damageEffect = Effect(world, root->transform(), "Sparks", {0, 0, 1.0f}, Color(1, 1, 0.6f), false);
    turret->healthSlider = HealthBar(world, root->transform(), {0, 0, 2.0f});
    turret->destroyedTurretPrefab = wreck;
    turret->destroySound = AudioClip::Create("turret_break", 1.5f);
    return root;
}

GameObject* DefenceTemplates::CreateMine(World& world) {
    GameObject* root = world.CreateTemplate("Mine");
    root->tag = SceneNames::MineTag;
    root->SetLayer(SceneLayers::Defence);
    SphereCollider* plate = root->AddComponent<SphereCollider>();
    // A trigger reports what enters it without blocking the way, so a body can walk onto the mine.
    // With its centre 0.2 m up and a radius of 0.6 m, the sphere reaches 0.8 m high and about 0.57
    // m outwards at ground level.
    plate->isTrigger = true;
    plate->radius = 0.6f;
    plate->center = {0, 0.2f, 0};
    Mine* mine = root->AddComponent<Mine>();
    // The field `grenade` holds the mine's visible charge, a flat cylinder, and not the thrown
    // grenade's template.
    mine->grenade = Primitives::Shape(world, root->transform(), "Charge", PrimitiveType::Cylinder, {0, 0.05f, 0},
                                      {0.6f, 0.05f, 0.6f}, Primitives::Paint("Mine", Color(0.25f, 0.28f, 0.22f)));
    mine->explosionEffect = Effect(world, root->transform(), "Blast", {0, 0.3f, 0}, Color(1, 0.5f, 0.1f), false);
    mine->explosionSound = AudioClip::Create("mine_explosion", 2.0f);
    return root;
}

GameObject* DefenceTemplates::CreateWreck(World& world, const std::string& name, bool turret) {
    GameObject* root = world.CreateTemplate(name);
    root->tag = SceneNames::RemoveTag;  // cleared with the battlefield after a night
    // A wreck is created with its defence's rotation; a turret's stands on its local z axis.
    const Vector3 size = turret ? Vector3{0.9f, 0.9f, 0.35f} : Vector3{2.4f, 0.3f, 0.5f};
    // About half the thickness along the axis that ends upright, 0.17 of 0.35 on z or 0.15 of 0.3
    // on y, so the debris lies on the ground instead of sinking halfway into it.
    const Vector3 centre = turret ? Vector3{0, 0, 0.17f} : Vector3{0, 0.15f, 0};
    Primitives::Shape(world, root->transform(), "Debris", PrimitiveType::Cube, centre, size,
                      Primitives::Paint(name, Color(0.2f, 0.18f, 0.16f)));
    return root;
}

// Reads the same table row as CreateBarricade, so the ghost covers exactly the space the placed
// barricade will take.
GameObject* DefenceTemplates::BarricadePreview(World& world, int kind) {
    const BarricadeLook& look = kBarricadeLooks[kind];
    GameObject* ghost = world.CreateGameObject(SceneNames::PreviewName(SceneNames::BarricadeKind, BarricadeNames()[static_cast<size_t>(kind)]));
    ghost->SetLayer(SceneLayers::Preview);
    BoxCollider* box = ghost->AddComponent<BoxCollider>();
    // As a trigger the ghost pushes nothing away while it is moved about.
    box->isTrigger = true;
    box->size = look.size;
    box->center = {0, look.size.y / 2, 0};
    Primitives::Shape(world, ghost->transform(), "Ghost", PrimitiveType::Cube, {0, look.size.y / 2, 0}, look.size,
                      Primitives::Paint(ghost->name, kGhost));
    ghost->SetActive(false);
    return ghost;
}

GameObject* DefenceTemplates::TurretPreview(World& world, int kind) {
    GameObject* ghost = world.CreateGameObject(SceneNames::PreviewName(SceneNames::TurretKind, TurretNames()[static_cast<size_t>(kind)]));
    ghost->SetLayer(SceneLayers::Preview);
    // The same box as the turret's, standing on the local z axis like the model.
    BoxCollider* box = ghost->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // These numbers are written out again from CreateTurret, not shared with it; change both
    // together or the ghost's box no longer matches the turret's.
    box->size = {1.0f, 1.0f, 1.3f};
    box->center = {0, 0, 0.65f};
    MaterialPtr paint = Primitives::Paint(ghost->name, kGhost);
    Primitives::Shape(world, ghost->transform(), "GhostBase", PrimitiveType::Cube, {0, 0, 0.4f}, {0.9f, 0.9f, 0.8f}, paint);
    // This barrel lies along local y, from 0 to 0.9, and so is level once the ghost is pitched by
    // 270 degrees. The real barrel lies along its pivot's z and is aimed by AutoTurret, which a
    // ghost does not have.
    Primitives::Shape(world, ghost->transform(), "GhostBarrel", PrimitiveType::Cube, {0, 0.45f, 1.1f},
                      {0.25f, 0.9f, 0.25f}, paint);
    ghost->SetActive(false);
    return ghost;
}

GameObject* DefenceTemplates::MinePreview(World& world, Transform* player, float ahead) {
    // The mine placement never moves its preview: it rides in front of the player as a child,
    // with its renderer on the preview itself, level with the player's feet so that the mine
    // placed where it stands lies on the ground.
    GameObject* ghost = Primitives::Shape(world, player, SceneNames::PreviewName(SceneNames::MineKind, ""), PrimitiveType::Cylinder, {0, 0, ahead},
                                          {0.6f, 0.05f, 0.6f}, Primitives::Paint("Preview_Mine", kGhost));
    ghost->SetLayer(SceneLayers::Preview);
    // The box sits on the scaled disc itself, so its size is multiplied by the disc's scale: a
    // change to 0.6 or 0.05 above calls for the opposite change here.
    BoxCollider* box = ghost->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2.0f, 8.0f, 2.0f};  // 1.2 m across and 0.4 m high at the preview's scale
    ghost->SetActive(false);
    return ghost;
}
