#include "waves/TutorialManager.h"

#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "economy/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"

#include <filesystem>
#include <system_error>

void TutorialManager::Awake() {
    SkipForVeterans();
    if (PlayerPrefs::GetInt(TUTORIAL_END_KEY, 0) == 0) {
        // A store lost at this start reads as a tutorial never finished; the erase is for a
        // folder that never finished it, and would take the placed defences with it.
        const PreferenceStore* store = PlayerPrefs::GetStore();
        if (auto unread = store ? store->UnreadAtOpen() : std::nullopt) {
            Debug::LogWarning("The saved progress could not be read at this start (" + *unread +
                              "); the tutorial erases nothing, and save.json is kept.");
        } else {
            EraseProgress();
        }
    }
    if (PlayerPrefs::GetInt(TUTORIAL_END_KEY, 0) == 1) {
        whichTutorial = kFinished;
        Show(tutorialPanel, false);
        return;
    }
    BeginTutorial();
}

// A player who has already reached night 5 (a store from before the tutorial existed) has
// nothing to learn from it.
void TutorialManager::SkipForVeterans() {
    const int32_t night = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 0);
    if (night < kSkipFromNight || PlayerPrefs::GetInt(FIRST_JOIN_KEY, 0) != 0) return;
    PlayerPrefs::SetInt(TUTORIAL_END_KEY, 1);
    PlayerPrefs::SetInt(FIRST_JOIN_KEY, 1);
    PlayerPrefs::Save();
}

// Keys that KindOf doesn't recognise survive the erase, so a new zombie key must be known there to
// be wiped.
bool TutorialManager::IsZombieGameKey(std::string_view key) {
    return EncryptedPlayerPrefs::KindOf(key) != EncryptedPlayerPrefs::KeyKind::Unknown;
}

// Every start before the tutorial's end is a first start. The store shares its file with the
// car garage, so only the zombie game's own keys go; they go in one commit, so a crash leaves
// either the old store or the erased one.
void TutorialManager::EraseProgress() {
    if (PreferenceStore* store = PlayerPrefs::GetStore()) {
        for (const PrefEntry& entry : store->Entries())
            if (IsZombieGameKey(entry.key)) store->DeleteKey(entry.key);
        PlayerPrefs::Save();
    }
    const std::filesystem::path save = SaveManager::SaveFilePath();
    // With an error code these calls report failure instead of throwing; a file that can't be
    // removed logs a warning and the start goes on.
    std::error_code error;
    if (!save.empty() && std::filesystem::exists(save, error)) {
        std::filesystem::remove(save, error);
        if (error) Debug::LogWarning("Could not delete " + save.string() + ": " + error.message());
    }
    // Deleting the file doesn't touch data already in memory, so a live manager is reset too.
    if (SaveManager::instance) SaveManager::instance->ResetSaveData();
}

void TutorialManager::BeginTutorial() {
    whichTutorial = 0;
    Show(tutorialPanel, true);
    for (const Ref<GameObject>& o : objectsToDisableAtStart) Show(o, false);
    for (const Ref<GameObject>& o : hiddenUntilTheEnd) Show(o, false);
    Show(armory, false);
    Show(supplies, false);
    Show(skillPanelCloseButton, false);
    StartCoroutine(Tutorial1Gecikme());
}

Routine TutorialManager::Tutorial1Gecikme() {
    co_await Seconds{kFirstHandDelay};
    Show(hands[0], true);
}

void TutorialManager::CompleteTutorial1() {
    if (whichTutorial == 0 && gameObject()->activeInHierarchy()) {
        for (const Ref<GameObject>& o : objectsToDisableAtStart) Show(o, true);
        Show(hands[0], false);
        // These buttons stay locked until BarikatsOKEY at step 9.
        SetLocked(true);
        whichTutorial = 1;
    } else if (whichTutorial == 11) {
        EndTutorial();
    }
}

void TutorialManager::EndTutorial() {
    Show(hands[11], false);
    for (const Ref<GameObject>& o : hiddenUntilTheEnd) Show(o, true);
    whichTutorial = kFinished;
    PlayerPrefs::SetInt(TUTORIAL_END_KEY, 1);
    PlayerPrefs::SetInt(FIRST_JOIN_KEY, 1);
    PlayerPrefs::Save();
}

void TutorialManager::CheckTutorial() {
    if (whichTutorial == 1) {
        Show(hands[1], true);
        Show(supplies, false);
        Show(nextDayButton, false);
    } else if (whichTutorial == 2) {
        Show(mine, false);
        Show(turret, false);
        Show(hands[2], true);
        Show(skillPanelCloseButton, true);
        if (moneyManager) {
            moneyManager->money = kPocketMoney;
            moneyManager->UpdateMoneyText();
        }
    }
}

void TutorialManager::ArmoryTutorial() {
    if (whichTutorial != 2) return;
    MoveHand(3, 4);
    // Hidden until ArmoryCompleted, since ArmoryClose is ignored before step 4.
    Show(armoryCloseButton, false);
    whichTutorial = 3;
}

void TutorialManager::ArmoryCompleted() {
    if (whichTutorial != 3) return;
    MoveHand(4, 5);
    Show(armoryCloseButton, true);
    whichTutorial = 4;
}

void TutorialManager::ArmoryClose() {
    if (whichTutorial != 4) return;
    MoveHand(5, 6);
    // The next hand points at the supplies entry, which the first day hid: without it back
    // the player could not go on.
    Show(supplies, true);
    whichTutorial = 5;
}

void TutorialManager::SuppliesTutorial() {
    if (whichTutorial != 5) return;
    MoveHand(6, 7);
    Show(suppliesCloseButton, false);
    whichTutorial = 6;
}

void TutorialManager::SuppliesCompleted() {
    if (whichTutorial != 6) return;
    MoveHand(7, 8);
    Show(suppliesCloseButton, true);
    whichTutorial = 7;
}

void TutorialManager::SuppliesClose() {
    if (whichTutorial != 7) return;
    MoveHand(8, 9);
    whichTutorial = 8;
}

void TutorialManager::BarikatsOn() {
    if (whichTutorial != 8) return;
    MoveHand(9, 10);
    Show(placementCloseButton, false);
    whichTutorial = 9;
}

void TutorialManager::BarikatsOKEY() {
    if (whichTutorial != 9) return;
    MoveHand(10, 11);
    Show(placementCloseButton, true);
    SetLocked(false);
    Show(mine, true);
    Show(turret, true);
    whichTutorial = 10;
}

void TutorialManager::BarikatsOKEY2() {
    if (whichTutorial != 10) return;
    MoveHand(11, 12);
    // From step 11 CompleteTutorial1 ends the tutorial and hides the hand shown here, hands[11].
    whichTutorial = 11;
}

// Hand numbers start at 1 while the array starts at 0: MoveHand(3, 4) hides hands[2] and shows
// hands[3]. Passing 0 would index outside the array.
void TutorialManager::MoveHand(int from, int to) {
    Show(hands[static_cast<size_t>(from - 1)], false);
    Show(hands[static_cast<size_t>(to - 1)], true);
}

// An unset reference is skipped, so an absent scene object doesn't stop the steps.
void TutorialManager::Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void TutorialManager::SetLocked(bool locked) {
    for (const Ref<Button>& b : buttonsToDisable)
        if (b) b->interactable = !locked;
}
