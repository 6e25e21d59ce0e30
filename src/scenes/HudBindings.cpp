/*
 * Connects the finished HUD to the finished player and managers by adding click listeners, and
 * keeps no state of its own. Bind splits the work into play, day and death controls. Buttons that
 * drive a component call its method directly, while those that only open or close a panel go
 * through Toggles. The pointers are used without a null check, so Bind must run after all three
 * structures are filled.
 */
#include "scenes/HudBindings.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "player/PlayerHealth.h"
#include "player/SettingsManager.h"
#include "player/ThirdPersonCharacterController.h"
#include "scenes/Hud.h"
#include "scenes/ManagerBuilder.h"
#include "scenes/PlayerBuilder.h"
#include "waves/AmbientColorChanger.h"

void HudBindings::Bind(const Hud& hud, const PlayerRig& player, const Managers& managers) {
    BindPlay(hud, player);
    BindDay(hud, managers);
    BindDeath(hud, player, managers);
}

// Sets a fixed state rather than flipping it, so repeated taps do no harm. Opening one panel
// doesn't close another.
void HudBindings::Toggles(Button* button, GameObject* panel, bool show) {
    Ref<GameObject> target(panel);
    // The listener keeps its own copies of the reference and the flag, because it runs long after
    // this function has returned. The test skips a panel that is gone by then.
    button->onClick.AddListener([target, show] {
        if (target) target->SetActive(show);
    });
}

void HudBindings::BindPlay(const Hud& hud, const PlayerRig& player) {
    ThirdPersonCharacterController* c = player.controller;
    hud.reloadButton->onClick.AddListener(c, &ThirdPersonCharacterController::ManualReload);
    hud.grenadeButton->onClick.AddListener(c, &ThirdPersonCharacterController::ThrowGrenade);
    hud.fireButton->onClick.AddListener(c, &ThirdPersonCharacterController::Fire);
}

void HudBindings::BindDay(const Hud& hud, const Managers& managers) {
    // The button goes away with the tap; the day and night cycle brings it back after the night.
    Button* next = hud.nextNightButton->GetComponent<Button>();
    // The Hud keeps this control as a GameObject, so its Button is looked up first. It then gets
    // two listeners, one for the cycle and one that hides the button itself.
    next->onClick.AddListener(managers.cycle, &AmbientColorChanger::ChangeAmbientColor);
    Toggles(next, hud.nextNightButton, false);

    Toggles(hud.armoryButton, hud.weaponPanel, true);
    Toggles(hud.weaponPanelClose, hud.weaponPanel, false);
    Toggles(hud.suppliesButton, hud.marketPanel, true);
    Toggles(hud.marketPanelClose, hud.marketPanel, false);
    Toggles(hud.settingsButton, hud.settingsPanel, true);
    Toggles(hud.settingsClose, hud.settingsPanel, false);
    hud.volumeButton->onClick.AddListener(managers.settings, &SettingsManager::ToggleVolume);
    hud.autoShootButton->onClick.AddListener(managers.settings, &SettingsManager::ToggleAutoShoot);
}

void HudBindings::BindDeath(const Hud& hud, const PlayerRig& player, const Managers& managers) {
    hud.reviveButton->onClick.AddListener(player.health, &PlayerHealth::OnRevivePressed);
    hud.noThanksButton->onClick.AddListener(player.health, &PlayerHealth::OnNoThanks);
    // Restarting belongs to the day and night cycle, not to the player's health as the two answers
    // above do.
    hud.restartButton->onClick.AddListener(managers.cycle, &AmbientColorChanger::ReloadScene);
}
