#pragma once
// The seam for sound: the play loop gives the device the world once per frame, after the
// step, and the device plays what the world's audio sources say. The window starts with the
// null device (the sources still keep their state); a device on SDL audio replaces it.
class World;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Update(World& world) = 0;
};

class NullAudioDevice : public AudioDevice {
public:
    void Update(World&) override {}
};
