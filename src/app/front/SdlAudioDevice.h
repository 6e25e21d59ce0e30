#pragma once
// Sound on the machine's audio output through SDL: 48 kHz float stereo, the scene's sound
// mixed on SDL's audio thread. Open() gives nullptr (and says why, once) when there is no
// audio output, and the window then plays on in silence.
//
//   if (auto device = SdlAudioDevice::Open(err)) front.SetAudioDevice(std::move(device));
#include "app/front/AudioDevice.h"
#include "app/front/SceneSound.h"

#include <cstdint>
#include <memory>
#include <ostream>

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kBufferFrames = 512;  // ~11 ms a callback

    static std::unique_ptr<SdlAudioDevice> Open(std::ostream& err);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Update(World& world, bool paused) override { sound_.Update(world, paused); }

private:
    SdlAudioDevice() : sound_(kSampleRate) {}
    static void Callback(void* self, uint8_t* stream, int bytes);

    SceneSound sound_;
    uint32_t device_ = 0;
};
