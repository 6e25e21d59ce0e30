/*
 * Creates the whole screen of the game scene under one canvas and hands back a Hud of plain
 * pointers to the objects that other builders wire up. Build runs one step after another on the
 * same UiFactory, canvas root and Hud, and later steps read what earlier ones stored there. The
 * order also sets what covers what, since siblings made later are drawn over earlier ones.
 * Visibility is controlled by parents: night-only controls, day controls and each panel hang under
 * their own object, so hiding that one object hides the group. A few components that live on the
 * HUD itself, such as GameSpeed, NightForecastPanel and DisplaySettings, are added and connected
 * here.
 */
#include "scenes/HudBuilder.h"

#include "platform/anim/Animation.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "common/SceneNames.h"
#include "hud/DisabledTapHint.h"
#include "hud/DisplaySettings.h"
#include "hud/GameSpeed.h"
#include "hud/NightForecastPanel.h"
#include "scenes/UiFactory.h"
#include "services/BannerSafeArea.h"

#include <string>

namespace {

const Color kPanelColor(0.08f, 0.09f, 0.12f, 0.97f);
// At 0.8 alpha the field still shows dimly through the two death screens; the loading screen uses
// its own opaque black instead.
const Color kCoverColor(0, 0, 0, 0.8f);
const Color kGold(1, 0.84f, 0.2f);
const Color kRed(0.9f, 0.15f, 0.1f);
const Color kGreen(0.2f, 0.85f, 0.3f);

// A std::string_view does not convert to std::string by itself, so the SceneNames constants go
// through here wherever the factory wants a string.
std::string Name(std::string_view n) { return std::string(n); }

}  // namespace

// BuildGameplay has to come before the menu loop below, because it creates hud.gameSpeed, which
// the loop uses without a null check. The steps that make the panels must also be done by then: a
// panel still null would be skipped and would not be in the menu list. BuildLoading stays last so
// that its screen covers everything made before it.
Hud HudBuilder::Build(World& world) {
    UiFactory ui(world);
    Hud hud;
    hud.canvas = ui.MakeCanvas("HUD", 0);
    Transform* root = hud.canvas->transform();
    BuildTopBar(ui, root, hud);
    BuildGameplay(ui, root, hud);
    BuildDayControls(ui, root, hud);
    BuildPanels(ui, root, hud);
    BuildSettings(ui, root, hud);
    BuildDeathScreens(ui, root, hud);
    BuildLoading(ui, root, hud);
    // A menu over the night is no time to run it faster.
    for (GameObject* menu : {hud.settingsPanel, hud.skillPanel, hud.deadRevivePanel, hud.deadPanel, hud.weaponPanel,
                             hud.marketPanel})
        if (menu) hud.gameSpeed->menus.emplace_back(menu);
    // The sticks, the gun controls and the placement panels sit above the banner.
    BannerSafeArea* clear = hud.canvas->AddComponent<BannerSafeArea>();
    // Each of these objects must have a RectTransform, since that is what the component gets. The
    // placement panels are listed separately because they hang under the day controls and not
    // under gameplay, so moving gameplay does not move them.
    for (GameObject* o : {hud.gameplay, hud.barricades.panel, hud.turrets.panel, hud.mines.panel})
        clear->targets.emplace_back(o->GetComponent<RectTransform>());
    return hud;
}

// These readouts are children of the canvas itself, so they stay on screen when gameplay or the
// day controls are hidden.
void HudBuilder::BuildTopBar(UiFactory& ui, Transform* root, Hud& hud) {
    // Each readout says what it counts: the coin by the money, a caption over the score and
    // beside the bare level number.
    const Color caption(1, 1, 1, 0.7f);
    ui.MakeImage(root, "MoneyIcon", UiPlace::At({0, 1}, {40, -50}, {70, 70}), "icon_coin")->raycastTarget = false;
    // The icon covers x 40 to 110, so the text starts at 125, and the left alignment keeps a short
    // sum next to the coin instead of in the middle of the 335-wide box.
    hud.moneyText = ui.Label(root, Name(SceneNames::MoneyText), UiPlace::At({0, 1}, {125, -40}, {335, 90}), "0", 56, kGold);
    hud.moneyText->alignment = TextAnchor::MiddleLeft;
    ui.Label(root, "ScoreCaption", UiPlace::At({0.5f, 1}, {0, -16}, {300, 40}), "SCORE", 28, caption);
    hud.scoreText = ui.Label(root, Name(SceneNames::ScoreText), UiPlace::At({0.5f, 1}, {0, -52}, {420, 80}), "0", 52);
    hud.nightText = ui.Label(root, Name(SceneNames::NightText), UiPlace::At({1, 1}, {-40, -40}, {320, 90}), "DAY 1", 56);
    // The caption's right edge is at -150 and the 100-wide number beside it reaches left to -140.
    // With right alignment the word therefore ends 10 units before the number's box.
    ui.Label(root, "LevelCaption", UiPlace::At({1, 1}, {-150, -130}, {170, 70}), "LEVEL", 28, caption)->alignment =
        TextAnchor::MiddleRight;
    hud.nightSayiText = ui.Label(root, "NightSayiText", UiPlace::At({1, 1}, {-40, -130}, {100, 70}), "1", 44);
}

