#include "platform/util/Random.h"
#include "platform/context/GameContext.h"

namespace {

// splitmix64 seeds a xoshiro256** state: small, fast and identical everywhere.
struct Xoshiro {
    uint64_t s[4];
    void Seed(uint64_t seed) {
        for (auto& word : s) {
            // Advancing the seed before mixing gives each state word a different input, so even
            // seed 0 avoids an all-zero state, from which Next could never leave zero.
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        uint64_t result = Rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

// A game's two streams. A new game continues from the streams its caller seeded, so
// `Random::InitState(seed)` before a World is made seeds that World's game.
struct Streams {
    Xoshiro game;
    Xoshiro cosmetic;
    Streams() {
        game.Seed(0);
        cosmetic.Seed(~uint64_t{0});
    }
    static Streams Inherit(const Streams& parent) { return parent; }
};

Streams& Current() { return GameContext::Current().Get<Streams>(); }
Xoshiro& Generator() { return Current().game; }
Xoshiro& CosmeticGenerator() { return Current().cosmetic; }

float UnitFloat(uint64_t bits) {
    // 24 random bits over 2^24 - 1 reaches 1.0 exactly, so both ends are included.
    return static_cast<float>(bits >> 40) / static_cast<float>((1u << 24) - 1);
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Generator().Seed(seed);
    // The complement always differs from the seed, so the two generators start from different
    // states.
    CosmeticGenerator().Seed(~seed);
}

uint64_t Random::NextBits() { return Generator().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening first matters: the distance between two ints can exceed the int range.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the bias below 2^-32 for any span a game uses.
    uint64_t r = (NextBits() >> 32) * span >> 32;
    // For Range(1, 7) span is 6; a draw whose upper half is 2^31 gives r = 3 and the result 4.
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Random::value() { return UnitFloat(NextBits()); }

float Random::CosmeticRange(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * UnitFloat(CosmeticGenerator().Next());
}

float Random::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * value(); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Braces fix the order of the draws as x, y, z; candidates outside the sphere are dropped,
        // so the number of draws varies in threes.
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}
