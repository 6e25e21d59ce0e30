/*
 * Applies the stored sound and automatic-fire settings to the game and writes them back when
 * toggled. Start must find the player before loading, or the stored fire setting would reach only
 * the icons. Loading and toggling share the same apply steps; only a toggle saves, and it inverts
 * the stored value.
 */
#include "player/SettingsManager.h"

#include "common/SceneNames.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "player/ThirdPersonCharacterController.h"

void SettingsManager::Awake() { time().targetFrameRate = kTargetFrameRate; }

void SettingsManager::Start() {
    if (GameObject* playerObject = FindWithTag(SceneNames::PlayerTag))
        player = playerObject->GetComponent<ThirdPersonCharacterController>();
    LoadSettings();
}

void SettingsManager::LoadSettings() {
    ApplyVolume(StoredOn(VOLUME_KEY), false);
    ApplyAutoShoot(StoredOn(AUTOSHOOT_KEY), false);
}

void SettingsManager::ToggleVolume() { ApplyVolume(!StoredOn(VOLUME_KEY), true); }

void SettingsManager::ToggleAutoShoot() { ApplyAutoShoot(!StoredOn(AUTOSHOOT_KEY), true); }

void SettingsManager::ApplyVolume(bool isOn, bool save) {
    AudioListener::volume = isOn ? 1.0f : 0.0f;
    ShowOneOf(volumeOnImage, volumeOffImage, isOn);
    if (save) {
        PlayerPrefs::SetInt(VOLUME_KEY, isOn ? 1 : 0);
        PlayerPrefs::Save();
    }
}

void SettingsManager::ApplyAutoShoot(bool isOn, bool save) {
    if (player) {
        // Automatic fire on means the player does not prefer to aim by hand.
        player->userPrefAutoMode = !isOn;
        // Same outcome as RefreshAutoMode: false only when the setting is on and it is night, so
        // by day manual aiming stays.
        player->autoMode = !(isOn && player->isNight);
        player->UpdateReloadButtonVisibility();
    }
    ShowOneOf(autoShootOnImage, autoShootOffImage, isOn);
    if (save) {
        PlayerPrefs::SetInt(AUTOSHOOT_KEY, isOn ? 1 : 0);
        PlayerPrefs::Save();
    }
}

// A key not stored yet reads as on; a stored value other than 1 reads as off.
bool SettingsManager::StoredOn(std::string_view key) { return PlayerPrefs::GetInt(key, 1) == 1; }

void SettingsManager::ShowOneOf(const Ref<Image>& onImage, const Ref<Image>& offImage, bool isOn) {
    if (onImage) onImage->gameObject()->SetActive(isOn);
    if (offImage) offImage->gameObject()->SetActive(!isOn);
}