// Everything made here is a child of one group, so hiding hud.gameplay takes away sticks, gun
// controls, readouts and night controls together. Within it the order of creation counts: the drag
// surface comes first and the red flash last, over all the rest.
void HudBuilder::BuildGameplay(UiFactory& ui, Transform* root, Hud& hud) {
    hud.gameplay = ui.Group(root, "Gameplay", UiPlace::Fill());
    Transform* g = hud.gameplay->transform();
    // Clear, and first so that every control lies over it: only a touch on the open field lands here.
    Image* surface = ui.MakeImage(g, "GhostDragSurface", UiPlace::Fill(), "", Color(0, 0, 0, 0));
    // The surface is invisible but has to stay a raycast target, or a finger on the open field
    // would hit nothing and the ghost could not be dragged.
    surface->raycastTarget = true;
    hud.ghostDragSurface = surface->gameObject();
    hud.healthSlider = ui.MakeSlider(g, "HealthSlider", UiPlace::At({0, 1}, {40, -150}, {460, 44}), kRed);
    hud.healthText = ui.Label(g, Name(SceneNames::HealthText), UiPlace::At({0, 1}, {520, -150}, {160, 44}), "100", 40);
    // What only the night needs (the grenade, the count of zombies left); by day it would only
    // cover the field. The gun's own controls follow the aiming mode, by day as by night.
    hud.nightControls = ui.Group(g, "NightControls", UiPlace::Fill());
    // The sticks and the gun controls are children of gameplay, not of nightControls, so hiding
    // nightControls leaves them alone. BuildGunControls still needs hud.nightControls to exist
    // already, because it puts the grenade button there.
    BuildSticks(ui, g, hud);
    BuildGunControls(ui, g, hud);
    hud.zombiesLeftText = ui.Label(hud.nightControls->transform(), "ZombiesLeftText",
                                   UiPlace::At({0, 1}, {40, -320}, {460, 56}), "", 34);
    hud.zombiesLeftText->alignment = TextAnchor::MiddleLeft;
    // The label lies over the drag surface. As a raycast target it would take the touches that
    // land on it.
    hud.zombiesLeftText->raycastTarget = false;
    // On the left, which the day buttons leave free by night, under the night's banner.
    hud.fastForwardButton = ui.MakeButton(hud.nightControls->transform(), Name(SceneNames::FastForwardButton),
                                          UiPlace::At({0, 1}, {40, -610}, {190, 110}), GameSpeed::kOff);
    // Only the caption and the click are connected here. The menus list is filled at the end of
    // Build, when the panels exist.
    hud.gameSpeed = hud.fastForwardButton->gameObject()->AddComponent<GameSpeed>();
    hud.gameSpeed->caption = hud.fastForwardButton->GetComponentInChildren<Text>();
    hud.fastForwardButton->onClick.AddListener(hud.gameSpeed, &GameSpeed::Toggle);
    BuildEffectIcons(ui, g, hud);

    // The red flash over the whole screen when a zombie lands a hit.
    Image* flash = ui.MakeImage(g, "DamageRed", UiPlace::Fill(), "damage_vignette", Color(1, 0, 0, 0.35f));
    Animation* clip = flash->gameObject()->AddComponent<Animation>();
    clip->AddClip("DamageRed", 0.35f);
    // The flash must not run when the scene starts; it plays only when something calls for the
    // clip through hud.damageRed.
    clip->playAutomatically = false;
    hud.damageRed = clip;
}

