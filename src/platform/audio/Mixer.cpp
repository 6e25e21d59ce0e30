#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNews = 4;                 // flag bit on the hand-off slot index
constexpr float kFadeSeconds = 0.005f;   // a voice that stops fades this long instead of clicking
constexpr size_t kPlayingCapacity = Mixer::kMaxVoices * 2;  // room for voices still fading out

}  // namespace

struct Mixer::Snapshot {
    MixVoice voices[kMaxVoices];
    size_t count = 0;
    float master = 1;
    bool paused = false;
};

struct Mixer::Playing {
    MixVoice voice;
    double position = 0;   // in clip samples
    float fade = 1;        // 1 while heard; falls to 0 once the voice left the snapshot
    bool leaving = false;  // no longer in the latest snapshot
    bool ended = false;    // reached its clip's end; silent until the scene lets it go
    bool seen = false;     // scratch flag while following a snapshot
};

Mixer::Mixer(int outputRate)
    : outputRate_(outputRate > 0 ? outputRate : 48000),
      slots_(std::make_unique<Snapshot[]>(3)),
      playing_(std::make_unique<Playing[]>(kPlayingCapacity)) {}

Mixer::~Mixer() = default;

void Mixer::Publish(std::span<const MixVoice> voices, float masterVolume, bool paused) {
    Snapshot& s = slots_[back_];
    s.count = std::min(voices.size(), kMaxVoices);
    std::copy_n(voices.begin(), s.count, s.voices);
    s.master = std::clamp(masterVolume, 0.0f, 1.0f);
    s.paused = paused;
    back_ = middle_.exchange(back_ | kNews, std::memory_order_acq_rel) & ~kNews;
}

void Mixer::TakeLatest() {
    if (!(middle_.load(std::memory_order_relaxed) & kNews)) return;
    front_ = middle_.exchange(front_, std::memory_order_acq_rel) & ~kNews;
    Follow(slots_[front_]);
}

// Matches the snapshot's voices to what already plays, so a voice keeps its own position
// from frame to frame; new keys start where the scene says they are, missing ones fade.
void Mixer::Follow(const Snapshot& s) {
    master_ = s.master;
    paused_ = s.paused;
    for (size_t i = 0; i < playingCount_; ++i) playing_[i].seen = false;
    for (size_t v = 0; v < s.count; ++v) {
        const MixVoice& voice = s.voices[v];
        if (!voice.clip.data || voice.clip.frames == 0) continue;
        Playing* found = nullptr;
        for (size_t i = 0; i < playingCount_ && !found; ++i)
            if (playing_[i].voice.key == voice.key && !playing_[i].leaving) found = &playing_[i];
        if (!found) {
            if (playingCount_ == kPlayingCapacity) continue;
            found = &playing_[playingCount_++];
            *found = Playing{};
            const double start = voice.startAt * voice.clip.sampleRate;
            found->position = voice.pitch < 0 ? voice.clip.frames - 1 - start : start;
        }
        found->voice = voice;
        found->seen = true;
    }
    for (size_t i = 0; i < playingCount_; ++i)
        if (!playing_[i].seen) playing_[i].leaving = true;
}

void Mixer::Mix(Playing& p, float* out, size_t frames) const {
    if (p.ended) return;
    const MixVoice& v = p.voice;
    const double step = static_cast<double>(v.pitch) * v.clip.sampleRate / outputRate_;
    const double end = v.clip.frames;
    const float fadeStep = 1.0f / (kFadeSeconds * outputRate_);
    for (size_t f = 0; f < frames; ++f) {
        if (p.position >= end || p.position < 0) {
            if (!v.loop) {
                p.ended = true;  // the scene may list it a little longer; it must not restart
                return;
            }
            p.position = std::fmod(p.position, end);
            if (p.position < 0) p.position += end;
        }
        const auto i = static_cast<uint32_t>(p.position);
        const float frac = static_cast<float>(p.position - i);
        const uint32_t next = i + 1 < v.clip.frames ? i + 1 : (v.loop ? 0 : i);
        const float sample = v.clip.data[i] + (v.clip.data[next] - v.clip.data[i]) * frac;
        if (p.leaving) {
            p.fade -= fadeStep;
            if (p.fade <= 0) return;
        }
        out[2 * f] += sample * v.gainLeft * p.fade;
        out[2 * f + 1] += sample * v.gainRight * p.fade;
        p.position += step;
    }
}

void Mixer::Render(float* out, size_t frames) {
    TakeLatest();
    std::fill_n(out, frames * 2, 0.0f);
    if (paused_) return;
    for (size_t i = 0; i < playingCount_; ++i) Mix(playing_[i], out, frames);
    // Drop the voices the scene let go once they are silent, keeping the others' order.
    size_t kept = 0;
    for (size_t i = 0; i < playingCount_; ++i) {
        const Playing& p = playing_[i];
        if (!(p.leaving && (p.ended || p.fade <= 0))) playing_[kept++] = p;
    }
    playingCount_ = kept;
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i] * master_, -1.0f, 1.0f);
}
