#pragma once
// Names of the game scene's objects that a front end or the autopilot looks for, the way a
// player finds a control by what it is: the buttons and sticks of the screen and the panels
// that cover it. One list, so a renamed control cannot silently lose its player.
#include <string_view>

class SceneNames {
public:
    static constexpr std::string_view Scene = "Game";

    // Controls.
    static constexpr std::string_view NextNightButton = "NextNightButton";
    static constexpr std::string_view MovementJoystick = "MovementJoystick";
    static constexpr std::string_view LookJoystick = "LookJoystick";
    static constexpr std::string_view FireButton = "FireButton";
    static constexpr std::string_view ReloadButton = "ReloadButton";
    static constexpr std::string_view GrenadeButton = "GrenadeButton";
    static constexpr std::string_view ReviveButton = "ReviveButton";
    static constexpr std::string_view NoThanksButton = "NoThanksButton";
    static constexpr std::string_view RestartButton = "RestartButton";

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

    // Tags the game code relies on.
    static constexpr std::string_view PlayerTag = "Oyuncu";
    static constexpr std::string_view ZombieTag = "Zombie";
    static constexpr std::string_view ObstacleTag = "Engel";
    static constexpr std::string_view CameraTag = "MainCamera";

};