void HudBuilder::BuildSticks(UiFactory& ui, Transform* gameplay, Hud& hud) {
    hud.movementJoystick =
        ui.MakeJoystick(gameplay, Name(SceneNames::MovementJoystick), UiPlace::At({0, 0}, {70, 30}, {380, 380}));
    hud.lookJoystick =
        ui.MakeJoystick(gameplay, Name(SceneNames::LookJoystick), UiPlace::At({1, 0}, {-70, 30}, {380, 380}));
    hud.fireButton =
        ui.MakeButton(gameplay, Name(SceneNames::FireButton), UiPlace::At({1, 0}, {-150, 520}, {220, 220}), "FIRE");
}

// Heights from the bottom edge, all in the right-hand column: fire button 520 to 740, reload bar
// 762 to 782, magazine 790 to 854, reload button 870 to 1040, grenade 1060 to 1230. The stack has
// little slack, so a change in one size or position means moving those above it.
void HudBuilder::BuildGunControls(UiFactory& ui, Transform* gameplay, Hud& hud) {
    // The magazine and its reload just above the fire button, clear of the advertisement
    // banner along the bottom edge that would hide them.
    const UiPlace magazine = UiPlace::At({1, 0}, {-150, 790}, {220, 64});
    hud.ammoText = ui.Label(gameplay, Name(SceneNames::AmmoText), magazine, "30/30", 48);
    hud.reloadSlider = ui.MakeSlider(gameplay, "ReloadSlider", UiPlace::At({1, 0}, {-150, 762}, {220, 20}), kGold);
    // This label shares the exact place of the ammo count, so the two should not show at once. It
    // starts hidden, as does the spinning icon below, which gets the same result from the last
    // argument of MakeImage.
    hud.reloadingUI = ui.Label(gameplay, "ReloadingText", magazine, "RELOADING", 36, kGold)->gameObject();
    hud.reloadingUI->SetActive(false);
    hud.reloadingUI2 = ui.MakeImage(gameplay, "ReloadingIcon", UiPlace::At({1, 0}, {-220, 860}, {80, 80}), "reload_spin",
                                    Color::white(), false)->gameObject();
    // Reload and grenade stand in the right-hand column over the magazine, at the screen's
    // edge: in the middle they would hide the zombies closing in on the player.
    hud.reloadButton =
        ui.MakeButton(gameplay, Name(SceneNames::ReloadButton), UiPlace::At({1, 0}, {-170, 870}, {170, 170}), "R");
    // Being under nightControls, the button vanishes by day. The count below is a child of the
    // button and so goes with it.
    hud.grenadeButton = ui.MakeButton(hud.nightControls->transform(), Name(SceneNames::GrenadeButton),
                                      UiPlace::At({1, 0}, {-170, 1060}, {170, 170}), "G");
    hud.grenadeCountText = ui.Label(hud.grenadeButton->transform(), Name(SceneNames::GrenadeCountText),
                                    UiPlace::At({1, 1}, {0, 0}, {70, 70}), "0", 36, kGold);
}

void HudBuilder::BuildEffectIcons(UiFactory& ui, Transform* gameplay, Hud& hud) {
    // One helper for the whole row: the icons share the height and size and differ in x, sprite
    // and starting state. Steps of 100 leave 10 units between icons 90 wide.
    auto icon = [&](const char* name, float x, const char* sprite, bool active) {
        return ui.MakeImage(gameplay, name, UiPlace::At({0, 1}, {x, -230}, {90, 90}), sprite, Color::white(), active)
            ->gameObject();
    };
    hud.speedIcon = icon("SpeedIcon", 40, "icon_speed", false);
    hud.olumsuzlukIcon = icon("OlumsuzlukIcon", 140, "icon_shield", false);
    // The two ammunition icons share x 240 and stand for each other, so one must be hidden
    // whenever the other is shown. The ordinary one starts active.
    hud.infiniteAmmoIcon = icon("InfiniteAmmoIcon", 240, "icon_infinite_ammo", false);
    hud.ammoIcon = icon("AmmoIcon", 240, "icon_ammo", true);
}

