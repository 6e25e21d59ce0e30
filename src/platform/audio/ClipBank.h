#pragma once
// Samples for the clips a scene plays, made on first use by a synthesiser the owner supplies
// (the game's sound design) and kept for the bank's whole life, so a mixer snapshot may point
// into them. Main thread only.
//
//   ClipBank bank(48000, [](const AudioClip& c, int rate) { return SoundDesign::Make(c, rate); });
//   ClipSamples s = bank.Get(*clip);
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class ClipBank {
public:
    // Makes the samples of a clip at `sampleRate`; may return fewer or more samples than the
    // clip's length says (the mixer plays what there is).
    using Synthesiser = std::function<std::vector<float>(const AudioClip&, int sampleRate)>;

    ClipBank(int sampleRate, Synthesiser synthesiser);

    // The samples of `clip` (by name: two clips of one name sound alike), made now if new.
    ClipSamples Get(const AudioClip& clip);
    size_t size() const { return samples_.size(); }

private:
    int sampleRate_;
    Synthesiser synthesiser_;
    std::unordered_map<std::string, std::vector<float>> samples_;
};
