/*
 * Builds a small playable world in code and keeps plain pointers to its objects, so that tests can
 * drive and inspect them. The constructor makes the templates once and registers Build as the
 * scene; Load and Restart then load that scene and run a frame. Build goes from ground to player,
 * HUD, managers and wiring, and this order matters, because the later steps use pointers that the
 * earlier ones set. A pointer that a test copied before a Restart belongs to the previous build
 * and has to be fetched again from the members.
 */
#pragma once
// The game scene cut down to the player: ground at height 576, the player object with its
// mover, animator, controller and health, the HUD parts they drive, the gun with one muzzle
// point, the bullet, grenade and explosion templates, the pickup sounds and the money manager.
// It is a registered scene, so a reload builds it again (the pointers then point at the new
// objects). Class-wide game state and the preference store are reset per scene.
//
//   PlayerScene s;
//   s.beforeStart = [&] { s.controller->autoMode = true; };   // scene data of this test
//   s.Load();                                                 // builds, then runs the Starts
#include "common/RegisteredZombie.h"
#include "common/ZombieRegistry.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "economy/SaveManager.h"
#include "economy/ScoreManager.h"
#include "hud/KillTextAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/input/Outline.h"
#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/DataFolder.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/util/Random.h"
#include "player/Bullet.h"
#include "player/BulletPool.h"
#include "player/GrenadeScript.h"
#include "player/PlayerHealth.h"
#include "player/PrefabTriggerScript.h"
#include "player/SettingsManager.h"
#include "player/ThirdPersonCharacterController.h"
#include "services/RewardedAdManager.h"
#include "store/TempFolder.h"
#include "waves/ZombieSpawner.h"
#include "zombies/Zombie1Script.h"
#include "support/TestWorld.h"

#include <functional>
#include <string>
#include <vector>

class PlayerScene {
public:
    static constexpr float kGround = 576.0f;  // top of the ground
    // A layer number and not a mask: Wire shifts it into one, 1 << 8 = 256.
    static constexpr int kGroundLayer = 8;
    static constexpr int kZombieLayer = 10;

    // The fixed seed makes the world's random sequence the same in each run. This member has to
    // stay above the three references below, which bind to its parts as the members are
    // initialised in order of declaration.
    TestWorld game{{.seed = 11, .settings = std::nullopt}};
    TempFolder& data = game.folder;  // the data folder of this scene (save.json)
    MemoryPreferenceStore& store = game.store;
    World& world = game.world;

    // Scene data of the test, applied before any Awake or Start (and again at every reload).
    std::function<void()> beforeStart;
    // Creates the settings after the player, as the game scene does.
    bool withSettings = false;
    // Goes up with each Build: 1 after Load, 2 after a Restart or a reload started by the game
    // itself, so a test can tell that a reload took place.
    int buildCount = 0;

    // Templates (kept across reloads).
    GameObject* bulletTemplate = nullptr;
    GameObject* grenadeTemplate = nullptr;
    GameObject* explosionTemplate = nullptr;
    AudioClipPtr reloadClip = AudioClip::Create("reload", 1.25f);
    AudioClipPtr shotClip = AudioClip::Create("shot", 0.2f);
    AudioClipPtr explosionClip = AudioClip::Create("explosion", 2.0f);
    AudioClipPtr pickupClip = AudioClip::Create("pickup", 0.3f);
    std::vector<AudioClipPtr> hitClips = {AudioClip::Create("hit0", 0.3f), AudioClip::Create("hit1", 0.3f),
                                          AudioClip::Create("hit2", 0.3f)};

    // The player.
    GameObject* player = nullptr;
    ThirdPersonCharacterController* controller = nullptr;
    PlayerHealth* health = nullptr;
    CharacterController* mover = nullptr;
    Animator* animator = nullptr;
    AudioSource* hitAudio = nullptr;
    TwoBoneIKConstraint* leftArm = nullptr;
    Outline* outline = nullptr;
    Transform* grip = nullptr;
    Transform* grenadeSpawn = nullptr;
    Transform* minigun = nullptr;
    GameObject* pistol = nullptr;
    AudioSource* gunSound = nullptr;
    GameObject* muzzle = nullptr;
    ParticleSystem* flash = nullptr;
    AudioSource* reloadAudio = nullptr;
    AudioSource* grenadePull = nullptr;
    // This is the component on the bullet template and not on a fired bullet. Damage values
    // written to it are therefore what later bullets are copied from, and it stays the same object
    // across reloads.
    Bullet* bulletScript = nullptr;

