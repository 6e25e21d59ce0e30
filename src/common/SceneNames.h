#pragma once
// Every name the game's code and the scene must agree on: the controls and screens a front end
// or the autopilot looks for (the way a player finds a control by what it is), the tags the
// components search and compare, and the animator parameters they set. One list, so a renamed
// tag or flag cannot silently lose its reader; game code, scene data and the app all take
// their names from here.
//
//   if (other.CompareTag(SceneNames::PlayerTag)) ...
//   animator->SetBool(SceneNames::IsRunning, true);
#include <array>
#include <string>
#include <string_view>

class SceneNames {
public:
    static constexpr std::string_view Scene = "Game";

    // Controls.
    static constexpr std::string_view NextNightButton = "NextNightButton";
    static constexpr std::string_view ForecastButton = "ForecastButton";   // the day's night forecast
    static constexpr std::string_view FastForwardButton = "FastForwardButton";  // the night at 2x
    static constexpr std::string_view ForecastText = "ForecastText";       // what the forecast found
    static constexpr std::string_view MovementJoystick = "MovementJoystick";
    static constexpr std::string_view LookJoystick = "LookJoystick";
    static constexpr std::string_view FireButton = "FireButton";
    static constexpr std::string_view ReloadButton = "ReloadButton";
    static constexpr std::string_view GrenadeButton = "GrenadeButton";
    static constexpr std::string_view ReviveButton = "ReviveButton";
    static constexpr std::string_view NoThanksButton = "NoThanksButton";
    static constexpr std::string_view RestartButton = "RestartButton";

    // The day: the supplies screen and the three placement panels. Each placement panel is
    // named by its kind ("Barikat", "Turret", "Mine"): "BarikatKismi" holds "BarikatPlaceButton",
    // "BarikatRotateButton", "BarikatNextButton" and "BarikatCloseButton" (the mine panel has
    // only place and close), and "BarikatCountActive" shows the active type's stock.
    static constexpr std::string_view MainDayPanel = "MainKismi";
    static constexpr std::string_view SuppliesButton = "SuppliesButton";
    static constexpr std::string_view SuppliesPanel = "MarketPanel";
    static constexpr std::string_view SuppliesClose = "MarketPanelClose";
    static constexpr std::string_view SuppliesFeedback = "MarketFeedback";
    static constexpr std::string_view BarricadesButton = "BarricadesButton";
    static constexpr std::string_view TurretsButton = "TurretsButton";
    static constexpr std::string_view MinesButton = "MinesButton";
    static constexpr std::string_view BarricadeKind = "Barikat";
    static constexpr std::string_view TurretKind = "Turret";
    static constexpr std::string_view MineKind = "Mine";
    // The settings screen, and the place in it where the window lists the bound keys.
    static constexpr std::string_view SettingsPanel = "SettingsPanel";
    static constexpr std::string_view SettingsButton = "SettingsButton";
    static constexpr std::string_view BindingsTable = "BindingsTable";
    // The armory's answer to a tap it cannot serve ("Not enough money!").
    static constexpr std::string_view WeaponFeedback = "WeaponFeedback";
    // The supplies rows in screen order, by the item each sells.
    static constexpr std::array<std::string_view, 12> SupplyItems = {
        "wooden", "armored", "bombed", "electric", "grenade", "mine",
        "Pistol", "Smg",     "Shotgun", "Rifle",   "LMG",     "Sniper"};
    // The buy button of a supplies row: "BuyButton_wooden", "BuyButton_Smg".
    static std::string BuyButton(std::string_view item) { return "BuyButton_" + std::string(item); }
    // A control of a placement panel: PlacementControl(BarricadeKind, "PlaceButton").
    static std::string PlacementControl(std::string_view kind, std::string_view control) {
        return std::string(kind) + std::string(control);
    }
    static std::string PlacementPanel(std::string_view kind) { return std::string(kind) + "Kismi"; }
    // A placement preview in the field, shown while placing: "Preview_Barikat_wooden",
    // "Preview_Turret_Smg", "Preview_Mine" (the mine has no type).
    static std::string PreviewName(std::string_view kind, std::string_view type) {
        return "Preview_" + std::string(kind) + (type.empty() ? "" : "_" + std::string(type));
    }

    // Screens and readouts.
    static constexpr std::string_view DeadRevivePanel = "DeadRevivePanel";
    static constexpr std::string_view DeadPanel = "DeadPanel";
    static constexpr std::string_view LoadingPanel = "LoadingPanel";
    static constexpr std::string_view NightBanner = "NightBilgi";
    static constexpr std::string_view NightText = "NightText";
    static constexpr std::string_view MoneyText = "MoneyText";
    static constexpr std::string_view ScoreText = "ScoreText";
    static constexpr std::string_view HealthText = "HealthText";
    static constexpr std::string_view AmmoText = "AmmoText";
    static constexpr std::string_view GrenadeCountText = "GrenadeCountText";

