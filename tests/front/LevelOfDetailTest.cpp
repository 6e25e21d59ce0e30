// Which instances the sun's pass may draw with a mesh's coarse twin: the thin ones, by their
// section in the map's texels, and never a kind without a twin nor anything in a full pass.
#include "app/front/LevelOfDetail.h"
#include "app/front/Meshes.h"

#include <gtest/gtest.h>

namespace {

// A unit mesh scaled by `across` round its axis and `along` it, turned a quarter round z.
MeshInstance Scaled(float across, float along) {
    MeshInstance m;
    m.model = {0, across, 0, 0, -along, 0, 0, 0, 0, 0, across, 0, 5, 1, 3, 1};
    return m;
}

constexpr int kLimb = static_cast<int>(ArtMesh::Limb);
constexpr int kBall = static_cast<int>(ArtMesh::Ball);
constexpr float kTexelsPerMetre = 10;  // 2 texels of radius: 0.2 m, 0.4 m across

TEST(LevelOfDetailTest, OnlyTheThinOnesOfAKindWithATwinAreDrawnCoarse) {
    const LevelOfDetail sun = LevelOfDetail::Parallel(kTexelsPerMetre);
    struct Case {
        int kind;
        float across, along;
        bool coarse;
    };
    for (const Case& c : std::initializer_list<Case>{
             {kLimb, 0.12f, 0.8f, true},    // an arm: a little over a texel of radius
             {kLimb, 0.39f, 0.3f, true},    // just under two texels, however short
             {kLimb, 0.41f, 0.3f, false},   // just over
             {kLimb, 0.1f, 3.0f, true},     // a long thin pole: its length does not count
             {kBall, 0.3f, 0.3f, true},     // a head
             {kBall, 0.3f, 0.5f, false},    // a ball is as wide as its widest way
             {static_cast<int>(PrimitiveType::Capsule), 0.1f, 0.1f, false},  // no twin
             {static_cast<int>(PrimitiveType::Cube), 0.1f, 0.1f, false},
         })
        EXPECT_EQ(sun.Coarse(c.kind, Scaled(c.across, c.along)), c.coarse) << c.kind << " " << c.across << " " << c.along;
}

TEST(LevelOfDetailTest, AFullPassAndAFinerMapKeepEveryFullMesh) {
    EXPECT_FALSE(LevelOfDetail::Full().Coarse(kLimb, Scaled(0.01f, 0.01f)));
    EXPECT_TRUE(LevelOfDetail::Parallel(kTexelsPerMetre).Coarse(kLimb, Scaled(0.2f, 1)));
    EXPECT_FALSE(LevelOfDetail::Parallel(4 * kTexelsPerMetre).Coarse(kLimb, Scaled(0.2f, 1)));
}

}  // namespace
