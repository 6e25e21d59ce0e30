#pragma once
// Small steps every garage component takes on scene references that the scene may have left
// unset: show or hide an object, play a sound, write a text. An absent reference is skipped,
// so one missing panel does not stop the rest of a button's work.
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>

class World;

class GarageUi {
public:
    static constexpr std::string_view GarageScene = "Garage";  // the shop and level lists
    static constexpr std::string_view PlayScene = "OyunYedek";  // the driving scene

    static void Show(const Ref<GameObject>& object, bool visible) {
        if (object) object->SetActive(visible);
    }
    static void Play(const Ref<AudioSource>& sound) {
        if (sound) sound->Play();
    }
    static void SetText(const Ref<Text>& text, const std::string& value) {
        if (text) text->text = value;
    }
    // Whether the scene running is the garage itself (not a driving scene).
    static bool InGarage(const World& world);
};
