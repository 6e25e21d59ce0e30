#pragma once
// A fingerprint of a running game, to tell whether two plays of one run are still the same
// game: the game's clock, every active object's name, position and rotation (exact bits) in the world's order,
// and at a night's end also every preference (money, score, level, skills, weapons...).
// The placed defences' identifiers in save.json are left out on purpose: they come from the
// operating system's generator, so a second play hands out new ones though it is the same game.
// So is the stored country code: the window asks the network for it, and its answer comes in
// whenever the network gives it, which no replay can repeat (a replay stays offline).
#include "app/recordings/RunRecording.h"

#include <cstdint>
#include <vector>

class World;
struct RunEvent;

class StateHash {
public:
    static constexpr long long kEvery = 60;  // frames between two hashes while nothing ends

    static uint64_t OfWorld(const World& world);
    static uint64_t OfWorldAndStore(const World& world);

    // Follows the run's events to know which night it is in and gives the hashes due after a
    // frame: one every kEvery frames, and one at each night's end.
    class Tracker {
    public:
        std::vector<RecordedHash> AfterFrame(long long frame, const World& world, const std::vector<RunEvent>& events);
        int night() const { return night_; }

    private:
        int night_ = 0;
    };
};
