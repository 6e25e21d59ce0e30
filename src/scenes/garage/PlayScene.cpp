// "OyunYedek": the chosen level as a small course, the car with its fitted parts, the driving,
// the cockpit controls and the crash prompt.
#include "garage/CarDrive.h"
#include "garage/CharacterSelect2.h"
#include "garage/CheckpointLevels.h"
#include "garage/DravoCamera.h"
#include "garage/GarageUi.h"
#include "garage/Gosterge.h"
#include "garage/GostergeObje.h"
#include "garage/LevelFinish.h"
#include "garage/RateUs.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "scenes/Primitives.h"
#include "scenes/garage/GarageCar.h"
#include "scenes/garage/GarageScenes.h"
#include "scenes/garage/GarageUiKit.h"

#include <string>

using garage_ui::Bind;

namespace {

// Level k of a list: cones to weave through and a finish gate further on the longer the level.
template <class List>
void Courses(World& world, List* list, const char* name, const char* doneKey, float side) {
    MaterialPtr cone = Primitives::Paint("cone", Color(1, 0.45f, 0.05f));
    MaterialPtr finish = Primitives::Paint("finish", Color(0.1f, 0.9f, 0.2f, 0.6f));
    // Levels count from 1 in object names and in LevelFinish::level but from 0 in LevelGame, so
    // level 1 sits at index 0. A List type needs room for CheckpointLevels::kLevels entries.
    for (int k = 1; k <= CheckpointLevels::kLevels; ++k) {
        GameObject* level = world.CreateGameObject(std::string(name) + std::to_string(k) + "Game");
        float length = 30 + 6 * static_cast<float>(k);
        // Integer division adds a cone every third level: levels 1 and 2 have 4 cones, levels 3 to
        // 5 have 5.
        for (int i = 0; i < 4 + k / 3; ++i) {
            // Cones split length - 15 into equal steps from z = 10. Level 1 has length 36 and 4
            // cones, so the step is 21 / 4 = 5.25 and they stand at 10, 15.25, 20.5 and 25.75. The
            // last cone is one step short of length - 5, which keeps a clear run-up to the gate.
            float z = 10 + static_cast<float>(i) * (length - 15) / static_cast<float>(4 + k / 3);
            // Even cones stand at 2.5 times side and odd ones opposite, so a side of -1 mirrors
            // the weave.
            float x = side * ((i % 2 == 0) ? 2.5f : -2.5f);
            GameObject* c = Primitives::Shape(world, level->transform(), "Cone", PrimitiveType::Cube, {x, 0.5f, z}, {0.6f, 1, 0.6f}, cone);
            c->AddComponent<BoxCollider>();
        }
        GameObject* gate = Primitives::Shape(world, level->transform(), "Finish", PrimitiveType::Cube, {0, 1, length}, {8, 2, 1}, finish);
        BoxCollider* trigger = gate->AddComponent<BoxCollider>();
        // As a trigger the gate is driven through instead of hit; the cones keep solid colliders.
        trigger->isTrigger = true;
        LevelFinish* done = gate->AddComponent<LevelFinish>();
        done->doneKey = doneKey;
        done->level = k;
        // Cones and gate are children of the level, so this one switch hides the whole course
        // until its level is activated.
        level->SetActive(false);
        list->LevelGame[static_cast<size_t>(k - 1)] = level;
    }
}

}  // namespace

