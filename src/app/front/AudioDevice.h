#pragma once
// The seam for sound: the play loop gives the device the world once per frame, after the
// step (and while paused, so the device falls silent), and the device plays what the world's
// audio sources say. Without a sound card the window keeps the null device (the sources still
// keep their state).
class World;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Update(World& world, bool paused) = 0;
};

class NullAudioDevice : public AudioDevice {
public:
    void Update(World&, bool) override {}
};
