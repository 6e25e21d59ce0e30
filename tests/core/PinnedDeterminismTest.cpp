// The whole engine, pinned: a small scene with falling bodies, a character mover and a crowd
// crossing obstacles, stepped a fixed number of frames, hashes to one value written here. Any
// change to what Bullet, Recast/Detour or our own stepping compute, from a new package of the
// distribution to an edit in the frame loop, changes it.
#include "nav/NavTestLevel.h"
#include "physics/PhysicsTestScene.h"
#include "platform/core/World.h"
#include "platform/util/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// FNV-1a over the bits of the floats fed to it.
class Hash {
public:
    void Add(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) h_ = (h_ ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
    }
    void Add(const Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const Quaternion& q) {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

constexpr int kFrames = 600;  // ten seconds of the headless frame

uint64_t RunScene() {
    Random::InitState(24);
    World world;
    navtest::SiegeLevel(world);
    MakeGround(world, 0, 120);

    // A pile of boxes and balls dropped onto each other and the ground.
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        const Vector3 at{Random::Range(-5.0f, 5.0f), 2.0f + 1.5f * static_cast<float>(i), Random::Range(-5.0f, 5.0f)};
        GameObject* o = (i % 2 == 0) ? MakeBox(world, "Crate", at, {1, 1, 1}, Quaternion::Euler(0, 15.0f * i, 20))
                                     : MakeSphere(world, "Ball", at, 0.5f);
        Rigidbody* body = o->AddComponent<Rigidbody>();
        body->velocity = {Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f)};
        bodies.push_back(body);
    }

    // A crowd from the four corners to the far side, through the obstacle grid.
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 24; ++i) {
        const float along = -40.0f + 80.0f * static_cast<float>(i % 6) / 5.0f;
        const Vector3 spots[4] = {{along, 0, -50}, {50, 0, along}, {-along, 0, 50}, {-50, 0, -along}};
        NavMeshAgent* agent = navtest::Agent(world, spots[i / 6]);
        agents.push_back(agent);
    }
    world.Step();
    for (size_t i = 0; i < agents.size(); ++i) {
        const Vector3 from = agents[i]->transform()->position();
        agents[i]->SetDestination({-from.x * 0.8f, 0, -from.z * 0.8f});
    }

    // A character mover walking a square round the pile.
    GameObject* walker = MakeCapsule(world, "Walker", {8, 0, 0});
    CharacterController* mover = walker->AddComponent<CharacterController>();
    for (int frame = 0; frame < kFrames; ++frame) {
        const int leg = (frame / 120) % 4;
        const Vector3 headings[4] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};
        mover->Move((headings[leg] * 3.0f + Vector3{0, -9.81f, 0}) * World::kHeadlessFrame);
        world.Step();
    }

    Hash hash;
    for (Rigidbody* body : bodies) {
        hash.Add(body->transform()->position());
        hash.Add(body->transform()->rotation());
        hash.Add(body->velocity);
    }
    for (NavMeshAgent* agent : agents) {
        hash.Add(agent->transform()->position());
        hash.Add(agent->velocity());
    }
    hash.Add(walker->transform()->position());
    return hash.value();
}

std::string Hex(uint64_t v) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
    return text;
}

}  // namespace

// The value the scene above gave when it was pinned.
constexpr uint64_t kPinned = 0xb6ffb411684f520cull;

TEST(PinnedDeterminism, PhysicsAndTheCrowdGiveThePinnedHashAfterTenSeconds) {
    const uint64_t got = RunScene();
    EXPECT_EQ(got, RunScene()) << "two runs of one process disagree: something reads state it should not";
    EXPECT_EQ(Hex(got), Hex(kPinned))
        << "The pinned scene now ends elsewhere. Bullet, Recast/Detour or the engine's stepping compute "
           "something different from when it was pinned (a new package of the distribution, a changed "
           "solver setting, an edit to the frame loop). If that change is meant: check that the game "
           "still plays as it should (./dev test passes, nightsiege simulate's nights read right), then "
           "re-pin by setting kPinned in tests/core/PinnedDeterminismTest.cpp to "
        << Hex(got) << ".";
}
