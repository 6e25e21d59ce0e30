/*
 * Refills the magazine after reloadTime, while the weapon's grip moves down and back and the
 * read-outs switch to the reloading display. Fire and ManualReload both enter through Reload,
 * which starts ReloadSequence; that in turn starts MoveReloadObject as a separate routine.
 * isReloading is the shared lock that holds back shots and further reloads. A reload ends by
 * running out, or by one of the two cancels, which stop the routines first and then undo their
 * visible effects.
 */
#include "player/ThirdPersonCharacterController.h"

// The reload: its timed sequence, the grip movement, cancelling it, and the ammunition read-outs.

#include "common/SceneNames.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/util/Mathf.h"

#include <string>

// --- Reloading -----------------------------------------------------------------------------

Routine ThirdPersonCharacterController::Reload() {
    if (isReloading) co_return;
    // The sequence runs as a routine of its own so that a cancel can stop exactly it.
    reloadCoroutine = StartCoroutine(ReloadSequence());
}

Routine ThirdPersonCharacterController::ReloadSequence() {
    // Set before the first wait, so that a shot or a second reload asked for meanwhile is turned
    // away.
    isReloading = true;
    if (reloadButton) reloadButton->interactable = false;

    // Looked up at each reload, since the shown weapon may have changed. When nothing is found,
    // the earlier reloadObject stays in use.
    if (GameObject* grip = FindWithTag(SceneNames::LeftGripTag)) reloadObject = grip->transform();
    if (reloadObject) {
        // One grip movement at a time: an earlier one may still be on its way back.
        if (gripCoroutine) StopCoroutine(gripCoroutine);
        reloadOriginalPos = reloadObject->localPosition();
        gripCoroutine = StartCoroutine(MoveReloadObject());
    }

    Debug::Log("🔄 Reloading...");
    ShowReloadingUI(true);

    if (reloadSound && reloadAudioSource) {
        // The pitch below is clip length over reload time: a 3 s clip in a 2 s reload plays at
        // 1.5. reloadTime must be above 0.
        reloadAudioSource->clip = reloadSound;
        // Stretched so the sound lasts exactly the reload.
        reloadAudioSource->pitch = reloadSound->length / reloadTime;
        reloadAudioSource->Play();
    }

    // A cancel during this wait means that nothing below runs, so the cancels have to clear
    // isReloading and the reloading display themselves.
    co_await Seconds{reloadTime};

    currentAmmo = maxAmmo;
    UpdateAmmoUI();
    ShowReloadingUI(false);
    isReloading = false;
    if (reloadButton) reloadButton->interactable = true;
    reloadCoroutine = {};
    Debug::Log("✅ Reload complete!");
}

// Takes moveTime down and moveTime back, whatever reloadTime is. Only the height changes; x and z
// stay those of the starting position.
Routine ThirdPersonCharacterController::MoveReloadObject() {
    const Vector3 down(reloadOriginalPos.x, downY, reloadOriginalPos.z);
    float t = 0;
    do {
        if (reloadObject) reloadObject->SetLocalPosition(Vector3::Lerp(reloadOriginalPos, down, Mathf::Clamp01(t)));
        t += time().deltaTime / moveTime;
        co_await NextFrame{};
    } while (t < 1);
    // The loop leaves once t reaches 1 without drawing that step, so the end position is set
    // exactly here. With moveTime 0.5 and frames of 0.1 s, the last step drawn is at about 0.8.
    if (reloadObject) reloadObject->SetLocalPosition(down);

    t = 0;
    do {
        if (reloadObject) reloadObject->SetLocalPosition(Vector3::Lerp(down, reloadOriginalPos, Mathf::Clamp01(t)));
        t += time().deltaTime / moveTime;
        co_await NextFrame{};
    } while (t < 1);
    if (reloadObject) reloadObject->SetLocalPosition(reloadOriginalPos);
}

void ThirdPersonCharacterController::ShowReloadingUI(bool reloading) {
    if (ammoText) ammoText->gameObject()->SetActive(!reloading);
    if (reloadingUI) reloadingUI->SetActive(reloading);
    if (reloadingUI2) reloadingUI2->SetActive(reloading);
}

void ThirdPersonCharacterController::ManualReload() {
    // A full magazine is refused, so the button cannot start a wait that gains nothing.
    if (isReloading || currentAmmo >= maxAmmo) return;
    if (reloadButton) reloadButton->interactable = false;
    StartCoroutine(Reload());
}

// A cancel stops the reload, its grip movement and the fire routine only: a grenade being
// thrown, cooling down or in flight carries on.
void ThirdPersonCharacterController::StopReloadRoutines() {
    // The grip may be stopped halfway, so both cancels call RestoreGrip afterwards. Restoring
    // first would let the movement overwrite the position.
    if (reloadCoroutine) StopCoroutine(reloadCoroutine);
    if (gripCoroutine) StopCoroutine(gripCoroutine);
    reloadCoroutine = {};
    gripCoroutine = {};
    StopFiring();
}

void ThirdPersonCharacterController::RestoreGrip() {
    if (leftArmIK) leftArmIK->weight = 1;
    if (reloadObject) reloadObject->SetLocalPosition(reloadOriginalPos);
}

void ThirdPersonCharacterController::ForceCancelReload() {
    // Leaves currentAmmo as it was, unlike FullyCancelReload: a cancelled reload gains no rounds,
    // and with 0 left the next Fire asks for a reload again.
    if (!isReloading) return;
    StopReloadRoutines();
    RestoreGrip();
    SetAnimatorFlag(SceneNames::IsGrenade, false);
    SetAnimatorFlag(SceneNames::IsRunning, false);
    SetAnimatorFlag(SceneNames::IsIdle, true);
    isReloading = false;
    ShowReloadingUI(false);
    if (reloadAudioSource) reloadAudioSource->Stop();
}

void ThirdPersonCharacterController::FullyCancelReload() {
    StopReloadRoutines();
    isReloading = false;
    // Also fills the magazine when no reload was running, which a weapon change relies on.
    currentAmmo = maxAmmo;
    ShowReloadingUI(false);
    if (reloadButton) reloadButton->interactable = true;
    if (reloadAudioSource) reloadAudioSource->Stop();
    RestoreGrip();
    UpdateAmmoUI();
}

void ThirdPersonCharacterController::UpdateAmmoUI() {
    if (ammoText) ammoText->text = std::to_string(currentAmmo) + "/" + std::to_string(maxAmmo);
}

void ThirdPersonCharacterController::UpdateReloadSlider() {
    // The casts keep the fraction: 15 of 30 gives 0.5, where whole-number division would give 0.
    // The check on maxAmmo avoids dividing by zero.
    if (reloadSlider && maxAmmo > 0)
        reloadSlider->SetValue(static_cast<float>(currentAmmo) / static_cast<float>(maxAmmo));
}