    // The HUD.
    Joystick* moveStick = nullptr;
    Joystick* lookStick = nullptr;
    // The look stick's own object under a second name, not a separate panel, so switching it off
    // hides the stick itself.
    GameObject* lookUI = nullptr;
    GameObject* fireUI = nullptr;
    Button* reloadButton = nullptr;
    Text* ammoText = nullptr;
    GameObject* reloadingUI = nullptr;
    GameObject* reloadingUI2 = nullptr;
    Slider* reloadSlider = nullptr;
    Button* grenadeButton = nullptr;
    Text* grenadeText = nullptr;
    GameObject* speedIcon = nullptr;
    GameObject* magnetVisual = nullptr;
    GameObject* infiniteOn = nullptr;
    GameObject* infiniteOff = nullptr;
    Slider* healthSlider = nullptr;
    Text* healthText = nullptr;
    GameObject* deadPanel = nullptr;
    GameObject* deadRevivePanel = nullptr;
    GameObject* loadingPanel = nullptr;
    Text* loadingText = nullptr;
    Text* deathScoreText = nullptr;
    Text* highScoreText = nullptr;
    Text* survivedDaysText = nullptr;
    Text* zombiesKilledText = nullptr;
    Text* coinSpentText = nullptr;
    // An ordinary inactive scene object and not a template, so unlike the templates above it is
    // built anew with each load.
    GameObject* killText = nullptr;
    GameObject* invincibleIcon = nullptr;
    // Filled by BuildHud and handed to the health script by Wire; both start active, so a test can
    // see that death turned them off.
    std::vector<GameObject*> disabledAtDeath;

    // Managers.
    MoneyManager* money = nullptr;
    ScoreManager* score = nullptr;
    SettingsManager* settings = nullptr;
    // The position in this list is what tests use as the sound's index, so the order of the tags
    // in BuildManagers must not change.
    std::vector<AudioSource*> pickupSounds;  // dropMoney .. dropInvincible

    // Nothing is built here beyond the templates. The player, HUD and manager pointers stay null
    // until Load, which leaves time to set beforeStart and withSettings.
    PlayerScene() {
        MakeTemplates();
        world.RegisterScene("Game", [this](World&) { Build(); });
    }
    // The registered scene holds this object's address and the reference members point into its
    // own world, so a copy would build into the wrong object.
    PlayerScene(const PlayerScene&) = delete;
    PlayerScene& operator=(const PlayerScene&) = delete;

    // Builds the scene and runs one frame, so every Start has run.
    void Load() {
        // Index 0 is the scene registered in the constructor.
        world.LoadScene(0);
        world.Step();
    }
    // Builds it again from the persisted state, as a restart of the app does.
    void Restart() {
        // The store has to be reopened before the load, because the start code of the new scene
        // reads it.
        store.Reopen();
        world.LoadScene(0);
        world.Step();
    }

    void Step(int frames = 1) {
        // A count of zero or less runs no frame.
        for (int i = 0; i < frames; ++i) world.Step();
    }
    void Advance(float seconds) { world.Advance(seconds); }
    float Now() const { return world.time().time; }

    // A standing zombie: no navigation agent, so it neither walks nor turns; with `hunting`
    // it targets the player and hits it when in reach.
    Zombie1Script* AddZombie(const Vector3& position, bool hunting = false, int hp = 100) {
        // Call it after Load: a hunting zombie takes its target from the player pointer. Without
        // hunting, the target is left as the component sets it.
        GameObject* z = world.CreateGameObject("Zombie");
        z->tag = "Zombie";
        z->SetLayer(kZombieLayer);
        z->transform()->SetPosition(position);
        CapsuleCollider* body = z->AddComponent<CapsuleCollider>();
        // A body 2 units high with its centre at 1 puts the feet at the given position, so a
        // zombie at y = kGround stands on the ground.
        body->center = {0, 1, 0};
        body->radius = 0.4f;
        body->height = 2;
        Zombie1Script* script = z->AddComponent<Zombie1Script>();
        script->health = hp;
        if (hunting) script->target = player->transform();
        return script;
    }

    // A wall that stops bullets.
    GameObject* AddWall(const Vector3& centre, const Vector3& size) {
        GameObject* w = world.CreateGameObject("Wall");
        // The position is the middle of the box and not its foot: a wall 4 units high that stands
        // on the ground needs y = kGround + 2.
        w->transform()->SetPosition(centre);
        w->AddComponent<BoxCollider>()->size = size;
        return w;
    }

