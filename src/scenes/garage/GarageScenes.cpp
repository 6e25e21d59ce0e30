/*
 * Registers the garage and play scenes and builds the garage: light, floor, car, camera points and
 * the canvas with its menus. BuildGarage creates things in the order they depend on each other:
 * the loading panel and click sound before the level lists, the shop before the screens that show
 * its coin text, and the layout for wide windows after the menus it moves. The helpers each make
 * one screen or object, fill in the pointers its component works with and bind the buttons to that
 * component's methods. The level, reward and character menus start hidden.
 */
#include "scenes/garage/GarageScenes.h"

#include "garage/AdsOwn.h"
#include "garage/CharacterSelect.h"
#include "garage/CheckpointLevels.h"
#include "garage/DravoColor.h"
#include "garage/GarageCoins.h"
#include "garage/GarageUi.h"
#include "garage/InstagramWanna.h"
#include "garage/RateUsWanna.h"
#include "garage/RewardsNew.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WideLayout.h"
#include "platform/core/World.h"
#include "platform/os/UrlOpener.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/store/Settings.h"
#include "scenes/Primitives.h"
#include "scenes/garage/GarageCar.h"
#include "scenes/garage/GarageShopUi.h"
#include "scenes/garage/GarageUiKit.h"

#include <string>

using garage_ui::Bind;
using garage_ui::GridPlace;