    // The armory: the day button, the panel, and per weapon (by its name) a card with the
    // weapon's name, its price and lock (shown until it is owned), its equipped mark and the
    // button that buys or equips it. The cards sit under WeaponCards, cheapest first.
    static constexpr std::string_view ArmoryButton = "ArmoryButton";
    static constexpr std::string_view WeaponPanel = "WeaponPanel";
    static constexpr std::string_view WeaponPanelClose = "WeaponPanelClose";
    static constexpr std::string_view WeaponCards = "WeaponCards";
    static std::string WeaponCard(std::string_view weapon) { return "WeaponCard_" + std::string(weapon); }
    static std::string WeaponButton(std::string_view weapon) { return "WeaponButton_" + std::string(weapon); }
    static std::string WeaponPrice(std::string_view weapon) { return "WeaponPrice_" + std::string(weapon); }
    static std::string WeaponLock(std::string_view weapon) { return "WeaponLock_" + std::string(weapon); }
    static std::string WeaponTick(std::string_view weapon) { return "WeaponTick_" + std::string(weapon); }

    // The skill panel: four rows (0 speed, 1 reload, 2 health, 3 regeneration) of five steps,
    // the unspent points, the cover shown once every step is taken, and a close button.
    static constexpr std::string_view SkillPanel = "SkillPanel";
    static constexpr std::string_view SkillPointsText = "SkillPointsText";
    static constexpr std::string_view SkillBlock = "SkillBlock";
    static constexpr std::string_view SkillPanelClose = "SkillPanelClose";
    static constexpr std::string_view SkillsButton = "SkillsButton";  // the day control that reopens the panel
    static std::string SkillButton(int row, int step) {
        return "SkillButton_" + std::to_string(row) + "_" + std::to_string(step);
    }

    // The first-run tutorial: its overlay, and the hand of each step (1..12), which is a child
    // of the control it points at. The supplies' six turret rows sit in one group it can hide.
    static constexpr std::string_view TutorialPanel = "TutorialPanel";
    static constexpr std::string_view TutorialHandPrefix = "TutorialHand";
    static std::string TutorialHand(int step) { return std::string(TutorialHandPrefix) + std::to_string(step); }
    static constexpr std::string_view TurretOffers = "TurretOffers";

    // Tags the game code relies on.
    static constexpr std::string_view PlayerTag = "Oyuncu";
    static constexpr std::string_view ZombieTag = "Zombie";
    static constexpr std::string_view BarikatTag = "Barikat";
    static constexpr std::string_view TurretTag = "Turret";
    static constexpr std::string_view MineTag = "Mine";
    static constexpr std::string_view ObstacleTag = "Engel";         // level obstacles
    static constexpr std::string_view RemoveTag = "Remove";          // cleared with the battlefield after a night
    static constexpr std::string_view BulletSpawnTag = "BulletSpawn";  // the gun's muzzle points
    static constexpr std::string_view MuzzleFlashTag = "PistolEfekt";
    static constexpr std::string_view GunTag = "Pistol";             // the gun model, carrying its shot sound
    static constexpr std::string_view LeftGripTag = "GripLeft";      // the left hand's grip on the gun
    static constexpr std::string_view TickTag = "Tick";              // every armory item's equipped mark
    static constexpr std::string_view MoneyManagerTag = "MoneyManager";
    static constexpr std::string_view CameraTag = "MainCamera";
    // The pickup sound objects, one per pickup kind.
    static constexpr std::string_view DropMoneyTag = "dropMoney";
    static constexpr std::string_view DropSpeedTag = "dropSpeed";
    static constexpr std::string_view DropGrenadeTag = "dropGranade";
    static constexpr std::string_view DropHealthTag = "dropHealth";
    static constexpr std::string_view DropMineTag = "dropMine";
    static constexpr std::string_view DropInvincibleTag = "dropInvincible";

    // Animator parameters (bools) of the player and the zombies.
    static constexpr std::string_view IsRunning = "IsRunning";
    static constexpr std::string_view IsRunningBack = "IsRunningBack";    // player only
    static constexpr std::string_view IsRunningLeft = "IsRunningLeft";    // player only
    static constexpr std::string_view IsRunningRight = "IsRunningRight";  // player only
    static constexpr std::string_view IsIdle = "IsIdle";
    static constexpr std::string_view IsGrenade = "IsGrenade";            // player only
    static constexpr std::string_view IsAttacking = "IsAttacking";        // zombies only
    static constexpr std::string_view IsDeath = "IsDeath";                // zombies only
};
