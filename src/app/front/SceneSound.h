#pragma once
// What the window plays, without the device: once a frame it turns the scene's sources into
// the mixer's voices (and a quiet drone while the light is night-dark), at the listener's
// volume, silent while the game is paused; the device's callback asks it for samples.
//
//   SceneSound sound(48000);
//   sound.Update(world, paused);      // main thread, after the step
//   sound.Render(out, frames);        // audio thread
#include "platform/audio/ClipBank.h"
#include "platform/audio/Mixer.h"

#include <vector>

class World;

class SceneSound {
public:
    static constexpr float kDroneVolume = 0.35f;   // the night drone at full darkness
    static constexpr float kDarkLight = 0.35f;     // ambient brightness below which the drone sounds

    explicit SceneSound(int sampleRate);

    void Update(World& world, bool paused);
    void Render(float* out, size_t frames) { mixer_.Render(out, frames); }

    const Mixer& mixer() const { return mixer_; }

private:
    void AddDrone(World& world);

    Mixer mixer_;
    ClipBank bank_;
    std::vector<MixVoice> voices_;
    AudioClipPtr drone_;
};
