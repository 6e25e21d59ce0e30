/*
 * Turns the voices of the world's enabled audio sources into mixer voices with left and right
 * gains, as heard from the main camera. The world-wide Collect empties the output, finds the ear
 * once and lets the per-source Collect append; distance sets loudness and direction sets panning,
 * both weighted by spatialBlend.
 */
#include "platform/audio/AudioFeed.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/util/Mathf.h"

#include <cmath>
#include <numbers>

namespace {

AudioFeed::Ear EarOf(const World& world) {
    AudioFeed::Ear ear;
    if (Camera* cam = Camera::main(world)) {
        ear.position = cam->transform()->position();
        ear.right = cam->transform()->right();
    }
    return ear;
}

}  // namespace

float AudioFeed::DistanceGain(const AudioSource& s, float distance) {
    // Keeps both divisions below valid: minD is above zero, and if maxD equals minD the early
    // returns cover every distance. With 1 and 5, distance 3 gives 0.5 linear and about 0.33
    // otherwise.
    const float minD = std::max(s.minDistance, 0.01f);
    const float maxD = std::max(s.maxDistance, minD);
    if (distance >= maxD) return 0;
    if (distance <= minD) return 1;
    switch (s.rolloffMode) {
        case AudioRolloffMode::Linear:
            return (maxD - distance) / (maxD - minD);
        case AudioRolloffMode::Logarithmic:
        case AudioRolloffMode::Custom:
            break;
    }
    return minD / distance;
}

void AudioFeed::Collect(const AudioSource& source, const Ear& ear, ClipBank& bank, std::vector<MixVoice>& out) {
    if (source.mute) return;
    const float blend = Mathf::Clamp01(source.spatialBlend);
    const Vector3 to = source.transform()->position() - ear.position;
    const float distance = to.magnitude();
    const float gain = Mathf::Clamp01(source.volume) * Mathf::Lerp(1.0f, DistanceGain(source, distance), blend);
    // A source right at the ear has no direction, so it is centred instead of dividing by zero.
    const float side = distance > 1e-4f ? Vector3::Dot(to / distance, ear.right.normalized()) : 0.0f;
    const float pan = std::clamp(side * blend, -1.0f, 1.0f);
    const float angle = (pan + 1) * std::numbers::pi_v<float> / 4;  // equal power: 0 left .. pi/2 right
    // The factor gives a centred voice 1 on both sides (cos(pi/4) * sqrt2); a voice panned fully
    // to one side reaches about 1.41, which is why the gains are capped at 1 below.
    const float left = std::cos(angle) * std::numbers::sqrt2_v<float>;
    const float right = std::sin(angle) * std::numbers::sqrt2_v<float>;
    for (const AudioSource::Voice& v : source.voices()) {
        if (!v.clip) continue;
        MixVoice m;
        m.key = (source.instanceId() << 20) ^ static_cast<uint64_t>(v.serial);
        m.clip = bank.Get(*v.clip);
        m.startAt = v.position;
        m.pitch = source.pitch;
        const float g = gain * Mathf::Clamp01(v.volume);
        m.gainLeft = std::min(1.0f, g * left);
        m.gainRight = std::min(1.0f, g * right);
        m.loop = !v.oneShot && source.loop;
        out.push_back(m);
    }
}

void AudioFeed::Collect(const World& world, ClipBank& bank, std::vector<MixVoice>& out) {
    out.clear();
    const Ear ear = EarOf(world);
    for (const AudioSource* s : world.FindObjectsOfType<AudioSource>())
        if (s->enabled()) Collect(*s, ear, bank, out);
}
