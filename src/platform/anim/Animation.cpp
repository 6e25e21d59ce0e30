/*
 * Plays named clips without a per-frame update: Play records the clip's name, start time, length
 * and loop flag, and the queries compare them with the current game time. A clip that has run out
 * keeps its stored name until Stop or another Play, but the queries report it as ended.
 */
#include "platform/anim/Animation.h"

#include "platform/log/Debug.h"

#include <algorithm>
#include <cmath>
#include <string>

void Animation::AddClip(std::string name, float length, bool loop) {
    clips.push_back({std::move(name), length < 0 ? 0.0f : length, loop});
}

const Animation::Clip* Animation::Find(std::string_view name) const {
    for (const Clip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const Animation::Clip* Animation::DefaultClip() const {
    // A default name that matches no clip gives null; it does not fall back to the first clip.
    if (!clip.empty()) return Find(clip);
    return clips.empty() ? nullptr : &clips.front();
}

double Animation::Now() const { return gameObject() ? time().timeAsDouble : 0.0; }

bool Animation::Play() {
    const Clip* c = DefaultClip();
    if (!c) return false;
    return Play(c->name);
}

bool Animation::Play(std::string_view clipName) {
    const Clip* c = Find(clipName);
    if (!c) {
        Debug::LogWarning("The animation state " + std::string(clipName) +
                          " could not be played because it couldn't be found! Add the clip to the Animation first.");
        return false;
    }
    playing_ = c->name;
    startedAt_ = Now();
    // Length and loop flag are copied, so later edits to `clips` do not affect the clip already
    // playing.
    playingLength_ = c->length;
    playingLoops_ = c->loop;
    ++playCount_;
    return true;
}

void Animation::Stop() { playing_.clear(); }

void Animation::Stop(std::string_view clipName) {
    if (playing_ == clipName) playing_.clear();
}

std::string Animation::playingClip() const {
    if (playing_.empty()) return {};
    // A 1 s clip started at 5.0 is playing at 5.9 and ended from 6.0 on.
    if (!playingLoops_ && Now() - startedAt_ >= playingLength_) return {};
    return playing_;
}

bool Animation::IsPlaying(std::string_view clipName) const { return !clipName.empty() && playingClip() == clipName; }

bool Animation::isPlaying() const { return !playingClip().empty(); }

float Animation::normalizedTime() const {
    if (!isPlaying() || playingLength_ <= 0) return 0;
    // 2.5 s into a 2 s clip, t is 1.25: looping gives 0.25.
    const double t = (Now() - startedAt_) / playingLength_;
    return static_cast<float>(playingLoops_ ? t - std::floor(t) : std::min(1.0, t));
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::OnDisable() { Stop(); }
