#include "app/front/SceneSound.h"

#include "platform/audio/AudioFeed.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"
#include "scenes/SoundDesign.h"

#include <algorithm>

namespace {
constexpr uint64_t kDroneKey = ~0ull;  // no source's voice has it
}

SceneSound::SceneSound(int sampleRate)
    : mixer_(sampleRate), bank_(sampleRate, &SoundDesign::Make), drone_(AudioClip::Create("night_drone", 4)) {
    voices_.reserve(Mixer::kMaxVoices);
}

void SceneSound::Update(World& world, bool paused) {
    AudioFeed::Collect(world, bank_, voices_);
    AddDrone(world);
    mixer_.Publish(voices_, AudioListener::effectiveVolume(), paused || AudioListener::pause);
}

// The night is heard as well as seen: the darker the ambient light, the louder the drone.
void SceneSound::AddDrone(World& world) {
    const Color light = world.system<RenderSettings>().ambientLight;
    const float brightness = std::max({light.r, light.g, light.b});
    if (brightness >= kDarkLight) return;
    MixVoice v;
    v.key = kDroneKey;
    v.clip = bank_.Get(*drone_);
    v.loop = true;
    v.gainLeft = v.gainRight = kDroneVolume * (1 - brightness / kDarkLight);
    voices_.push_back(v);
}