// Two levels of hiding are at work. dayControls holds everything that belongs to the day, and
// mainPanel inside it holds only what must give way while placing. The placement panels are
// therefore children of dayControls: under mainPanel they would disappear with it at the moment
// they are needed.
void HudBuilder::BuildDayControls(UiFactory& ui, Transform* canvas, Hud& hud) {
    hud.dayControls = ui.Group(canvas, "DayControls", UiPlace::Fill());
    Transform* root = hud.dayControls->transform();
    hud.mainPanel = ui.Group(root, Name(SceneNames::MainDayPanel), UiPlace::Fill());
    Transform* m = hud.mainPanel->transform();
    // The order matters beyond the looks: the code below takes index 0 for the armory, 1 for the
    // supplies and 2, 3 and 4 for barricades, turrets and mines. Names, captions and those indices
    // must change together.
    const std::string_view names[5] = {SceneNames::ArmoryButton, SceneNames::SuppliesButton, SceneNames::BarricadesButton,
                                       SceneNames::TurretsButton, SceneNames::MinesButton};
    const char* captions[5] = {"ARMORY", "SUPPLIES", "BARRICADES", "TURRETS", "MINES"};
    Button* buttons[5];
    for (int i = 0; i < 5; ++i) {
        // A column short enough to stay clear of the movement stick in a landscape window too.
        buttons[i] = ui.MakeButton(m, Name(names[i]), UiPlace::At({0, 0.5f}, {30, 370 - 140.0f * i}, {300, 120}), captions[i]);
        // Kept in the same order as the names, as game objects and not as buttons. With a pitch of
        // 140 and a height of 120, the five stand at 370, 230, 90, -50 and -190 from the middle,
        // 20 units apart.
        hud.dayButtons[static_cast<size_t>(i)] = buttons[i]->gameObject();
    }
    hud.armoryButton = buttons[0];
    hud.suppliesButton = buttons[1];
    // A child of dayControls and not of mainPanel, so hiding mainPanel alone does not hide this
    // button.
    hud.nextNightButton = ui.MakeButton(root, Name(SceneNames::NextNightButton),
                                        UiPlace::At({0.5f, 1}, {0, -330}, {520, 150}), "NEXT NIGHT",
                                        Color(0.55f, 0.1f, 0.1f, 0.95f))->gameObject();
    // The night's banner shows as the night begins, so it is not a day control; it stands high,
    // under the readouts, clear of the field round the player.
    hud.nightBanner = ui.Panel(canvas, Name(SceneNames::NightBanner), UiPlace::At({0.5f, 0.5f}, {0, 470}, {900, 200}),
                               Color(0, 0, 0, 0.6f), false);
    ui.Label(hud.nightBanner->transform(), "NightBilgiText", UiPlace::Fill(), "THE NIGHT FALLS", 84, kRed);
    // On the canvas itself, so it is not hidden with the day controls or with gameplay.
    hud.settingsButton = ui.MakeButton(canvas, "SettingsButton", UiPlace::At({1, 1}, {-40, -220}, {120, 120}), "SET");

    // The forecast goes with the other day controls, on the free right side.
    hud.forecastButton = ui.MakeButton(m, Name(SceneNames::ForecastButton), UiPlace::At({1, 0.5f}, {-30, 392}, {300, 140}),
                                       "FORECAST");
    hud.forecastText = ui.Label(m, Name(SceneNames::ForecastText), UiPlace::At({1, 0.5f}, {-30, 232}, {800, 150}), "", 28);
    // The box is 800 wide but the button above it only 300. Aligning to the upper right keeps the
    // text right under the button, and longer lines grow to the left.
    hud.forecastText->alignment = TextAnchor::UpperRight;
    NightForecastPanel* forecast = hud.mainPanel->AddComponent<NightForecastPanel>();
    forecast->forecastButton = hud.forecastButton;
    forecast->resultText = hud.forecastText;

    hud.barricades = BuildPlacement(ui, root, SceneNames::BarricadeKind, buttons[2], true);
    hud.turrets = BuildPlacement(ui, root, SceneNames::TurretKind, buttons[3], true);
    hud.mines = BuildPlacement(ui, root, SceneNames::MineKind, buttons[4], false);
}