namespace {

// Background of the level, reward and character menus, slightly see-through.
constexpr Color kPanel{0.1f, 0.1f, 0.13f, 0.9f};

// Only the rotation is set, since a directional light shines the same from any position.
GameObject* Sun(World& world) {
    GameObject* sun = world.CreateGameObject("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    Light* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    return sun;
}

// The tag is what marks this camera as the main one for lookups by tag.
Camera* MainCamera(World& world, const std::string& name, Transform* parent) {
    GameObject* o = world.CreateGameObject(name, parent);
    o->tag = "MainCamera";
    return o->AddComponent<Camera>();
}

// The name serves both the object and its clip. With playOnAwake off the source stays silent until
// something plays it.
AudioSource* Sound(World& world, Transform* parent, const std::string& name) {
    AudioSource* s = world.CreateGameObject(name, parent)->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = AudioClip::Create(name, 0.3f);
    return s;
}

// One list of 21 level buttons; level k's button starts the level, locked ones are covered.
template <class List>
List* LevelList(UiFactory& ui, Transform* parent, const std::string& name, float top, GameObject* loading,
                AudioSource* click) {
    // The holder fills the parent, so the two lists on one screen share the same coordinates and
    // are kept apart by top alone: -90 for the races, -480 for parking. The title stands 50 units
    // above the given top. Its wording hangs on the exact name "CheckpointLevels"; another name
    // gives PARKING.
    GameObject* holder = ui.Group(parent, name, UiPlace::Fill());
    List* list = holder->AddComponent<List>();
    list->loading = loading;
    list->click = click;
    ui.Label(holder->transform(), name + "Title", UiPlace::At({0.5f, 1}, {0, top + 50}, {900, 60}), name == "CheckpointLevels" ? "CHECKPOINT RACES" : "PARKING", 36);
    for (int k = 1; k <= CheckpointLevels::kLevels; ++k) {
        const UiPlace place = GridPlace(k - 1, 7, {140, 90}, top);
        Button* b = ui.MakeButton(holder->transform(), name + "Level" + std::to_string(k) + "Play", place, std::to_string(k));
        // Naming CheckpointLevels as the type lets the same call serve ParkingLevels, whose
        // pointer converts to it. The level number passed on counts from 1, while GridPlace above
        // counts from 0.
        Bind<CheckpointLevels>(b, list, &CheckpointLevels::LevelPlay, k);
        if (k >= 2) {
            // A locked level's button is covered by its lock, a sibling laid over it: a tap
            // stops there. A child of the button would pass the tap on to the button.
            GameObject* lock = ui.Panel(holder->transform(), name + "Level" + std::to_string(k), place, Color(0, 0, 0, 0.75f));
            // Level 1 has no lock, so the array starts at level 2: its lock is Level[0], that of
            // level 21 is Level[19]. The locks are created shown.
            list->Level[static_cast<size_t>(k - 2)] = lock;
        }
    }
    return list;
}

// The name ending in "Menu" and the anchor in the middle of the bottom edge are what WideMenus
// looks for; changing either leaves the screen in the middle on a wide window. The same goes for
// the reward and character screens.
GameObject* LevelScreen(UiFactory& ui, Transform* canvas, GameObject* loading, AudioSource* click) {
    GameObject* screen = ui.Panel(canvas, "LevelMenu", UiPlace::At({0.5f, 0}, {0, 260}, {1040, 820}), kPanel, false);
    LevelList<CheckpointLevels>(ui, screen->transform(), "CheckpointLevels", -90, loading, click);
    LevelList<ParkingLevels>(ui, screen->transform(), "ParkingLevels", -480, loading, click);
    return screen;
}

// The coin text must exist already, as the component is given it here. The screen comes back
// hidden.
GameObject* RewardScreen(World& world, UiFactory& ui, Transform* canvas, Text* coinText) {
    GameObject* screen = ui.Panel(canvas, "RewardMenu", UiPlace::At({0.5f, 0}, {0, 260}, {1040, 620}), kPanel, false);
    RewardsNew* rewards = screen->AddComponent<RewardsNew>();
    rewards->coinText = coinText;
    rewards->ses = Sound(world, screen->transform(), "RewardSound");
    // The caption promises 5000 coins times the day, so day 3 shows 15000. It is worked out here
    // for display only; the press hands RewardsNew just the day number.
    for (int d = 1; d <= RewardsNew::kRungs; ++d) {
        const UiPlace place = GridPlace(d - 1, 4, {250, 300}, -120);
        Button* b = ui.MakeButton(screen->transform(), "Day" + std::to_string(d), place,
                                  "DAY " + std::to_string(d) + "\n" + GarageCoins::Text(5000 * d));
        Bind(b, rewards, &RewardsNew::Day, d);
        // The green mark is a child of the button and starts hidden. Day d uses DayDone[d - 1] but
        // DayLocked[d - 2], because day 1 has no lock.
        rewards->DayDone[static_cast<size_t>(d - 1)] =
            ui.Panel(b->transform(), "Day" + std::to_string(d) + "Done", UiPlace::Fill(), Color(0.1f, 0.6f, 0.2f, 0.8f), false);
        if (d >= 2)  // over the button, not in it, so that it stops the tap (as the level locks)
            rewards->DayLocked[static_cast<size_t>(d - 2)] =
                ui.Panel(screen->transform(), "Day" + std::to_string(d) + "Locked", place, Color(0, 0, 0, 0.75f));
    }
    // A sibling of the reward screen, made after it so that it is drawn on top. Its name also ends
    // in "Menu", but its anchor is at mid-height, so WideMenus leaves it centred.
    GameObject* earned = ui.Panel(canvas, "EarnedMenu", UiPlace::At({0.5f, 0.5f}, {0, 0}, {700, 360}), Color(0.1f, 0.3f, 0.1f, 0.95f), false);
    rewards->EarnedMenu = earned;
    rewards->goldText = ui.Label(earned->transform(), "goldText", UiPlace::At({0.5f, 1}, {0, -110}, {600, 100}), "", 60);
    // The listener outlives this function, so it holds a Ref and tests it before use; with an
    // empty Ref the press does nothing.
    Ref<GameObject> earnedRef(earned);
    ui.MakeButton(earned->transform(), "EarnedOK", UiPlace::At({0.5f, 0}, {0, 60}, {300, 100}), "OK")
        ->onClick.AddListener([earnedRef] {
            if (earnedRef) earnedRef->SetActive(false);
        });
    return screen;
}

GameObject* CharacterScreen(World& world, UiFactory& ui, Transform* canvas) {
    GameObject* screen = ui.Panel(canvas, "CharacterMenu", UiPlace::At({0.5f, 0}, {0, 260}, {1040, 620}), kPanel, false);
    CharacterSelect* select = screen->AddComponent<CharacterSelect>();
    // The models share one spot, so two shown together would overlap. They stand in the world
    // without a parent, not on the canvas, so hiding the menu does not hide them by itself.
    for (int i = 0; i < CharacterSelect::kCharacters; ++i) {
        // The driver stands at the car's right front, in the car's scale, clear of every
        // line the garage camera frames the car along.
        GameObject* model = Primitives::Shape(world, nullptr, "karakter" + std::to_string(i + 1), PrimitiveType::Capsule,
                                              {1.3f, 0.47f, 0.6f}, {0.35f, 0.47f, 0.35f},
                                              Primitives::Paint("driver", Color(0.2f + 0.2f * static_cast<float>(i), 0.4f, 0.8f - 0.15f * static_cast<float>(i))));
        select->karakter[static_cast<size_t>(i)] = model;
        // Dots are 100 units apart starting at -150, so four of them (-150, -50, 50, 150) come out
        // centred.
        select->gosterge[static_cast<size_t>(i)] =
            ui.MakeImage(screen->transform(), "gosterge" + std::to_string(i + 1),
                         UiPlace::At({0.5f, 0}, {-150 + 100 * static_cast<float>(i), 80}, {50, 50}), "dot");
    }
    Bind(ui.MakeButton(screen->transform(), "GoLeft", UiPlace::At({0.5f, 0.5f}, {-300, 0}, {200, 140}), "<"), select, &CharacterSelect::GoLeft);
    Bind(ui.MakeButton(screen->transform(), "GoRight", UiPlace::At({0.5f, 0.5f}, {300, 0}, {200, 140}), ">"), select, &CharacterSelect::GoRight);
    return screen;
}

// Both prompts are created shown. The rating panel covers heights 0 to 400 above the screen's
// middle and the social one -450 to -50, so they do not overlap.
void Prompts(UiFactory& ui, Transform* canvas, Text* coinText) {
    GameObject* rate = ui.Panel(canvas, "RatePanel", UiPlace::At({0.5f, 0.5f}, {0, 200}, {800, 400}), Color(0.1f, 0.1f, 0.3f, 0.95f));
    RateUsWanna* rateUs = rate->AddComponent<RateUsWanna>();
    ui.Label(rate->transform(), "RateQuestion", UiPlace::At({0.5f, 1}, {0, -100}, {760, 100}), "Enjoying the garage? Rate it!", 40);
    Bind(ui.MakeButton(rate->transform(), "RateUsPuan", UiPlace::At({0.5f, 0}, {-180, 60}, {300, 100}), "RATE"), rateUs, &RateUsWanna::RateUsPuan);
    // The reference to ui is used only while Prompts runs; the listener that stays behind captures
    // nothing but its own copy of the Ref.
    auto close = [&ui](GameObject* panel, const std::string& name) {
        Ref<GameObject> ref(panel);
        ui.MakeButton(panel->transform(), name, UiPlace::At({0.5f, 0}, {180, 60}, {300, 100}), "LATER")->onClick.AddListener([ref] {
            if (ref) ref->SetActive(false);
        });
    };
    close(rate, "RateLater");

    GameObject* social = ui.Panel(canvas, "SocialPanel", UiPlace::At({0.5f, 0.5f}, {0, -250}, {800, 400}), Color(0.3f, 0.1f, 0.3f, 0.95f));
    InstagramWanna* instagram = social->AddComponent<InstagramWanna>();
    instagram->coinText = coinText;
    ui.Label(social->transform(), "SocialQuestion", UiPlace::At({0.5f, 1}, {0, -100}, {760, 100}), "Follow us: 15,000 coins", 40);
    Button* follow = ui.MakeButton(social->transform(), "InstagramAc", UiPlace::At({0.5f, 0}, {-180, 60}, {300, 100}), "FOLLOW");
    Bind(follow, instagram, &InstagramWanna::InstagramAc);
    // A second action on the same button, next to InstagramAc. The address is read from the
    // settings at the press, not when the scene is built.
    follow->onClick.AddListener([] { UrlOpener::Open(Settings::Current().socialPageUrl); });
    close(social, "SocialLater");

    // The cross-promotion banner at the top of the screen.
    GameObject* banner = ui.Group(canvas, "AdsOwn", UiPlace::At({0.5f, 1}, {-120, -40}, {700, 150}));
    AdsOwn* ads = banner->AddComponent<AdsOwn>();
    // The three panels fill the same rectangle and are all created shown; AdsOwn gets a pointer to
    // each, and the buttons pass it numbers from 1 to 3.
    for (int i = 1; i <= 3; ++i) {
        GameObject* panel = ui.Panel(banner->transform(), "Ads" + std::to_string(i), UiPlace::Fill(), Color(0.2f, 0.2f * static_cast<float>(i), 0.5f, 0.9f));
        (i == 1 ? ads->Ads1 : i == 2 ? ads->Ads2 : ads->Ads3) = panel;
        Button* open = ui.MakeButton(panel->transform(), "AdsOtherGame" + std::to_string(i), UiPlace::At({0, 0.5f}, {20, 0}, {400, 110}),
                                     "OUR GAME " + std::to_string(i));
        Bind(open, ads, &AdsOwn::AdsOtherGame, i);
        // Pivot and anchor are the same point, so offsets run from the right edge. On the 700 wide
        // banner OUR GAME takes 20 to 420, MORE 430 to 550 and the arrow 570 to 680.
        Bind(ui.MakeButton(panel->transform(), "AdsMoreGames" + std::to_string(i), UiPlace::At({1, 0.5f}, {-150, 0}, {120, 110}), "MORE"),
             ads, &AdsOwn::AdsMoreGames);
        Bind(ui.MakeButton(panel->transform(), "NextAd" + std::to_string(i), UiPlace::At({1, 0.5f}, {-20, 0}, {110, 110}), ">"),
             ads, &AdsOwn::NextAd);
    }
}

// On a wide window the canvas scales for the wide design and the menus that rise from the
// bottom edge stand at the left instead, clear of the car in the middle of the view.
void WideMenus(GameObject* canvas) {
    WideLayout* wide = canvas->AddComponent<WideLayout>();
    wide->scaler = canvas->GetComponent<CanvasScaler>();
    // The true includes inactive objects; without it the menus, hidden at this point, would be
    // skipped.
    for (RectTransform* rt : canvas->GetComponentsInChildren<RectTransform>(true)) {
        const std::string& name = rt->gameObject()->name;
        // The length test comes first because size() - 4 is unsigned and would wrap round on a
        // shorter name.
        const bool menu = name.size() > 4 && name.compare(name.size() - 4, 4, "Menu") == 0;
        // Exact comparison works here, since 0.5 and 0 are stored without rounding. Height and
        // size are kept: LevelMenu moves from (0, 260) at the middle to (40, 260) at the left
        // edge.
        if (menu && rt->anchorMin.x == 0.5f && rt->anchorMin.y == 0 && rt->anchorMax.y == 0)
            wide->Place(rt, {0, 0}, {40, rt->anchoredPosition().y}, rt->sizeDelta);
    }
    // Called after the loop, once the menus have been given their wide places.
    wide->Follow();
}

}  // namespace

// Hands back what RegisterScene returned for the garage; the result for the play scene is dropped.
int GarageScenes::Register(World& world) {
    int garage = world.RegisterScene(std::string(GarageUi::GarageScene), &GarageScenes::BuildGarage);
    world.RegisterScene(std::string(GarageUi::PlayScene), &GarageScenes::BuildPlay);
    return garage;
}

// Runs as the scene's builder and starts from nothing, so the car, camera and canvas are made anew
// here.
void GarageScenes::BuildGarage(World& world) {
    Sun(world);
    Primitives::Shape(world, nullptr, "Floor", PrimitiveType::Plane, {0, 0, 2.5f}, {3, 1, 3}, Primitives::Paint("floor", Color(0.3f, 0.3f, 0.32f)));
    GarageCar car = GarageCar::Build(world);
    // Build leaves the car at the origin in full size. Moving and scaling the root carries the
    // parts along: the 4.2 long body becomes 2.31. The look-at points below repeat this x and z,
    // so they must change with it.
    car.root->transform()->SetPosition({-0.46f, 0, 2.5f});
    car.root->transform()->SetLocalScale({0.55f, 0.55f, 0.55f});  // framed whole by the garage camera's points

    // The garage camera: it drifts between two points until a menu frames a part.
    GameObject* rig = world.CreateGameObject("GarageRig");
    // The camera's points are kept by the DravoColor on the car, not by the rig. The rig stays at
    // the origin, so the local positions below are world positions too.
    DravoColor* c = car.colors;
    Camera* camera = MainCamera(world, "GarageCamera", rig->transform());
    c->camera = camera->transform();
    // Halfway between targetNew and targetNew2, and the same place as git.
    c->camera->SetLocalPosition({4, 1.8f, 6});
    auto point = [&](const char* name, Vector3 at) {
        Transform* t = world.CreateGameObject(name, rig->transform())->transform();
        t->SetLocalPosition(at);
        return t;
    };
    c->targetNew = point("targetNew", {3.6f, 1.8f, 6.2f});
    c->targetNew2 = point("targetNew2", {4.4f, 1.8f, 5.8f});
    c->git = point("git", {4, 1.8f, 6});
    c->burayaBak = point("burayaBak", {-0.46f, 0.6f, 2.5f});
    c->burayaBakDef = point("burayaBakDef", {-0.46f, 0.6f, 2.5f});
    // Needs both the camera's position and burayaBak set, as the direction is worked out from the
    // two.
    c->camera->LookAt(c->burayaBak->position());
    Animator* idle = car.root->AddComponent<Animator>();
    c->carAnimator = idle;

    UiFactory ui(world);
    GameObject* canvas = ui.MakeCanvas("GarageCanvas", 0);
    // Made before the level screen, as both level lists keep a pointer to it; the click sound
    // below likewise.
    GameObject* loading = ui.Panel(canvas->transform(), "loading", UiPlace::Fill(), Color(0, 0, 0, 0.9f), false);
    ui.Label(loading->transform(), "LoadingText", UiPlace::Fill(), "LOADING...", 60);
    AudioSource* click = Sound(world, canvas->transform(), "LevelClick");
    GameObject* levels = LevelScreen(ui, canvas->transform(), loading, click);
    GameObject* character = CharacterScreen(world, ui, canvas->transform());
    // The shop makes the coin text; the reward screen and the social gift show it too.
    GameObject* rewards = ui.Group(canvas->transform(), "RewardHolder", UiPlace::Fill());
    // The holder breaks a circle: the shop needs the reward object to open, while the reward
    // screen needs the shop's coin text. So the shop gets the empty holder, which is filled on the
    // next line.
    Text* coinText = GarageShopUi::Build(world, canvas, car, levels, rewards, character);
    GameObject* rewardScreen = RewardScreen(world, ui, rewards->transform(), coinText);
    // RewardScreen returns its panel hidden. It is switched on for good and the holder hidden
    // instead, so that activating the holder is enough to show the rewards.
    rewardScreen->SetActive(true);
    rewards->SetActive(false);
    Prompts(ui, canvas->transform(), coinText);
    // Has to stay last: it goes through the canvas as it stands now, and a menu added afterwards
    // would not be moved.
    WideMenus(canvas);
}
