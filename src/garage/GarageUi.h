#pragma once
// Small steps every garage component takes on scene references that the scene may have left
// unset: show or hide an object, play a sound, write a text. An absent reference is skipped,
// so one missing panel does not stop the rest of a button's work, and the first time each
// component meets each missing one it says so with a warning naming the field.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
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

    static void Show(const Component& owner, std::string_view field, const Ref<GameObject>& object, bool visible) {
        if (object)
            object->SetActive(visible);
        else
            ReportMissing(owner, field);
    }
    static void Play(const Component& owner, std::string_view field, const Ref<AudioSource>& sound) {
        if (sound)
            sound->Play();
        else
            ReportMissing(owner, field);
    }
    static void SetText(const Component& owner, std::string_view field, const Ref<Text>& text, const std::string& value) {
        if (text)
            text->text = value;
        else
            ReportMissing(owner, field);
    }
    // "field" + number, for the numbered references of a row ("WheelLocked3").
    static std::string Numbered(std::string_view field, int number);
    // Whether the scene running is the garage itself (not a driving scene).
    static bool InGarage(const World& world);

private:
    static void ReportMissing(const Component& owner, std::string_view field);
};