// Makes the badge on the day button and the panel for one kind. With typed false, as for mines,
// typeText, typeImage, rotateButton and nextTypeButton stay null, so code that uses a PlacementHud
// must allow for that. The kind goes into the object names, which keeps the three panels' objects
// apart.
PlacementHud HudBuilder::BuildPlacement(UiFactory& ui, Transform* root, std::string_view kind, Button* openButton,
                                        bool typed) {
    const std::string k(kind);
    PlacementHud p;
    p.openButton = openButton;
    // Beside the button, not over its caption.
    p.openButtonBadge = ui.Panel(openButton->transform(), k + "CountBadge", UiPlace::At({1, 0.5f}, {0, 0}, {80, 80}), kRed);
    // Moving the pivot to the badge's left edge, with the anchor on the button's right edge, makes
    // the 14 below a plain gap between the two. The position is set after the pivot because it is
    // measured to the pivot.
    p.openButtonBadge->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    p.openButtonBadge->GetComponent<RectTransform>()->SetAnchoredPosition({14, 0});
    p.totalText = ui.Label(p.openButtonBadge->transform(), k + "CountTotal", UiPlace::Fill(), "0", 36);
    // Greyed while nothing of the kind is in stock; a tap then says where to get some.
    DisabledTapHint* hint = openButton->gameObject()->AddComponent<DisabledTapHint>();
    hint->button = openButton;
    // By now the badge's total is also a Text under this button. The search relies on the button's
    // own caption, which was made first, being met first; the hint would otherwise get the number.
    hint->caption = openButton->GetComponentInChildren<Text>(true);
    // At the bottom right, clear of the movement stick at the bottom left: a touch player walks
    // the ghost to its spot with the stick while the panel is open. Above the tutorial's hint
    // and the advertisement banner along the bottom edge.
    p.panel = ui.Panel(root, SceneNames::PlacementPanel(kind), UiPlace::At({1, 0}, {-20, 290}, {560, 470}), kPanelColor,
                       false);
    Transform* t = p.panel->transform();
    // The strip along the top names the active type and its stock; it goes with the panel.
    p.companion = ui.Group(t, k + "TypeStrip", UiPlace::At({0.5f, 1}, {0, 0}, {560, 150}));
    Transform* strip = p.companion->transform();
    if (typed) {
        p.typeText = ui.Label(strip, k + "TypeText", UiPlace::At({0.5f, 1}, {0, -30}, {280, 70}), "", 44);
        p.typeImage = ui.MakeImage(strip, k + "TypeImage", UiPlace::At({0, 1}, {20, -20}, {110, 110}), "");
    } else {
        // Mines have a single type, so the name is fixed and no pointer to it is kept.
        ui.Label(strip, k + "TypeText", UiPlace::At({0.5f, 1}, {0, -30}, {280, 70}), "MINE", 44);
    }
    p.activeText = ui.Label(strip, SceneNames::PlacementControl(kind, "CountActive"),
                            UiPlace::At({1, 1}, {-20, -30}, {120, 70}), "0", 44, kGold);
    // Two rows of two: place and rotate over next type and done.
    auto control = [&](const char* name, Vector2 anchor, float x, float y, const char* caption) {
        // The panel is 560 by 470. Two buttons 250 wide with margins of 20 fill x 20 to 270 and
        // 290 to 540; the rows fill y 20 to 150 and 170 to 300, which leaves 20 units below the
        // 150-high strip. The x and y offsets count inwards from the given corner, so right-hand
        // buttons take a negative x.
        return ui.MakeButton(t, SceneNames::PlacementControl(kind, name), UiPlace::At(anchor, {x, y}, {250, 130}),
                             caption);
    };
    p.placeButton = control("PlaceButton", {0, 0}, 20, 170, "PLACE");
    if (typed) {
        p.rotateButton = control("RotateButton", {1, 0}, -20, 170, "ROTATE");
        p.nextTypeButton = control("NextButton", {0, 0}, 20, 20, "NEXT");
    }
    p.closeButton = control("CloseButton", {1, 0}, -20, 20, "DONE");
    return p;
}

