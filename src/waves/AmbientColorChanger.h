#pragma once
// The day and night loop of the game scene. By day the day buttons are shown and the ambient
// light is the day colour; the next-night button asks for a night (on nights 3, 6, 9 ... an
// interstitial comes first when one is ready), the night-start sequence hides the day UI,
// tops up the player's magazine, switches the player to night aiming, removes the pickups
// lying about, fades to the night colour and 7.3 s later tells the spawner to release the
// wave. When the wave is over the spawner calls GeceBitti: the level rises, the player goes
// back to day aiming and stops firing, the pickups left fly to the player, the light fades
// back and the next-night button returns 2 s later. It also shows the level and reloads the
// scene with a progress text.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/sched/Routine.h"
#include "platform/util/Color.h"

#include <array>

class GameObject;
class Text;
class ThirdPersonCharacterController;
class TutorialManager;
class ZombieSpawner;

class AmbientColorChanger : public Behaviour {
public:
    // Night-start timeline, seconds from the start of the sequence.
    static constexpr float kBannerDelay = 2.0f;      // until the night banner shows
    static constexpr float kBannerTime = 4.3f;       // how long it stays
    static constexpr float kSpawnAfterBanner = 1.0f; // from hiding it to the wave's release
    static constexpr float kNextNightButtonDelay = 2.0f;  // from the day's start to the button
    static constexpr int kInterstitialEvery = 3;     // nights 3, 6, 9 ... may open with an advert

    float transitionDuration = 1.5f;      // seconds of each ambient fade; default 1.5, >= 0
    Ref<GameObject> NightBilgi;           // night banner shown during the night-start sequence
    Ref<ZombieSpawner> SpawnScript;       // the wave spawner
    Ref<GameObject> NextNightButton;      // shown again after a night
    Ref<Text> nightText;                  // "DAY " and the level
    Ref<ThirdPersonCharacterController> player;  // the player: reloaded, switched to night aiming and back
    Ref<Text> nightSayiText;              // the bare level number
    Color dayColor{1, 1, 1, 1};           // ambient light by day; default white
    Color nightColor{0, 0, 0, 1};         // ambient light by night; default black
    float environmentIntensity = 1.6f;    // ambient intensity at start and after every fade; default 1.6, >= 0
    Ref<GameObject> canvasButton1;        // the five day buttons, hidden by night
    Ref<GameObject> canvasButton2;
    Ref<GameObject> canvasButton3;
    Ref<GameObject> canvasButton4;
    Ref<GameObject> canvasButton5;
    Ref<GameObject> loadingPanel;         // shown while the scene reloads
    Ref<Text> loadingText;                // reload progress, "Loading 42%"
    Ref<GameObject> weaponPanel;          // weapon shop panel, opened for an instant at start
    Ref<TutorialManager> tutorialManager; // the first-run tutorial; may be absent (then the button always returns)
    bool nightTransitionStarted = false;  // from a night's request until the next day begins

    void Start() override;
    // Bound to the next-night button: asks for a night.
    void ChangeAmbientColor();
    // Called by the spawner once per finished wave: ends the night and raises the level.
    void GeceBitti();
    // Bound to a UI control: reloads the game scene with a progress text.
    void ReloadScene();

private:
    void StartNightFlow();
    void UpdateNightText();
    void SetDayButtonsActive(bool active);
    void PreparePlayerForNight();
    void ReturnPlayerToDay();
    void RemovePickups();
    void CollectPickups();
    std::array<GameObject*, 5> DayButtons() const;
    static int CurrentNight();
    Routine NightBaslat();
    Routine LerpEnvironmentLightingColor(Color targetColor, float duration);
    Routine LerpAmbientColorDefault();
    Routine WeaponAcKapat();
    Routine LoadSceneAsync();
};
