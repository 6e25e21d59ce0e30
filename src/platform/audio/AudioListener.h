#pragma once
// The ear of the scene. Its class-wide volume scales every sound the game makes (the
// settings' sound toggle sets it to 0 or 1); pause holds every source where it is.
#include "platform/context/ClassWide.h"

class AudioListener {
public:
    struct VolumeTag;
    struct PauseTag;
    // Each game's own (ClassWide).
    static constexpr ClassWide<float, VolumeTag> volume{1.0f};  // master volume, 0..1 (values outside are clamped when read); default 1
    static constexpr ClassWide<bool, PauseTag> pause{false};    // true holds every playing sound at its position; default false

    // `volume` clamped to 0..1.
    static float effectiveVolume();
};