// Needs hud.marketPanel, so BuildPanels calls it only after making that panel. It fills
// hud.supplies.rows by index, one row per item.
void HudBuilder::BuildSupplies(UiFactory& ui, Hud& hud) {
    struct Offer {
        const char* caption;
        const char* icon;
        const char* what;  // one line under the name
    };
    // Entry i describes SceneNames::SupplyItems[i]; nothing checks the match, so both lists must
    // be reordered or extended together. The figures in the texts are plain words, not read from
    // the game's values, and need changing by hand when those change.
    static constexpr Offer kOffers[12] = {
        {"Wooden barricade", "icon_barricade_wooden", "Blocks the way: 50 health"},
        {"Armored barricade", "icon_barricade_armored", "A sturdier wall: 150 health"},
        {"Bombed barricade", "icon_barricade_bombed", "Blows up round it when broken: 100 health"},
        {"Electric barricade", "icon_barricade_electric", "Shocks every zombie within 4 m: 200 health"},
        {"Grenade", "icon_grenade", "Thrown by hand; hurts all within 5 m"},
        {"Mine", "icon_mine", "Lies in wait; blows up under a zombie"},
        {"Pistol turret", "icon_turret_pistol", "Aims and shoots by itself, 14 m reach"},
        {"SMG turret", "icon_turret_smg", "Quick fire, 15 m reach"},
        {"Shotgun turret", "icon_turret_shotgun", "Heavy blasts, 15 m reach"},
        {"Rifle turret", "icon_turret_rifle", "Strong shots, 18 m reach"},
        {"LMG turret", "icon_turret_lmg", "A hail of bullets, 20 m reach"},
        {"Sniper turret", "icon_turret_sniper", "Huge hits from 28 m away"}};
    Transform* panel = hud.marketPanel->transform();
    // The turret rows get a full-size group of their own, so they can be shown or hidden as one.
    // As the group fills the panel, a row's position means the same under either parent.
    Transform* turrets = ui.Group(panel, std::string(SceneNames::TurretOffers), UiPlace::Fill())->transform();
    constexpr float kTop = -160;      // below the title
    constexpr float kRowPitch = 98;   // clear of the feedback line along the bottom
    constexpr size_t kFirstTurret = 6;
    for (size_t i = 0; i < hud.supplies.rows.size(); ++i) {
        const std::string item(SceneNames::SupplyItems[i]);
        const Offer& offer = kOffers[i];
        // Row 0 starts at -160 and row 11 at -160 - 98 * 11 = -1238. With a height of 92 it ends
        // at -1330, while the feedback line's top is at -1380 in the 1500-high panel. A thirteenth
        // row would end at -1428 and run into that line.
        const float y = kTop - kRowPitch * static_cast<float>(i);
        // Rows 0 to 5 hang on the panel itself and rows 6 to 11 in the turret group. The stripes
        // alternate, with even rows slightly brighter.
        GameObject* row = ui.Panel(i < kFirstTurret ? panel : turrets, "SupplyRow_" + item, UiPlace::At({0.5f, 1}, {0, y}, {940, 92}),
                                   Color(1, 1, 1, i % 2 ? 0.04f : 0.08f));
        Transform* r = row->transform();
        ui.MakeImage(r, "SupplyIcon_" + item, UiPlace::At({0, 0.5f}, {10, 0}, {80, 80}), offer.icon)->raycastTarget = false;
        Text* name = ui.Label(r, "SupplyName_" + item, UiPlace::At({0, 1}, {100, -2}, {340, 48}), offer.caption, 32);
        name->alignment = TextAnchor::MiddleLeft;
        Text* what = ui.Label(r, "SupplyText_" + item, UiPlace::At({0, 0}, {100, 4}, {660, 38}), offer.what, 24,
                              Color(1, 1, 1, 0.7f));
        what->alignment = TextAnchor::MiddleLeft;
        SuppliesHud::Row& out = hud.supplies.rows[i];
        // Price and stock are left blank here and are filled in through these pointers. Across the
        // 940-wide row, the name ends at 440, the price covers 450 to 600, the stock 610 to 760
        // and the button 780 to 930.
        out.price = ui.Label(r, "SupplyPrice_" + item, UiPlace::At({0, 1}, {450, -2}, {150, 48}), "", 36, kGold);
        out.owned = ui.Label(r, "SupplyOwned_" + item, UiPlace::At({0, 1}, {610, -2}, {150, 48}), "", 28);
        out.buy = ui.MakeButton(r, SceneNames::BuyButton(item), UiPlace::At({1, 0.5f}, {-10, 0}, {150, 80}), "BUY",
                                Color(0.1f, 0.45f, 0.2f, 0.95f));
    }
    hud.supplies.feedback = ui.Label(panel, std::string(SceneNames::SuppliesFeedback),
                                     UiPlace::At({0.5f, 0}, {0, 40}, {900, 80}), "", 44, kGold);
}

