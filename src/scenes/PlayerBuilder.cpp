/*
 * Assembles the player object and its follow camera, then points the gameplay components at the
 * HUD controls, sounds and templates they use. Build creates the parts first and wires them last,
 * because the wiring finds much of what it needs with GetComponent and Find. PlayerRig carries the
 * results from step to step and back to the caller. The left-hand grip ties several parts
 * together: the IK target, the left follower and the controller's reload all hold the same
 * transform. BuildCamera is a separate step that needs a player Build has finished.
 */
#include "scenes/PlayerBuilder.h"

#include "economy/ScoreManager.h"
#include "hud/KillTextAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/input/Outline.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "player/Bullet.h"
#include "player/CameraFraming.h"
#include "player/FollowCamera.h"
#include "player/LeftHandIK.h"
#include "player/PlayerHealth.h"
#include "player/ThirdPersonCharacterController.h"
#include "player/Weapon.h"
#include "player/WeaponIKFollower.h"
#include "player/WeaponIKFollowerLeft.h"
#include "player/WeaponManager.h"
#include "scenes/ArmoryBuilder.h"
#include "scenes/CombatTemplates.h"
#include "scenes/Hud.h"
#include "scenes/Primitives.h"
#include "scenes/SceneLayers.h"
#include "common/SceneNames.h"

#include <string>

// Works as a pair with kCameraPitch to centre the view on the player: looking down 55 degrees from
// 16 up, the line of sight meets the floor 16 / tan 55 = 11.2 ahead, just 0.2 past the player's
// feet. Change one and the other must follow.
const Vector3 PlayerBuilder::kCameraOffset{0, 16, -11};

namespace {

// The position is local to the parent, so a point such as GrenadeSpawn keeps its place beside the
// player however the player moves or turns.
GameObject* Empty(World& world, Transform* parent, const std::string& name, const Vector3& at) {
    GameObject* o = world.CreateGameObject(name, parent);
    o->transform()->SetLocalPosition(at);
    return o;
}

// Gives the sound a child object and a source of its own, so it can be played apart from the
// player's other sounds. Nothing is heard until something plays it. The clip may be null, as for
// ReloadAudio, whose clip the controller holds separately.
AudioSource* Sound(World& world, Transform* parent, const std::string& name, AudioClipPtr clip) {
    AudioSource* s = Empty(world, parent, name, {})->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = std::move(clip);
    return s;
}

}  // namespace

// The order matters. The hand rig needs the mount's grip and Weapon; WireController looks up the
// Animator, the IK constraint and the last weapon model; WireHealth takes rig.controller and the
// Outline. A wiring call moved above any of these would find them missing.
PlayerRig PlayerBuilder::Build(World& world, const Vector3& start, const Hud& hud, const CombatTemplates& combat,
                               ScoreManager* score) {
    PlayerRig rig;
    rig.player = world.CreateGameObject("Player");
    rig.player->tag = SceneNames::PlayerTag;
    // Projectiles ignore this layer, so a shot that starts close to the capsule does not hit the
    // shooter; zombie senses and pickups meet this layer and no other.
    rig.player->SetLayer(SceneLayers::Player);
    rig.player->transform()->SetPosition(start);

    CharacterController* mover = rig.player->AddComponent<CharacterController>();
    mover->radius = kCapsuleRadius;
    mover->height = kCapsuleHeight;
    // The object's origin is at the feet. Half the height, 0.95, would put the capsule's bottom
    // exactly there; adding the skin width lifts it by that gap.
    mover->center = {0, kCapsuleHeight / 2 + mover->skinWidth, 0};
    rig.player->AddComponent<Animator>()->runtimeAnimatorController = "player_rifle";
    rig.player->AddComponent<AudioSource>()->playOnAwake = false;  // hit sounds
    Outline* outline = rig.player->AddComponent<Outline>();
    outline->outlineColor = Color(1, 0.85f, 0.2f);
    outline->SetEnabled(false);

    BuildBody(world, rig.player);
    rig.weaponMount = BuildWeaponMount(world, rig.player);
    rig.weapons = ArmoryBuilder::BuildModels(world, rig.weaponMount->transform());
    // Used as an index into the models just built, so that list must be longer than
    // kDefaultWeapon.
    rig.gun = rig.weapons[ArmoryBuilder::kDefaultWeapon];
    BuildHandRig(world, rig.player, rig.weaponMount);

    rig.controller = rig.player->AddComponent<ThirdPersonCharacterController>();
    rig.health = rig.player->AddComponent<PlayerHealth>();
    WireController(world, rig, hud, combat);
    WireHealth(world, rig, hud, score);
    return rig;
}