    // A pickup template of one kind with a 0.5-unit trigger and a floating label.
    GameObject* PickupTemplate(PrefabTriggerScript::PrefabType type) {
        // Each call makes a new template, even for a kind asked for before. The number in the name
        // is the enum value, so a kind outside the enum works as well, for example "Pickup42".
        GameObject* t = world.CreateTemplate("Pickup" + std::to_string(static_cast<int>(type)));
        t->tag = "Remove";
        SphereCollider* trigger = t->AddComponent<SphereCollider>();
        // A trigger reports the overlap without pushing the player away.
        trigger->isTrigger = true;
        trigger->radius = 0.5f;
        PrefabTriggerScript* script = t->AddComponent<PrefabTriggerScript>();
        script->prefabType = type;
        // The label is a child of the template, so each pickup made from it is copied together
        // with a label of its own, which it can leave behind when it is taken.
        GameObject* label = world.CreateGameObject("Label", t->transform());
        label->transform()->SetLocalPosition({0, 0.5f, 0});
        script->yaziText = label->AddComponent<TextMesh>();
        return t;
    }
    PrefabTriggerScript* DropPickup(GameObject* pickupTemplate, const Vector3& position) {
        // The pickup has not started yet when this returns. Run a frame before reading what its
        // start sets, such as the amount or the label text.
        return world.Instantiate(pickupTemplate, position, Quaternion::identity())->GetComponent<PrefabTriggerScript>();
    }

    // The player's position raised to its chest, where pickups and bullets pass.
    Vector3 PlayerPosition() const { return player->transform()->position(); }
    // The fallback of -1 tells a count that was never stored from a stored 0.
    int Grenades() const { return EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::GRENADE_KEY, -1); }

