#pragma once
// A simple clip player: a list of named clips with their lengths, one of them the default.
// Playing a clip stops the others; a clip stops by itself after its length in game time
// (unless it loops).
//
//   door->AddClip("kapilarAcik", 1.0f);
//   door->Play("kapilarAcik");          // IsPlaying("kapilarAcik") for the next second
#include "platform/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

class Animation : public Component {
public:
    struct Clip {
        std::string name;   // clip id
        float length = 1;   // seconds, >= 0; default 1
        bool loop = false;  // plays until stopped; default false
    };

    std::vector<Clip> clips;        // the clips this player knows; default none
    std::string clip;               // name of the default clip; default empty (the first clip)
    bool playAutomatically = true;  // play the default clip when the object becomes active; default true

    void AddClip(std::string name, float length, bool loop = false);
    // Plays the default clip; false when there is none.
    bool Play();
    // Plays the named clip from its start, stopping any other; false (and a warning) when unknown.
    bool Play(std::string_view clipName);
    void Stop();
    void Stop(std::string_view clipName);
    bool IsPlaying(std::string_view clipName) const;
    bool isPlaying() const;
    // Name of the clip playing now, empty when none.
    std::string playingClip() const;
    int playCount() const { return playCount_; }  // clips started so far
    // How far the playing clip has got, 0..1 (a looping clip starts again at 0); 0 when none plays.
    float normalizedTime() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    const Clip* Find(std::string_view name) const;
    const Clip* DefaultClip() const;
    double Now() const;

    std::string playing_;
    double startedAt_ = 0;
    float playingLength_ = 0;
    bool playingLoops_ = false;
    int playCount_ = 0;
};