// The order follows the references: the car comes first because the components, cameras and
// buttons after it use its root, parts and body, and the cockpit exists before the canvas whose
// buttons call it.
void GarageScenes::BuildPlay(World& world) {
    GameObject* sun = world.CreateGameObject("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->type = LightType::Directional;
    // The cube is 1 thick and centred at y = -0.5, so its top lies at 0, and it runs from z = -30
    // to 190. A gate at 30 + 6k stays on it up to level 26, at 186.
    GameObject* ground = Primitives::Shape(world, nullptr, "Ground", PrimitiveType::Cube, {0, -0.5f, 80}, {60, 1, 220},
                                           Primitives::Paint("asphalt", Color(0.22f, 0.22f, 0.24f)));
    ground->AddComponent<BoxCollider>();
    // Driving on the road is not a crash: the crash prompt leaves "Oyuncu" contacts alone.
    ground->tag = "Oyuncu";

    GameObject* levels = world.CreateGameObject("Levels");
    Courses(world, levels->AddComponent<CheckpointLevels>(), "CheckpointLevel", "CheckpointN", 1);
    Courses(world, levels->AddComponent<ParkingLevels>(), "ParkingLevel", "LevelN", -1);

    GarageCar car = GarageCar::Build(world);
    car.root->transform()->SetPosition({0, 0.1f, 0});
    // The box is 1.2 high and its centre is set to 0.6, so its underside is level with the root,
    // which starts 0.1 above the road and clear of the ground collider.
    car.root->AddComponent<BoxCollider>()->size = {1.8f, 1.2f, 4.2f};
    car.root->GetComponent<BoxCollider>()->center = {0, 0.6f, 0};
    Rigidbody* body = car.root->AddComponent<Rigidbody>();
    body->mass = 1200;
    // With rotation frozen, collisions and torques do not tip or spin the car; turning has to come
    // from code.
    body->freezeRotation = true;
    CarDrive* drive = car.root->AddComponent<CarDrive>();
    drive->body = body;
    car.root->AddComponent<GostergeObje>();
    RateUs* crash = car.root->AddComponent<RateUs>();
    // The same body CarDrive holds; the CONTINUE button below clears isKinematic on it.
    crash->car = body;

    // The gauges on the dashboard.
    for (int i = 0; i < 2; ++i) {
        GameObject* needle = Primitives::Shape(world, car.dashboard->transform(), i == 0 ? "Needle1" : "Needle2", PrimitiveType::Cube,
                                               {i == 0 ? -0.3f : 0.3f, 0, 0}, {0.02f, 0.15f, 0.02f},
                                               Primitives::Paint("needle", Color::red()));
        if (i == 0)
            needle->AddComponent<Gosterge>();
        else
            needle->AddComponent<Gosterge2>();
    }

    // The driver.
    CharacterSelect2* driver = car.root->AddComponent<CharacterSelect2>();
    // Names count from 1 and indexes from 0: karakter[0] is "karakter1" with the avatar name
    // "driver1". Red rises by 0.2 per model, so it stays within 1 for up to five characters.
    for (int i = 0; i < CharacterSelect2::kCharacters; ++i) {
        GameObject* model = Primitives::Shape(world, car.root->transform(), "karakter" + std::to_string(i + 1), PrimitiveType::Capsule,
                                              {-0.4f, 1.1f, -0.2f}, {0.4f, 0.4f, 0.4f},
                                              Primitives::Paint("driver", Color(0.2f + 0.2f * static_cast<float>(i), 0.4f, 0.8f)));
        model->SetActive(false);
        driver->karakter[static_cast<size_t>(i)] = model;
        driver->Avatar[static_cast<size_t>(i)] = "driver" + std::to_string(i + 1);
    }
    // Reuses an Animator the car may already carry, so that a second is not added to the same
    // object.
    driver->characterAnim = car.root->GetComponent<Animator>() ? car.root->GetComponent<Animator>() : car.root->AddComponent<Animator>();

    // Cameras: chase, interior and top.
    auto camera = [&](const char* name, Vector3 at, Vector3 look, bool active) {
        // Parented to the car, so `at` is an offset from its root and the view travels with it;
        // `look` holds Euler angles in degrees, not a target point.
        GameObject* o = world.CreateGameObject(name, car.root->transform());
        o->tag = "MainCamera";
        o->transform()->SetLocalPosition(at);
        o->transform()->SetLocalEulerAngles(look);
        Camera* c = o->AddComponent<Camera>();
        o->SetActive(active);
        return c;
    };
    DravoCamera* cockpit = car.root->AddComponent<DravoCamera>();
    // Only the chase camera starts active, which gives a single view at first. Camera1 takes the
    // Camera component, while Camera2 and Camera3 take game objects.
    cockpit->Camera1 = camera("ChaseCamera", {0, 3, -8}, {12, 0, 0}, true);
    cockpit->Camera2 = camera("InteriorCamera", {-0.4f, 1.35f, -0.1f}, {5, 0, 0}, false)->gameObject();
    cockpit->Camera3 = camera("TopCamera", {0, 18, -2}, {80, 0, 0}, false)->gameObject();
    cockpit->IcKamera = Primitives::Shape(world, car.root->transform(), "IcKamera", PrimitiveType::Cube, {0, 1.0f, 0.7f}, {1.5f, 0.2f, 0.2f},
                                          Primitives::Paint("dash", Color(0.1f, 0.1f, 0.1f)));
    cockpit->IcKamera->SetActive(false);
    cockpit->DireksiyonGenel = car.dashboard;
    cockpit->IcDireksiyon = Primitives::Shape(world, car.root->transform(), "IcDireksiyon", PrimitiveType::Cylinder, {-0.4f, 1.15f, 0.4f},
                                              {0.35f, 0.03f, 0.35f}, Primitives::Paint("wheel", Color::black()));
    cockpit->IcDireksiyon->SetActive(false);
    Animation* steering = cockpit->IcDireksiyon->AddComponent<Animation>();
    // Keeps a steering clip from running as soon as the scene starts.
    steering->playAutomatically = false;
    for (const char* clip : {"DireksiyonSol", "DireksiyonSolTers", "DireksiyonSag", "DireksiyonSagTers"}) steering->AddClip(clip, 0.3f);
    cockpit->DireksiyonAnim = steering;
    cockpit->kapilar = car.doors;
    cockpit->Bagaj = car.boot;
    cockpit->kaput = car.bonnet;

    // The cockpit screen.
    UiFactory ui(world);
    GameObject* canvas = ui.MakeCanvas("PlayCanvas", 0);
    Transform* c = canvas->transform();
    drive->stick = ui.MakeJoystick(c, "DriveJoystick", UiPlace::At({0, 0}, {60, 60}, {360, 360}));
    Bind(ui.MakeButton(c, "CameraDegis", UiPlace::At({1, 1}, {-40, -40}, {220, 110}), "CAMERA"), cockpit, &DravoCamera::CameraDegis);
    auto pair = [&](const char* what, float y, void (DravoCamera::*open)(), void (DravoCamera::*close)(), Ref<Button>& openImage,
                    Ref<Button>& closeImage, Ref<GameObject>& openButton, Ref<GameObject>& closeButton) {
        // Both buttons take the same place, so only one of them should be active at a time; CLOSE
        // is hidden below because the parts start shut.
        Button* o = ui.MakeButton(c, std::string(what) + "Ac", UiPlace::At({1, 0.5f}, {-40, y}, {220, 100}), std::string("OPEN ") + what);
        Button* k = ui.MakeButton(c, std::string(what) + "Kapat", UiPlace::At({1, 0.5f}, {-40, y}, {220, 100}), std::string("CLOSE ") + what);
        Bind(o, cockpit, open);
        Bind(k, cockpit, close);
        // These references are the cockpit's own fields, so DravoCamera can reach both buttons and
        // their game objects after this lambda has returned.
        openImage = o;
        closeImage = k;
        openButton = o->gameObject();
        closeButton = k->gameObject();
        k->gameObject()->SetActive(false);
    };
    pair("DOORS", 200, &DravoCamera::KapilarAc, &DravoCamera::KapilarKapat, cockpit->kapilarImage1, cockpit->kapilarImage2,
         cockpit->kapilarButon1, cockpit->kapilarButon2);
    pair("BOOT", 80, &DravoCamera::BagajAc, &DravoCamera::BagajKapat, cockpit->bagajImage1, cockpit->bagajImage2,
         cockpit->bagajButon1, cockpit->bagajButon2);
    pair("BONNET", -40, &DravoCamera::KaputAc, &DravoCamera::KaputKapat, cockpit->kaputImage1, cockpit->kaputImage2,
         cockpit->kaputButon1, cockpit->kaputButon2);
    for (auto* name : {"DoorSound", "DoorCloseSound"}) {
        AudioSource* s = world.CreateGameObject(name, c)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = AudioClip::Create(name, 0.5f);
        (std::string(name) == "DoorSound" ? cockpit->bagajOpenSes : cockpit->bagajCloseSes) = s;
    }
    crash->rate = ui.Panel(c, "CrashRate", UiPlace::At({0.5f, 0.5f}, {0, 0}, {800, 360}), Color(0.1f, 0.1f, 0.3f, 0.95f), false);
    ui.Label(crash->rate->transform(), "CrashText", UiPlace::At({0.5f, 1}, {0, -100}, {760, 100}), "Ouch! Rate the game?", 40);
    // The click listener outlives this function, so it captures Refs by value and tests each one:
    // a panel or body destroyed meanwhile is skipped.
    Ref<GameObject> rate(crash->rate.get());
    Ref<Rigidbody> carBody(body);
    ui.MakeButton(crash->rate->transform(), "CrashContinue", UiPlace::At({0.5f, 0}, {0, 60}, {320, 100}), "CONTINUE")
        ->onClick.AddListener([rate, carBody] {
            if (rate) rate->SetActive(false);
            // Hands the car back to physics; a kinematic body does not respond to forces or
            // collisions.
            if (carBody) carBody->isKinematic = false;
        });
    ui.MakeButton(c, "BackToGarage", UiPlace::At({0, 1}, {40, -40}, {260, 110}), "GARAGE")->onClick.AddListener([&world] {
        world.LoadSceneAsync(GarageUi::GarageScene);
    });
}