// The three panels have the same place and size and start hidden, so one left open would lie over
// or under the next. The armory and skill panels get little more than a title here.
void HudBuilder::BuildPanels(UiFactory& ui, Transform* root, Hud& hud) {
    const UiPlace big = UiPlace::At({0.5f, 0.5f}, {0, 0}, {1000, 1500});
    hud.weaponPanel = ui.Panel(root, Name(SceneNames::WeaponPanel), big, kPanelColor, false);
    ui.Label(hud.weaponPanel->transform(), "WeaponPanelTitle", UiPlace::At({0.5f, 1}, {0, -30}, {800, 100}), "ARMORY", 64);
    hud.weaponPanelClose = ui.MakeButton(hud.weaponPanel->transform(), Name(SceneNames::WeaponPanelClose),
                                         UiPlace::At({1, 1}, {-20, -20}, {120, 120}), "X");
    hud.marketPanel = ui.Panel(root, Name(SceneNames::SuppliesPanel), big, kPanelColor, false);
    ui.Label(hud.marketPanel->transform(), "MarketPanelTitle", UiPlace::At({0.5f, 1}, {0, -30}, {800, 100}), "SUPPLIES", 64);
    hud.marketPanelClose =
        ui.MakeButton(hud.marketPanel->transform(), Name(SceneNames::SuppliesClose),
                      UiPlace::At({1, 1}, {-20, -20}, {120, 120}), "X");
    BuildSupplies(ui, hud);
    hud.skillPanel = ui.Panel(root, Name(SceneNames::SkillPanel), big, kPanelColor, false);
    ui.Label(hud.skillPanel->transform(), "SkillPanelTitle", UiPlace::At({0.5f, 1}, {0, -30}, {800, 100}), "SKILLS", 64);
}

void HudBuilder::BuildSettings(UiFactory& ui, Transform* root, Hud& hud) {
    // The one settings screen, from the SET button and from the pause panel alike: sound and
    // automatic fire, the window's full screen and vertical sync, and the controls as bound.
    hud.settingsPanel = ui.Panel(root, Name(SceneNames::SettingsPanel), UiPlace::At({0.5f, 0.5f}, {0, 0}, {920, 1500}),
                                 kPanelColor, false);
    Transform* s = hud.settingsPanel->transform();
    ui.Label(s, "SettingsTitle", UiPlace::At({0.5f, 1}, {0, -30}, {600, 90}), "SETTINGS", 60);
    hud.volumeButton = ui.MakeButton(s, "VolumeToggle", UiPlace::At({0.5f, 1}, {-215, -140}, {180, 180}), "");
    // The settings sit in two columns centred on -215 and 215. At a width of 400 they cover -415
    // to -15 and 15 to 415, and the 830-wide palette button further down spans both exactly.
    hud.autoShootButton = ui.MakeButton(s, "AutoShootToggle", UiPlace::At({0.5f, 1}, {215, -140}, {180, 180}), "");
    const Color caption(1, 1, 1, 0.8f);
    ui.Label(s, "VolumeCaption", UiPlace::At({0.5f, 1}, {-215, -330}, {400, 50}), "SOUND", 32, caption);
    ui.Label(s, "AutoShootCaption", UiPlace::At({0.5f, 1}, {215, -330}, {400, 50}), "AUTOMATIC FIRE", 32, caption);
    const UiPlace iconPlace = UiPlace::At({0.5f, 0.5f}, {0, 0}, {140, 140});
    // Each toggle's on and off images lie on the same spot, so only one of a pair should be
    // visible at a time. That choice is not made here.
    hud.volumeOnImage = ui.MakeImage(hud.volumeButton->transform(), "VolumeOn", iconPlace, "icon_sound_on");
    hud.volumeOffImage = ui.MakeImage(hud.volumeButton->transform(), "VolumeOff", iconPlace, "icon_sound_off");
    hud.autoShootOnImage = ui.MakeImage(hud.autoShootButton->transform(), "AutoShootOn", iconPlace, "icon_autoshoot_on");
    hud.autoShootOffImage = ui.MakeImage(hud.autoShootButton->transform(), "AutoShootOff", iconPlace, "icon_autoshoot_off");
    hud.fullScreenButton = ui.MakeButton(s, "FullScreenToggle", UiPlace::At({0.5f, 1}, {-215, -410}, {400, 100}), "");
    hud.vsyncButton = ui.MakeButton(s, "VsyncToggle", UiPlace::At({0.5f, 1}, {215, -410}, {400, 100}), "");
    DisplaySettings* display = hud.settingsPanel->AddComponent<DisplaySettings>();
    // The caption is a label of its own, handed to DisplaySettings so that it can write the
    // present state on the button. The vertical sync and palette buttons work the same way.
    display->fullScreenCaption = ui.Label(hud.fullScreenButton->transform(), "FullScreenToggleText", UiPlace::Fill(), "", 34);
    display->vsyncCaption = ui.Label(hud.vsyncButton->transform(), "VsyncToggleText", UiPlace::Fill(), "", 34);
    hud.fullScreenButton->onClick.AddListener(display, &DisplaySettings::ToggleFullScreen);
    hud.vsyncButton->onClick.AddListener(display, &DisplaySettings::ToggleVsync);
    hud.paletteButton = ui.MakeButton(s, "PaletteToggle", UiPlace::At({0.5f, 1}, {0, -520}, {830, 90}), "");
    display->paletteCaption = ui.Label(hud.paletteButton->transform(), "PaletteToggleText", UiPlace::Fill(), "", 34);
    hud.paletteButton->onClick.AddListener(display, &DisplaySettings::TogglePalette);
    ui.Label(s, "ControlsTitle", UiPlace::At({0.5f, 1}, {0, -630}, {600, 60}), "CONTROLS", 36, kGold);
    // The window fills this with the keys and gamepad buttons as they are bound now.
    ui.Group(s, Name(SceneNames::BindingsTable), UiPlace::At({0.5f, 1}, {0, -700}, {860, 630}));
    // The table above ends 1330 below the top of the 1500-high panel and this button's upper edge
    // is at 1360, so the table can grow by less than 30 before they touch.
    hud.settingsClose = ui.MakeButton(s, "SettingsClose", UiPlace::At({0.5f, 0}, {0, 30}, {300, 110}), "CLOSE");
}