// Looks only: collision is the CharacterController's job, so these shapes can change without
// altering how the player moves. Positions are measured from the feet, and the skinned flag picks
// the animated-model renderer for each part.
GameObject* PlayerBuilder::BuildBody(World& world, GameObject* player) {
    MaterialPtr suit = Primitives::Paint("PlayerSuit", Color(0.2f, 0.3f, 0.55f));
    MaterialPtr skin = Primitives::Paint("PlayerSkin", Color(0.9f, 0.75f, 0.6f));
    GameObject* model = Empty(world, player->transform(), "Model", {});
    Primitives::Shape(world, model->transform(), "Torso", PrimitiveType::Capsule, {0, 1.15f, 0}, {0.6f, 0.55f, 0.4f}, suit,
                      true);
    Primitives::Shape(world, model->transform(), "Head", PrimitiveType::Sphere, {0, 1.75f, 0}, {0.33f, 0.33f, 0.33f}, skin,
                      true);
    Primitives::Shape(world, model->transform(), "Legs", PrimitiveType::Capsule, {0, 0.45f, 0}, {0.45f, 0.45f, 0.3f}, suit,
                      true);
    return model;
}

// The mount stands to the player's right at muzzle height, and the grip's offset adds to it:
// {0.25, 1.3, 0.35} plus {0, -0.05, 0.3} puts the grip at {0.25, 1.25, 0.65} from the feet.
GameObject* PlayerBuilder::BuildWeaponMount(World& world, GameObject* player) {
    // The six weapon models hang from one mount that also holds the left-hand grip, so the
    // hand rig and the reload's grip movement serve whichever weapon is shown.
    GameObject* mount = Empty(world, player->transform(), "WeaponMount", {0.25f, kMuzzleHeight, 0.35f});
    // The tag's text is also the object's name. BuildHandRig and WireController find the grip by
    // that name under the mount, so a different name here would break both.
    GameObject* grip = Empty(world, mount->transform(), std::string(SceneNames::LeftGripTag), {0, -0.05f, 0.3f});
    grip->tag = SceneNames::LeftGripTag;
    mount->AddComponent<Weapon>()->LeftHandMount = grip->transform();
    return mount;
}

// Each joint hangs from the one before, so the offsets add up: the elbow rests at {-0.25, 1.2,
// 0.15} and the hand at {-0.25, 1.2, 0.4} from the player. The constraint needs this root, mid,
// tip order to bend the arm towards the grip.
void PlayerBuilder::BuildHandRig(World& world, GameObject* player, GameObject* mount) {
    Transform* p = player->transform();
    GameObject* shoulder = Empty(world, p, "LeftShoulder", {-0.25f, 1.45f, 0});
    GameObject* elbow = Empty(world, shoulder->transform(), "LeftElbow", {0, -0.25f, 0.15f});
    GameObject* hand = Empty(world, elbow->transform(), "LeftHand", {0, 0, 0.25f});
    GameObject* arm = Empty(world, p, "LeftArmIK", {});
    TwoBoneIKConstraint* ik = arm->AddComponent<TwoBoneIKConstraint>();
    ik->root = shoulder->transform();
    ik->mid = elbow->transform();
    ik->tip = hand->transform();
    Transform* grip = mount->transform()->Find(SceneNames::LeftGripTag);
    ik->target = grip;

    // The Weapon sits on the mount, not on a model, so this reference stays valid when another
    // model is shown.
    player->AddComponent<WeaponManager>()->CurrentWeapon = mount->GetComponent<Weapon>();
    player->AddComponent<LeftHandIK>();
    GameObject* rightTarget = Empty(world, p, "RightHandTarget", {});
    GameObject* leftTarget = Empty(world, p, "LeftHandTarget", {});
    WeaponIKFollower* right = player->AddComponent<WeaponIKFollower>();
    right->weaponGrip = mount->transform();
    right->rightHandTarget = rightTarget->transform();
    WeaponIKFollowerLeft* left = player->AddComponent<WeaponIKFollowerLeft>();
    left->weaponLeftGrip = grip;
    left->leftHandTarget = leftTarget->transform();
}

