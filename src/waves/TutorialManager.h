#pragma once
// The first-run tutorial. Pointing hands, one at a time, walk a new player through the first
// night, the first skill, the armory, the supplies and the first barricade. Until the tutorial
// has been finished once, every load of the game scene starts from a clean slate: the zombie
// game's keys are erased from the preference store and the save file of placed defences is
// deleted (the car garage's keys stay). A store that already reached night 5 never sees it.
//
// The decision runs in Awake; the scene creates this component before every other one, so the
// erase is in force before any of them reads a value. The steps advance through the public
// operations the scene binds to its controls; each does nothing outside its own step.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/sched/Routine.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class Button;
class GameObject;
class MoneyManager;

class TutorialManager : public Behaviour {
public:
    static constexpr std::string_view TUTORIAL_END_KEY = "TutorialEnd";  // plain integer, 1 once finished
    static constexpr std::string_view FIRST_JOIN_KEY = "FirstJoin";      // plain integer, 1 once finished
    static constexpr int32_t kFinished = 9999;      // whichTutorial once finished or skipped
    static constexpr int32_t kSkipFromNight = 5;    // a store at this night or later skips the tutorial
    static constexpr int32_t kPocketMoney = 35;     // the balance the armory step starts from
    static constexpr float kFirstHandDelay = 0.15f; // seconds from the load to the first hand

    int32_t whichTutorial = 0;                     // the step, 0..11 while running, kFinished after
    Ref<GameObject> tutorialPanel;                 // the overlay that holds the hands
    std::vector<Ref<GameObject>> objectsToDisableAtStart;  // hidden during step 0, shown from step 1
    std::array<Ref<GameObject>, 12> hands;         // handImg .. handImg12: the hand of each step
    Ref<GameObject> armory;                        // the armory entry, hidden at the start
    Ref<GameObject> supplies;                      // the supplies entry, hidden at the start
    Ref<GameObject> nextDayButton;                 // the next-night button
    Ref<GameObject> armoryCloseButton;             // the armory's close control
    Ref<GameObject> suppliesCloseButton;           // the supplies' close control
    // Closing these would leave the step's hand on a hidden screen, so they wait for the step
    // that needs them: the skill panel's until the first skill is taken, the barricade
    // panel's while the first barricade waits to be placed. Either may be absent.
    Ref<GameObject> skillPanelCloseButton;
    Ref<GameObject> placementCloseButton;
    Ref<MoneyManager> moneyManager;                // gives the pocket money
    std::vector<Ref<Button>> buttonsToDisable;     // locked from step 1 to step 9
    Ref<GameObject> mine;                          // the mine offer, hidden from step 2 to step 9
    Ref<GameObject> turret;                        // the turret offers, hidden from step 2 to step 9
    // Controls the hands never point at (the night's forecast): hidden from the start to the
    // end, so each step offers only what it teaches.
    std::vector<Ref<GameObject>> hiddenUntilTheEnd;

    void Awake() override;

    void CompleteTutorial1();  // 0 -> 1 (only while this object is active), 11 -> finished
    void CheckTutorial();      // shows the hand of step 1 or 2; called at each day start and after the first skill
    void ArmoryTutorial();     // 2 -> 3
    void ArmoryCompleted();    // 3 -> 4
    void ArmoryClose();        // 4 -> 5
    void SuppliesTutorial();   // 5 -> 6
    void SuppliesCompleted();  // 6 -> 7
    void SuppliesClose();      // 7 -> 8
    void BarikatsOn();         // 8 -> 9
    void BarikatsOKEY();       // 9 -> 10
    void BarikatsOKEY2();      // 10 -> 11

    // True for a key the zombie game reads or writes (scrambled or plain): what the fresh start erases.
    static bool IsZombieGameKey(std::string_view key);

private:
    void SkipForVeterans();
    void EraseProgress();
    void BeginTutorial();
    void EndTutorial();
    // Hides the hand of step `from` and shows the hand of step `to` (1-based hands).
    void MoveHand(int from, int to);
    void Show(const Ref<GameObject>& object, bool shown);
    void SetLocked(bool locked);
    Routine Tutorial1Gecikme();
};
