#pragma once
// The two toggles of the settings screen, sound and automatic fire, kept as plain integers in
// the preference store ("GameVolume", "AutoShoot"; 1 = on, the default) and applied when the
// game scene starts. It also asks for 60 frames per second.
//
// Scene order: the stored automatic-fire setting must decide the player's aiming preference,
// so the scene creates this component after the player controller; Starts run in creation
// order, and the controller's start copies the scene's aiming mode first.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string_view>

class Image;
class ThirdPersonCharacterController;

class SettingsManager : public Behaviour {
public:
    static constexpr std::string_view VOLUME_KEY = "GameVolume";   // 1 = sound on; default 1
    static constexpr std::string_view AUTOSHOOT_KEY = "AutoShoot"; // 1 = automatic fire at night; default 1
    static constexpr int kTargetFrameRate = 60;                    // frames per second asked of the engine

    Ref<Image> volumeOnImage;      // sound toggle icons; exactly one is shown
    Ref<Image> volumeOffImage;
    Ref<Image> autoShootOnImage;   // automatic-fire toggle icons; exactly one is shown
    Ref<Image> autoShootOffImage;
    Ref<ThirdPersonCharacterController> player;  // found at start on the object tagged "Oyuncu"

    void Awake() override;
    void Start() override;
    // Bound to the sound toggle: flips the stored setting, applies and stores it.
    void ToggleVolume();
    // Bound to the automatic-fire toggle: flips the stored setting, applies and stores it.
    void ToggleAutoShoot();

private:
    void LoadSettings();
    void ApplyVolume(bool isOn, bool save);
    void ApplyAutoShoot(bool isOn, bool save);
    static bool StoredOn(std::string_view key);
    static void ShowOneOf(const Ref<Image>& onImage, const Ref<Image>& offImage, bool isOn);
};