// The look joystick, the fire button and the bullet template are dereferenced here, so they must
// exist before the player is built.
void PlayerBuilder::WireController(World& world, PlayerRig& rig, const Hud& hud, const CombatTemplates& combat) {
    ThirdPersonCharacterController* c = rig.controller;
    Transform* p = rig.player->transform();
    c->autoMode = true;  // by day the player aims by hand; the settings set the night preference
    c->manualLookJoystickUI = hud.lookJoystick->gameObject();
    c->manualFireButtonUI = hud.fireButton->gameObject();
    c->movementJoystick = hud.movementJoystick;
    c->lookJoystick = hud.lookJoystick;
    c->animator = rig.player->GetComponent<Animator>();
    c->dieAnimator = "player_death";
    c->bulletPrefab = combat.bullet;
    c->bulletScript = combat.bullet->GetComponent<Bullet>();
    // The constraint is on the LeftArmIK child, so a plain GetComponent on the player would miss
    // it.
    c->leftArmIK = rig.player->GetComponentInChildren<TwoBoneIKConstraint>();
    c->reloadSlider = hud.reloadSlider;
    c->reloadButton = hud.reloadButton;
    c->ammoText = hud.ammoText;
    c->reloadingUI = hud.reloadingUI;
    c->reloadingUI2 = hud.reloadingUI2;
    c->grenadePrefab = combat.grenade;
    c->grenadeSpawnPoint = Empty(world, p, "GrenadeSpawn", {0.3f, 1.6f, 0.6f})->transform();
    c->explosionEffect = combat.explosion;
    // Sounds are synthesised from a clip's name and length, so changing either one changes what is
    // heard.
    c->grenadePull = Sound(world, p, "GrenadePull", AudioClip::Create("grenade_pin", 0.4f));
    c->explosionSound = AudioClip::Create("grenade_explosion", 2.2f);
    c->grenadeButton = hud.grenadeButton;
    c->grenadeCountText = hud.grenadeCountText;
    // No grenades of the scene's own: the supplies market reads a run without stored grenades as 0,
    // so a first stock here would vanish the first time the market opens.
    c->grenadeCount = 0;
    c->speedIcon = hud.speedIcon;
    c->defGunn = rig.gun;
    c->reloadSound = AudioClip::Create("minigun_reload", 1.25f);
    c->reloadAudioSource = Sound(world, p, "ReloadAudio", nullptr);
    // The same transform the hand's IK aims at: when the reload moves it, the left hand goes
    // along.
    c->reloadObject = rig.weaponMount->transform()->Find(SceneNames::LeftGripTag);
    c->downY = -0.35f;
    c->moveTime = 0.5f;
    c->infiniteAmmoActiveObjects = {hud.infiniteAmmoIcon};
    c->infiniteAmmoInverseObject = hud.ammoIcon;
    // A bit mask, not a layer number: Ground is 6, so this is 1 << 6 = 64. Walls and obstacles on
    // layer 0 are left out.
    c->groundMask = SceneLayers::Mask(SceneLayers::Ground);
    // The scale is a diameter, twice the magnet's radius, read once here: a radius changed later
    // does not resize the ring. It lies 0.02 above the feet to stay clear of the floor's surface.
    GameObject* ring = Primitives::Shape(world, p, "LootMagnetRing", PrimitiveType::Cylinder, {0, 0.02f, 0},
                                         {2 * c->lootMagnetRadius, 0.01f, 2 * c->lootMagnetRadius},
                                         Primitives::Paint("LootMagnet", Color(0.7f, 0.2f, 0.9f, 0.35f)));
    ring->SetActive(false);
    c->lootMagnetVisual = ring;
    // The barrel that spins while firing: the minigun's.
    c->Minigun = rig.weapons.back()->transform()->Find("Barrel");
}

