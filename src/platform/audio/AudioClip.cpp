/*
 * Creates shared, immutable clips; a length that is not above zero is stored as 0.
 */
#include "platform/audio/AudioClip.h"

AudioClip::AudioClip(std::string name_, float length_) : name(std::move(name_)), length(length_ > 0 ? length_ : 0.0f) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float length) {
    return std::make_shared<const AudioClip>(std::move(name), length);
}
