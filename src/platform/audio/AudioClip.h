#pragma once
// A sound asset: a name and a length. Shared and immutable; scene data creates each clip
// once and hands the pointer to every source and component that plays it.
//
//   AudioClipPtr shot = AudioClip::Create("pistol_shot", 0.35f);
#include <memory>
#include <string>

class AudioClip {
public:
    const std::string name;  // asset name, shown in logs and by AudioSource::voices()
    const float length;      // seconds at pitch 1, >= 0

    // Negative lengths are stored as 0.
    static std::shared_ptr<const AudioClip> Create(std::string name, float length);

    AudioClip(std::string name, float length);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