// Both screens fill the canvas and start hidden. The game-over panel is made second, so it covers
// the revive offer if both are active.
void HudBuilder::BuildDeathScreens(UiFactory& ui, Transform* root, Hud& hud) {
    hud.deadRevivePanel = ui.Panel(root, Name(SceneNames::DeadRevivePanel), UiPlace::Fill(), kCoverColor, false);
    Transform* r = hud.deadRevivePanel->transform();
    ui.Label(r, "ReviveTitle", UiPlace::At({0.5f, 0.5f}, {0, 420}, {900, 140}), "YOU DIED", 96, kRed);
    ui.Label(r, "ReviveOffer", UiPlace::At({0.5f, 0.5f}, {0, 240}, {900, 100}), "Watch an ad to keep going?", 48);
    hud.reviveButton = ui.MakeButton(r, Name(SceneNames::ReviveButton), UiPlace::At({0.5f, 0.5f}, {0, 0}, {600, 170}),
                                     "REVIVE", Color(0.1f, 0.5f, 0.2f, 0.95f));
    hud.noThanksButton =
        ui.MakeButton(r, Name(SceneNames::NoThanksButton), UiPlace::At({0.5f, 0.5f}, {0, -220}, {500, 130}), "NO THANKS");

    hud.deadPanel = ui.Panel(root, Name(SceneNames::DeadPanel), UiPlace::Fill(), kCoverColor, false);
    Transform* d = hud.deadPanel->transform();
    ui.Label(d, "GameOverTitle", UiPlace::At({0.5f, 0.5f}, {0, 560}, {900, 140}), "GAME OVER", 96, kRed);
    // The figures differ only in name and height, and start blank until the run's results are
    // written. They stand 100 apart, from 380 down to -20, which leaves room for the restart
    // button at -260.
    auto stat = [&](const char* name, float y) {
        return ui.Label(d, name, UiPlace::At({0.5f, 0.5f}, {0, y}, {900, 80}), "", 48);
    };
    hud.deathScoreText = stat("DeathScoreText", 380);
    hud.highScoreText = stat("HighScoreText", 280);
    hud.survivedDaysText = stat("SurvivedDaysText", 180);
    hud.zombiesKilledText = stat("ZombiesKilledText", 80);
    hud.coinSpentText = stat("CoinSpentText", -20);
    hud.restartButton = ui.MakeButton(d, Name(SceneNames::RestartButton), UiPlace::At({0.5f, 0.5f}, {0, -260}, {560, 160}),
                                      "PLAY AGAIN", Color(0.1f, 0.5f, 0.2f, 0.95f));
    // The box is 380 high and centred on -560, so it reaches up to -370, just below the restart
    // button's lower edge at -340.
    hud.runStoryText = ui.Label(d, "RunStoryText", UiPlace::At({0.5f, 0.5f}, {0, -560}, {1040, 380}), "", 36);
}

void HudBuilder::BuildLoading(UiFactory& ui, Transform* root, Hud& hud) {
    // Fully opaque, unlike the death screens, so nothing of the scene shows behind the loading
    // text.
    hud.loadingPanel = ui.Panel(root, Name(SceneNames::LoadingPanel), UiPlace::Fill(), Color(0, 0, 0, 1), false);
    hud.loadingText =
        ui.Label(hud.loadingPanel->transform(), "LoadingText", UiPlace::At({0.5f, 0.5f}, {0, 0}, {800, 120}), "", 64, kGreen);
}