private:
    GameObject* Panel(const std::string& name, bool active) {
        GameObject* o = world.CreateGameObject(name);
        // The active state is set explicitly, because the game code shows and hides these objects
        // and tests compare against this starting state.
        o->SetActive(active);
        return o;
    }
    Text* Label(const std::string& name) { return world.CreateGameObject(name)->AddComponent<Text>(); }

    void MakeTemplates() {
        bulletTemplate = world.CreateTemplate("Bullet");
        Rigidbody* bulletBody = bulletTemplate->AddComponent<Rigidbody>();
        // Without gravity, bullets fly in a straight line from the muzzle, so a test can aim by
        // position alone.
        bulletBody->useGravity = false;
        // A sphere of 0.05 units moves much further than its own size in one physics step.
        // Continuous detection tests the path between steps, so it does not skip over a thin
        // collider.
        bulletBody->collisionDetectionMode = CollisionDetectionMode::Continuous;
        bulletTemplate->AddComponent<SphereCollider>()->radius = 0.05f;
        bulletScript = bulletTemplate->AddComponent<Bullet>();

        grenadeTemplate = world.CreateTemplate("Grenade");
        // Unlike the bullet, the grenade keeps the body's default gravity setting.
        grenadeTemplate->AddComponent<Rigidbody>()->mass = 0.4f;
        grenadeTemplate->AddComponent<SphereCollider>()->radius = 0.1f;
        grenadeTemplate->AddComponent<GrenadeScript>();

        // Its copies appear in the world as "Explosion(Clone)", the name by which a test can find
        // that a grenade went off.
        explosionTemplate = world.CreateTemplate("Explosion");
        explosionTemplate->AddComponent<ParticleSystem>();
    }

    void BuildGround() {
        GameObject* ground = world.CreateGameObject("Ground");
        ground->SetLayer(kGroundLayer);
        // The box is 1 unit high, so its centre lies half a unit below kGround: 575.5 + 0.5 = 576.
        // It reaches from -200 to 200 in x and z.
        ground->transform()->SetPosition({0, kGround - 0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    }

    void BuildPlayer() {
        player = world.CreateGameObject("Player");
        player->tag = "Oyuncu";
        // Neither the ground's layer 8 nor the zombies' layer 10, so the controller's ground mask
        // does not take the player for ground.
        player->SetLayer(9);
        player->transform()->SetPosition({0, kGround, 0});
        mover = player->AddComponent<CharacterController>();
        // Raises the capsule above the origin, so the player's position marks the feet, at
        // kGround.
        mover->center = {0, 1, 0};
        animator = player->AddComponent<Animator>();
        hitAudio = player->AddComponent<AudioSource>();
        leftArm = player->AddComponent<TwoBoneIKConstraint>();
        outline = player->AddComponent<Outline>();
        outline->SetEnabled(false);
        // The two scripts are added after the components they sit beside, so that those are
        // already there when a script looks for them on its own object.
        controller = player->AddComponent<ThirdPersonCharacterController>();
        health = player->AddComponent<PlayerHealth>();

        GameObject* gripObject = world.CreateGameObject("GripLeft", player->transform());
        gripObject->tag = "GripLeft";
        gripObject->transform()->SetLocalPosition({-0.2f, 1.2f, 0.4f});
        grip = gripObject->transform();

        pistol = world.CreateGameObject("Pistol", player->transform());
        pistol->tag = "Pistol";
        pistol->transform()->SetLocalPosition({0.2f, 1.3f, 0.5f});
        gunSound = pistol->AddComponent<AudioSource>();
        gunSound->clip = shotClip;
        // The muzzle hangs on the player and not on the pistol, unlike the flash and the barrel
        // below. Hiding the pistol does not hide it, so a test that swaps the gun has to switch
        // off both.
        muzzle = world.CreateGameObject("Muzzle", player->transform());
        muzzle->tag = "BulletSpawn";
        muzzle->transform()->SetLocalPosition({0, 1.3f, 0.9f});
        GameObject* flashObject = world.CreateGameObject("MuzzleFlash", pistol->transform());
        flashObject->tag = "PistolEfekt";
        flash = flashObject->AddComponent<ParticleSystem>();
        // Kept from playing by itself, so that a playing flash means a shot.
        flash->playOnAwake = false;
        minigun = world.CreateGameObject("Barrel", pistol->transform())->transform();
        grenadeSpawn = world.CreateGameObject("GrenadeHand", player->transform())->transform();
        grenadeSpawn->SetLocalPosition({0.3f, 1.6f, 0.6f});

        reloadAudio = world.CreateGameObject("ReloadAudio", player->transform())->AddComponent<AudioSource>();
        grenadePull = world.CreateGameObject("PinPull", player->transform())->AddComponent<AudioSource>();
        grenadePull->clip = AudioClip::Create("pin", 0.3f);
    }

    void BuildHud() {
        moveStick = world.CreateGameObject("MoveStick")->AddComponent<Joystick>();
        lookStick = world.CreateGameObject("LookStick")->AddComponent<Joystick>();
        lookUI = lookStick->gameObject();
        fireUI = Panel("FireButton", true);
        reloadButton = world.CreateGameObject("ReloadButton")->AddComponent<Button>();
        // Needs the controller from BuildPlayer. Pressing the button in a test then takes the same
        // way as in the game, and the same goes for the grenade button.
        reloadButton->onClick.AddListener(controller, &ThirdPersonCharacterController::ManualReload);
        ammoText = Label("AmmoText");
        reloadingUI = Panel("Reloading", false);
        reloadingUI2 = Panel("Reloading2", false);
        reloadSlider = world.CreateGameObject("ReloadSlider")->AddComponent<Slider>();
        grenadeButton = world.CreateGameObject("GrenadeButton")->AddComponent<Button>();
        grenadeButton->onClick.AddListener(controller, &ThirdPersonCharacterController::ThrowGrenade);
        grenadeText = Label("GrenadeText");
        speedIcon = Panel("SpeedIcon", false);
        magnetVisual = Panel("MagnetVisual", false);
        infiniteOn = Panel("InfiniteOn", false);
        // The counterpart of infiniteOn: one is shown while the other is hidden, so they have to
        // start in opposite states.
        infiniteOff = Panel("InfiniteOff", true);
        healthSlider = world.CreateGameObject("HealthBar")->AddComponent<Slider>();
        healthText = Label("HealthText");
        deadPanel = Panel("DeadPanel", false);
        deadRevivePanel = Panel("DeadRevivePanel", false);
        loadingPanel = Panel("LoadingPanel", false);
        loadingText = Label("LoadingText");
        deathScoreText = Label("DeathScore");
        highScoreText = Label("HighScore");
        survivedDaysText = Label("SurvivedDays");
        zombiesKilledText = Label("ZombiesKilled");
        coinSpentText = Label("CoinSpent");
        invincibleIcon = Panel("InvincibleIcon", false);
        // Assigned and not appended, so a reload drops the panels of the previous build.
        disabledAtDeath = {Panel("Joysticks", true), Panel("GameButtons", true)};

        killText = world.CreateGameObject("KillText");
        killText->transform()->SetPosition({0, kGround + 2.5f, 0});
        killText->AddComponent<TextMesh>();
        killText->AddComponent<KillTextAnimation>();
        // Hidden until the game shows a kill text.
        killText->SetActive(false);
    }

    void BuildManagers() {
        GameObject* moneyObject = world.CreateGameObject("MoneyManager");
        moneyObject->tag = "MoneyManager";
        money = moneyObject->AddComponent<MoneyManager>();
        money->moneyText = Label("MoneyText");
        score = world.CreateGameObject("ScoreManager")->AddComponent<ScoreManager>();
        // Without this a Restart would leave twelve entries, and the first six, which tests reach
        // by index, would belong to the previous build.
        pickupSounds.clear();
        // Wire passes these sources to nobody, so the tag is the link by which a pickup can find
        // its sound. Keep the spelling as it is, "dropGranade" included.
        for (const char* tag : {"dropMoney", "dropSpeed", "dropGranade", "dropHealth", "dropMine", "dropInvincible"}) {
            GameObject* o = world.CreateGameObject(tag);
            o->tag = tag;
            AudioSource* source = o->AddComponent<AudioSource>();
            source->clip = pickupClip;
            // Keeps play counts at zero until a pickup plays the sound.
            source->playOnAwake = false;
            pickupSounds.push_back(source);
        }
    }

    void Wire() {
        // Runs last of the building steps, since it copies pointers: a member that is still null
        // or left from an earlier build at this point would be handed on as it is.
        ThirdPersonCharacterController& c = *controller;
        c.manualLookJoystickUI = lookUI;
        c.manualFireButtonUI = fireUI;
        c.movementJoystick = moveStick;
        c.lookJoystick = lookStick;
        c.animator = animator;
        c.dieAnimator = "PlayerDeath";
        // Templates outlive a reload, so each new controller gets the same ones.
        c.bulletPrefab = bulletTemplate;
        c.leftArmIK = leftArm;
        c.reloadSlider = reloadSlider;
        c.reloadButton = reloadButton;
        c.ammoText = ammoText;
        c.reloadingUI = reloadingUI;
        c.reloadingUI2 = reloadingUI2;
        c.bulletScript = bulletScript;
        c.grenadePrefab = grenadeTemplate;
        c.grenadeSpawnPoint = grenadeSpawn;
        c.explosionEffect = explosionTemplate;
        c.grenadePull = grenadePull;
        c.explosionSound = explosionClip;
        c.grenadeButton = grenadeButton;
        c.grenadeCountText = grenadeText;
        c.speedIcon = speedIcon;
        c.reloadSound = reloadClip;
        c.reloadAudioSource = reloadAudio;
        c.reloadObject = grip;
        c.infiniteAmmoActiveObjects = {infiniteOn};
        c.infiniteAmmoInverseObject = infiniteOff;
        // The mask has just the bit of layer 8 set, so walls, zombies and the player itself do not
        // count as ground unless they are put on that layer.
        c.groundMask = 1 << kGroundLayer;
        c.lootMagnetVisual = magnetVisual;
        c.Minigun = minigun;

        PlayerHealth& h = *health;
        h.healthSlider = healthSlider;
        h.healthText = healthText;
        h.hitSounds = hitClips;
        h.characterController = controller;
        h.outlineScripti = outline;
        // The health script is new in each build, so this adds to its fresh list and not to that
        // of an earlier player.
        for (GameObject* o : disabledAtDeath) h.disableObjects.emplace_back(o);
        h.deadPanel = deadPanel;
        h.deadRevivePanel = deadRevivePanel;
        h.scoreManager = score;
        h.deathScoreText = deathScoreText;
        h.highScoreText = highScoreText;
        h.survivedDaysText = survivedDaysText;
        h.zombiesKilledText = zombiesKilledText;
        h.coinSpentText = coinSpentText;
        h.killTextPrefab = killText;
        h.deathSes = world.CreateGameObject("DeathSound")->AddComponent<AudioSource>();
        h.loadingPanel = loadingPanel;
        h.loadingPercentText = loadingText;
        h.olumsuzlukIcon = invincibleIcon;
    }

    void Build() {
        ++buildCount;
        // Cleared first: with withSettings off, the pointer would otherwise still name the
        // settings of the previous build.
        settings = nullptr;
        BuildGround();
        BuildPlayer();
        BuildHud();
        BuildManagers();
        Wire();
        // Scene order: the settings come after the player, so their start applies the stored
        // automatic-fire setting over the controller's start.
        if (withSettings) settings = world.CreateGameObject("Settings")->AddComponent<SettingsManager>();
        // Comes after the wiring, so a test's hook can reach the finished objects and override
        // what Wire has set. It runs at each load, so it should not rely on having run just once.
        if (beforeStart) beforeStart();
    }
};