// Needs rig.controller and the Outline from Build. The HUD pointers are only stored here, not read
// through.
void PlayerBuilder::WireHealth(World& world, PlayerRig& rig, const Hud& hud, ScoreManager* score) {
    PlayerHealth* h = rig.health;
    Transform* p = rig.player->transform();
    // Both values are set together so the player starts with a full bar; the skill panel's health
    // steps begin above this, at 150.
    h->health = 100;
    h->maxHealth = 100;
    h->healthSlider = hud.healthSlider;
    h->healthText = hud.healthText;
    h->hitSounds = {AudioClip::Create("player_hit_1", 0.4f), AudioClip::Create("player_hit_2", 0.4f),
                    AudioClip::Create("player_hit_3", 0.5f)};
    h->characterController = rig.controller;
    h->outlineScripti = rig.player->GetComponent<Outline>();
    h->disableObjects = {hud.gameplay};
    h->deadPanel = hud.deadPanel;
    h->deadRevivePanel = hud.deadRevivePanel;
    h->scoreManager = score;
    h->deathScoreText = hud.deathScoreText;
    h->highScoreText = hud.highScoreText;
    h->survivedDaysText = hud.survivedDaysText;
    h->zombiesKilledText = hud.zombiesKilledText;
    h->coinSpentText = hud.coinSpentText;
    h->deathSes = Sound(world, p, "DeathSound", AudioClip::Create("player_death", 2.0f));
    h->loadingPanel = hud.loadingPanel;
    h->loadingPercentText = hud.loadingText;
    h->olumsuzlukIcon = hud.olumsuzlukIcon;

    // The "+1" floating over the player's head, copied for each kill.
    GameObject* kill = Empty(world, p, "KillText", {0, 2.4f, 0});
    TextMesh* text = kill->AddComponent<TextMesh>();
    text->text = "+1";
    text->color = Color(1, 0.85f, 0.2f);
    text->characterSize = 0.2f;
    text->anchor = TextAnchor::MiddleCenter;
    kill->AddComponent<KillTextAnimation>();
    // The template itself stays hidden; only its copies are meant to be seen.
    kill->SetActive(false);
    h->killTextPrefab = kill;
}

// Call it after Build, since the framing takes the controller from the player. The camera is a
// scene object of its own, not the player's child, so the player's turning does not swing the
// view. Only its rotation is set here; its position is left to FollowCamera.
Transform* PlayerBuilder::BuildCamera(World& world, Transform* player) {
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->tag = SceneNames::CameraTag;
    cam->transform()->SetRotation(Quaternion::Euler(kCameraPitch, 0, 0));
    Camera* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 50;
    camera->farClipPlane = 300;
    FollowCamera* follow = cam->AddComponent<FollowCamera>();
    follow->target = player;
    follow->offset = kCameraOffset;
    // The offset above is the landscape start; the framing fits it to the screen's shape.
    CameraFraming* framing = cam->AddComponent<CameraFraming>();
    framing->follow = follow;
    framing->camera = camera;
    framing->player = player->gameObject()->GetComponent<ThirdPersonCharacterController>();
    return cam->transform();
}
