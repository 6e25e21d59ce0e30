#pragma once
// Tunables are read once, at start, against the limits their headers state; a value out of
// range is clamped into it with one warning that names the component and the field, so bad
// scene data shows up in the log and never stops the game (a zero spawn interval, a negative
// radius, an empty magazine).
//
//   spawnDelay = FieldLimits::AtLeast("ZombieSpawner", "spawnDelay", spawnDelay, FieldLimits::kPositiveTime);
//   overallDropChance = FieldLimits::Within("Zombie1Script", "overallDropChance", overallDropChance, 0, 100);
//
// logs, for a spawn interval of 0:
//   ZombieSpawner.spawnDelay = 0 is out of range (at least 0.001); using 0.001
#include <cstdint>
#include <string_view>

class FieldLimits {
public:
    // The smallest time a "> 0" duration or interval is clamped to, in seconds.
    static constexpr float kPositiveTime = 0.001f;
    // The smallest distance a "> 0" radius or reach is clamped to, in metres.
    static constexpr float kPositiveDistance = 0.001f;

    static float AtLeast(std::string_view owner, std::string_view field, float value, float minimum);
    static int32_t AtLeast(std::string_view owner, std::string_view field, int32_t value, int32_t minimum);
    static float Within(std::string_view owner, std::string_view field, float value, float minimum, float maximum);
};
