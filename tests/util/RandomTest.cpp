/*
 * Checks the shared random generator: that a seed fixes its sequences, that ranges keep their
 * bounds, and that the draws are spread as they should be. The generator's state is global, so
 * each test seeds it before drawing. With fixed seeds the statistical checks give the same answer
 * on each run.
 */
#include "platform/util/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Reseeds the shared generator and leaves it n draws further on, so a caller that needs a known
// state afterwards must seed again.
std::vector<int> Draws(uint64_t seed, int n) {
    Random::InitState(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000));
    return out;
}

TEST(Random, HelloWorldSameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(42, 100), Draws(42, 100));
    EXPECT_NE(Draws(42, 100), Draws(43, 100));
}

TEST(Random, ReseedingRestartsTheSequenceAcrossAllDrawKinds) {
    auto mixed = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(-5, 5)));
            out.push_back(Random::Range(-1.0f, 1.0f));
            out.push_back(Random::value());
            out.push_back(Random::insideUnitSphere().x);
        }
        return out;
    };
    Random::InitState(7);
    std::vector<float> first = mixed();
    Random::InitState(7);
    EXPECT_EQ(mixed(), first);
}

TEST(Random, CosmeticDrawsLeaveTheGameSequenceAloneAndFollowTheSeed) {
    const std::vector<int> plain = Draws(42, 20);
    Random::InitState(42);
    std::vector<int> interleaved;
    std::vector<float> looks;
    for (int i = 0; i < 20; ++i) {
        looks.push_back(Random::CosmeticRange(-2.0f, 2.0f));
        interleaved.push_back(Random::Range(0, 1000));
    }
    // Equal to the run without cosmetic draws, so those take nothing from the game sequence.
    EXPECT_EQ(interleaved, plain);
    for (float f : looks) {
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
    }
    Random::InitState(42);
    std::vector<float> again;
    // No game draws come between these, yet the values must match: the independence holds the
    // other way too, and InitState restarts both sequences.
    for (int i = 0; i < 20; ++i) again.push_back(Random::CosmeticRange(-2.0f, 2.0f));
    EXPECT_EQ(again, looks);
    EXPECT_NE(looks.front(), looks.back());
}

TEST(Random, IntRangeIsHalfOpen) {
    Random::InitState(1);
    // The fourth slot stands for the excluded bound 3. An even spread puts about 1000 of the 3000
    // draws in each of the others, so 800 leaves wide room for chance.
    std::array<int, 4> hits{};
    for (int i = 0; i < 3000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++hits[static_cast<size_t>(v)];
    }
    EXPECT_GT(hits[0], 800);
    EXPECT_GT(hits[1], 800);
    EXPECT_GT(hits[2], 800);
    EXPECT_EQ(hits[3], 0);
}

TEST(Random, IntRangeWithNegativesAndEmptyRanges) {
    Random::InitState(2);
    std::array<int, 5> hits{};
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        // Shifts -2..2 to the slots 0..4.
        ++hits[static_cast<size_t>(v + 2)];
    }
    for (int h : hits) EXPECT_GT(h, 0);
    // An empty or reversed range answers its first bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 4), 5);
    EXPECT_EQ(Random::Range(7, 8), 7);
}

TEST(Random, FloatRangeIsClosedAndReachesBothEnds) {
    Random::InitState(3);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Range(2.0f, 5.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 5.0f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
    // value() takes 2^24 evenly spaced values from 0 to 1 inclusive, so each end turns up
    // about once in 16.7 million draws.
    bool sawZero = false, sawOne = false;
    // The cap allows about 12 expected hits for each end, so missing one is very unlikely; the
    // loop stops as soon as both were seen.
    for (int i = 0; i < 200'000'000 && !(sawZero && sawOne); ++i) {
        float v = Random::value();
        sawZero |= v == 0.0f;
        sawOne |= v == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST(Random, InsideUnitSphereStaysInsideAndFillsIt) {
    Random::InitState(4);
    Vector3 sum;
    int outerShell = 0;
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
        Vector3 p = Random::insideUnitSphere();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
        if (p.magnitude() > 0.9f) ++outerShell;
        sum += p;
    }
    // The shell beyond 0.9 holds 1 - 0.9^3 = 27% of the volume.
    EXPECT_GT(outerShell, n / 5);
    // An even filling averages out near the centre, while a lean to one side would move the mean
    // away.
    EXPECT_LT((sum / static_cast<float>(n)).magnitude(), 0.05f);
}

}  // namespace
