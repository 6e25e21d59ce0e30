/*
 * Opens an SDL output device and lets SDL's audio thread pull mixed samples from the scene's sound
 * through Callback. Open owns the audio subsystem until the device opens; from then on the
 * destructor gives it back.
 */
#include "app/front/SdlAudioDevice.h"

#include <SDL.h>

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::ostream& err) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        err << "nightsiege: no sound: " << SDL_GetError() << "\n";
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = device.get();
    SDL_AudioSpec got{};
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);  // no changes allowed: SDL converts
    // The destructor skips a zero device_, so the subsystem is quit here, once.
    if (device->device_ == 0) {
        err << "nightsiege: no sound: " << SDL_GetError() << "\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so no callback runs before this call.
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a callback in progress
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// SDL's audio thread: samples straight from the mixer, nothing else.
void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A stereo float frame takes 8 bytes: 4096 bytes make 512 frames.
    device->sound_.Render(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / (2 * sizeof(float)));
}
