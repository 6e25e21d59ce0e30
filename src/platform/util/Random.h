#pragma once
// The game's one seeded random generator (class-wide, main thread only). The same seed
// gives the same sequence on every machine: the mapping from raw bits to ranges is ours,
// not the standard library's distributions.
#include "platform/util/Vector3.h"

#include <cstdint>

class Random {
public:
    static void InitState(uint64_t seed);
    // An integer in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float value();
    // A point inside (or on) the unit sphere.
    static Vector3 insideUnitSphere();
    static uint64_t NextBits();

    // A float in [min, max] for looks only (sparkles and the like), from a second generator that
    // InitState seeds too: decoration never shifts the game's own sequence, and one seed still
    // gives the same run, looks included.
    static float CosmeticRange(float minInclusive, float maxInclusive);
};
