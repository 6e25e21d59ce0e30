/*
 * Runs a small world twice from the same seed and compares a hash of the final state, to catch
 * behaviour that depends on anything but the seed. The behaviours use timers, coroutines, spawning
 * and delayed destruction, all drawing from one shared random stream, so a change in their order
 * shows up in later values. Hashes are compared with others from the same process, not with a
 * stored number.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/util/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// FNV-1a over the bytes of the values fed to it.
class Hash {
public:
    // Hashes raw bytes, so T must be trivially copyable and have no padding; 0.0f and -0.0f count
    // as different.
    template <class T>
    void Add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

// Wanders by random steps, spawns copies of a template on a timer, and runs a routine
// that waits random times: every engine path whose order could differ between runs.
class Wanderer : public Behaviour {
public:
    Ref<GameObject> prefab;
    int spawned = 0;
    int routineSteps = 0;
    int invokes = 0;

    void Start() override {
        InvokeRepeating(&Wanderer::Spawn, Random::Range(0.1f, 0.5f), Random::Range(0.3f, 0.7f));
        StartCoroutine(Walk());
    }
    void Update() override {
        Vector3 step = Random::insideUnitSphere() * time().deltaTime;
        transform()->Translate(step, Space::World);
    }
    void Spawn() {
        // Counted before the early return, so the timer keeps showing in the hash after the third
        // copy.
        ++invokes;
        if (!prefab || spawned >= 3) return;
        ++spawned;
        Vector3 at = transform()->position() + Vector3(Random::Range(-2.0f, 2.0f), 0, Random::Range(-2.0f, 2.0f));
        GameObject* copy = Instantiate(prefab.get(), at, Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
        Destroy(copy, Random::Range(0.5f, 2.0f));
    }
    Routine Walk() {
        for (;;) {
            co_await Seconds{Random::Range(0.05f, 0.3f)};
            ++routineSteps;
            transform()->Rotate(Vector3::up(), static_cast<float>(Random::Range(-30, 31)));
        }
    }
};

// A spawned copy drifts forward and flips a coin each frame.
class Drifter : public Behaviour {
public:
    int heads = 0;
    void Update() override {
        transform()->Translate(Vector3::forward() * time().deltaTime);
        if (Random::Range(0, 2) == 1) ++heads;
    }
};

uint64_t RunWorld(uint64_t seed, int frames) {
    // Seeding comes before the world is built, so no draw during setup can depend on the stream
    // left by an earlier run.
    Random::InitState(seed);
    World world;
    GameObject* prefab = world.CreateTemplate("Drifter");
    prefab->AddComponent<Drifter>();
    for (int i = 0; i < 8; ++i) {
        GameObject* o = world.CreateGameObject("w" + std::to_string(i));
        o->transform()->SetPosition({static_cast<float>(i), 0, 0});
        o->AddComponent<Wanderer>()->prefab = prefab;
    }
    for (int i = 0; i < frames; ++i) world.Step();

    Hash h;
    h.Add(world.objects().size());
    for (GameObject* o : world.objects()) {
        Vector3 p = o->transform()->position();
        Quaternion q = o->transform()->rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h.Add(f);
        if (auto* w = o->GetComponent<Wanderer>()) {
            for (int n : {w->spawned, w->routineSteps, w->invokes}) h.Add(n);
        }
        if (auto* d = o->GetComponent<Drifter>()) h.Add(d->heads);
    }
    // The next bits depend on how many draws were made, so a run with one extra draw differs even
    // if the objects look the same.
    h.Add(Random::NextBits());
    return h.value();
}

TEST(Determinism, SameSeedSameWorldAfterManyFrames) {
    uint64_t first = RunWorld(1234, 600);
    uint64_t second = RunWorld(1234, 600);
    EXPECT_EQ(first, second);
}

// Guards the test above: a hash that ignored its input would pass there but fail here.
TEST(Determinism, TheHashSeesADifferentSeedAndADifferentLength) {
    uint64_t base = RunWorld(1234, 600);
    EXPECT_NE(RunWorld(99, 600), base);
    EXPECT_NE(RunWorld(1234, 599), base);
}

}  // namespace
