/*
 * Caches synthesised samples by clip name and hands out views into that cache.
 */
#include "platform/audio/ClipBank.h"

ClipBank::ClipBank(int sampleRate, Synthesiser synthesiser)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000), synthesiser_(std::move(synthesiser)) {}

ClipSamples ClipBank::Get(const AudioClip& clip) {
    auto it = samples_.find(clip.name);
    if (it == samples_.end()) {
        std::vector<float> made;
        if (synthesiser_) made = synthesiser_(clip, sampleRate_);
        // An empty result is stored too, so the synthesiser runs once per name.
        it = samples_.emplace(clip.name, std::move(made)).first;
    }
    return {it->second.data(), static_cast<uint32_t>(it->second.size()), sampleRate_};
}
