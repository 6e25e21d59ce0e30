#pragma once
// Every screen object of the game scene that a component refers to, as the HUD builder made
// them. Filled once per scene load and read by the builders that wire the components.
#include <array>
#include <vector>

class Animation;
class Button;
class GameObject;
class Image;
class Joystick;
class Slider;
class Text;

// The screen of one placement controller (barricades, turrets or mines).
struct PlacementHud {
    GameObject* panel = nullptr;        // the placement panel (BarikatKismi)
    GameObject* openButtonBadge = nullptr;  // the stock badge on the day button (barikatCountText)
    Button* openButton = nullptr;       // the day button that opens placement (barikatCountButton)
    Text* totalText = nullptr;          // stock of every type (barikatCountTextReal)
    Text* activeText = nullptr;         // stock of the active type (barikatCountTextReal2)
    GameObject* companion = nullptr;    // hidden with the panel (mevcutBarikatUI): the type strip
    Text* typeText = nullptr;           // name of the active type
    Image* typeImage = nullptr;         // icon of the active type
    Button* placeButton = nullptr;
    Button* rotateButton = nullptr;
    Button* nextTypeButton = nullptr;
    Button* closeButton = nullptr;
};

// The supplies screen: one row per item, in SceneNames::SupplyItems order.
struct SuppliesHud {
    struct Row {
        Button* buy = nullptr;
        Text* price = nullptr;  // "1,500"
        Text* owned = nullptr;  // "Owned: 3"
    };
    std::array<Row, 12> rows{};
    Text* feedback = nullptr;  // the line that answers every tap
};

class GameSpeed;

struct Hud {
    GameObject* canvas = nullptr;

    // Always on screen.
    Text* moneyText = nullptr;
    Text* scoreText = nullptr;
    Text* nightText = nullptr;      // "DAY 3"
    Text* nightSayiText = nullptr;  // "3"

    // Play controls and readouts, hidden at death.
    GameObject* gameplay = nullptr;
    GameObject* ghostDragSurface = nullptr;  // in gameplay, under every control: a finger drags the placement ghost here
    GameObject* nightControls = nullptr;  // in gameplay: the gun's controls and readouts, shown by night only
    Text* zombiesLeftText = nullptr;      // in nightControls: "Zombies left: 12"
    Button* fastForwardButton = nullptr;  // in nightControls: the night at 2x
    GameSpeed* gameSpeed = nullptr;       // on fastForwardButton
    Slider* healthSlider = nullptr;
    Text* healthText = nullptr;
    Text* ammoText = nullptr;
    Slider* reloadSlider = nullptr;
    Button* reloadButton = nullptr;
    GameObject* reloadingUI = nullptr;
    GameObject* reloadingUI2 = nullptr;
    Button* grenadeButton = nullptr;
    Text* grenadeCountText = nullptr;
    Joystick* movementJoystick = nullptr;
    Joystick* lookJoystick = nullptr;
    Button* fireButton = nullptr;
    GameObject* speedIcon = nullptr;
    GameObject* infiniteAmmoIcon = nullptr;
    GameObject* ammoIcon = nullptr;  // the ordinary magazine icon, hidden during unlimited ammunition
    GameObject* olumsuzlukIcon = nullptr;
    Animation* damageRed = nullptr;  // the red flash of a hit on the player

    // By day.
    GameObject* dayControls = nullptr;  // holds the day panel and the placement panels, hidden by night
    GameObject* mainPanel = nullptr;  // the day controls, hidden while placing (MainKismi)
    std::array<GameObject*, 5> dayButtons{};
    Button* armoryButton = nullptr;
    Button* suppliesButton = nullptr;
    Button* settingsButton = nullptr;
    GameObject* nextNightButton = nullptr;
    Button* forecastButton = nullptr;  // plays the coming night ahead (NightForecastPanel)
    Text* forecastText = nullptr;
    GameObject* nightBanner = nullptr;  // NightBilgi
    PlacementHud barricades;
    PlacementHud turrets;
    PlacementHud mines;

    // Panels.
    GameObject* weaponPanel = nullptr;
    Button* weaponPanelClose = nullptr;
    GameObject* marketPanel = nullptr;
    Button* marketPanelClose = nullptr;
    SuppliesHud supplies;
    GameObject* skillPanel = nullptr;
    GameObject* settingsPanel = nullptr;
    Button* volumeButton = nullptr;
    Button* autoShootButton = nullptr;
    Button* settingsClose = nullptr;
    Button* fullScreenButton = nullptr;
    Button* vsyncButton = nullptr;
    Button* paletteButton = nullptr;
    Image* volumeOnImage = nullptr;
    Image* volumeOffImage = nullptr;
    Image* autoShootOnImage = nullptr;
    Image* autoShootOffImage = nullptr;

    // Death and reload.
    GameObject* deadRevivePanel = nullptr;
    Button* reviveButton = nullptr;
    Button* noThanksButton = nullptr;
    GameObject* deadPanel = nullptr;
    Button* restartButton = nullptr;
    Text* deathScoreText = nullptr;
    Text* highScoreText = nullptr;
    Text* survivedDaysText = nullptr;
    Text* zombiesKilledText = nullptr;
    Text* coinSpentText = nullptr;
    Text* runStoryText = nullptr;  // the run's story under the game-over figures
    GameObject* loadingPanel = nullptr;
    Text* loadingText = nullptr;
};
