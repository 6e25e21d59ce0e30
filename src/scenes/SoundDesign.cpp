/*
 * Turns a clip's name and length into a buffer of samples. Make searches the name for known
 * fragments from top to bottom, and the first match picks the synthesiser routine; a name holding
 * "shot" also goes through ShotVoice, which tunes the burst to the weapon. Nothing is kept between
 * calls, and what varies from name to name comes from a hash of the name.
 */
#include "scenes/SoundDesign.h"

#include "platform/audio/SoundSynth.h"

#include <string_view>

namespace {

bool Has(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// A gunshot voice per weapon: the name picks how bright, how long and how heavy it sounds,
// with the big guns darker and with more body.
SoundSynth::Burst ShotVoice(std::string_view name, float seconds, uint32_t seed) {
    // The seed spreads the default brightness over 2500 to 4999; the sniper, rifle and shotgun
    // branches replace it, while the automatic weapons keep it.
    SoundSynth::Burst b{.seconds = seconds, .brightness = 2500.0f + static_cast<float>(seed % 2500), .seed = seed};
    if (Has(name, "sniper") || Has(name, "Sniper") || Has(name, "rifle") || Has(name, "Rifle")) {
        b.brightness = 1800;
        b.decay = 9;
        b.body = 0.35f;
        b.bodyHz = 60;
    } else if (Has(name, "shotgun") || Has(name, "Shotgun")) {
        b.brightness = 1400;
        b.decay = 12;
        b.body = 0.3f;
    } else if (Has(name, "minigun") || Has(name, "lmg") || Has(name, "LMG") || Has(name, "smg") || Has(name, "Smg")) {
        b.decay = 30;
        b.body = 0.1f;
    }
    return b;
}

}  // namespace

std::vector<float> SoundDesign::Make(const AudioClip& clip, int rate) {
    const std::string_view n = clip.name;
    // A clip with a zero or negative length still gets 0.3 s of sound.
    const float len = clip.length > 0 ? clip.length : 0.3f;
    const uint32_t seed = SoundSynth::Hash(clip.name.c_str());
    if (Has(n, "shot")) return SoundSynth::Shot(rate, ShotVoice(n, len, seed));
    if (Has(n, "reload")) return SoundSynth::Clicks(rate, len, 3, seed);
    if (Has(n, "pin") || Has(n, "click")) return SoundSynth::Clicks(rate, len, 1, seed);
    if (Has(n, "explosion") || Has(n, "boom")) return SoundSynth::Boom(rate, len, seed);
    // Tested before the zombie words, so "zombie_hit" thuds and does not groan.
    if (Has(n, "hit") || Has(n, "impact") || Has(n, "break")) return SoundSynth::Thud(rate, len, seed);
    if (Has(n, "attack") || Has(n, "death") || Has(n, "zombie") || Has(n, "groan"))
        return SoundSynth::Groan(rate, len, 70.0f + static_cast<float>(seed % 60), seed);
    if (Has(n, "refuse") || Has(n, "fail") || Has(n, "deny")) return SoundSynth::Chime(rate, len, false);
    if (Has(n, "buy") || Has(n, "purchase") || Has(n, "place") || Has(n, "skill")) return SoundSynth::Chime(rate, len, true);
    if (Has(n, "pickup") || Has(n, "whoosh")) return SoundSynth::Whoosh(rate, len, seed);
    if (Has(n, "drone") || Has(n, "night")) return SoundSynth::Drone(rate, len);
    return SoundSynth::Clicks(rate, len, 1, seed);  // an unnamed sound stays a discreet tick
}
