/*
 * Feeds the world's clock and its active objects, in the world's order, into one running 64-bit
 * hash; the wider form goes on to feed the preferences into the same hash. The tracker chooses
 * between them after each frame. What is fed and in which order is part of the result, so a change
 * to either makes earlier recorded hashes stop matching.
 */
#include "app/recordings/StateHash.h"

#include "app/report/RunObserver.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"

#include <bit>
#include <string_view>

namespace {

// FNV-1a, 64 bits: small, and the same on every machine for the same bytes.
class Fnv {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
    }
    // The length goes in after the bytes so that neighbouring texts keep their borders: "ab" then
    // "c" feeds other bytes than "a" then "bc".
    void Text(std::string_view s) {
        Bytes(s.data(), s.size());
        Number(s.size());
    }
    void Number(uint64_t v) { Bytes(&v, sizeof v); }
    void Float(float f) { Number(std::bit_cast<uint32_t>(f)); }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

void HashWorld(const World& world, Fnv& h) {
    // The game's clock too: a frame stepped by another time is another game, even when
    // nothing happened to move in it.
    h.Number(std::bit_cast<uint64_t>(world.time().timeAsDouble));
    for (const GameObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        h.Text(o->name);
        const Vector3 p = o->transform()->position();
        const Quaternion q = o->transform()->rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h.Float(f);
    }
}

}  // namespace

uint64_t StateHash::OfWorld(const World& world) {
    Fnv h;
    HashWorld(world, h);
    return h.value();
}

uint64_t StateHash::OfWorldAndStore(const World& world) {
    Fnv h;
    HashWorld(world, h);
    if (PreferenceStore* store = PlayerPrefs::GetStore())
        for (const PrefEntry& e : store->Entries()) {
            if (e.key == EncryptedPlayerPrefs::COUNTRY_CODE_KEY) continue;
            h.Text(e.key);
            // The type's index goes in first, so an int and a float with the same 32 bits count as
            // different.
            h.Number(e.value.index());
            if (const int* i = std::get_if<int>(&e.value)) h.Number(static_cast<uint64_t>(*i));
            if (const float* f = std::get_if<float>(&e.value)) h.Float(*f);
            if (const std::string* s = std::get_if<std::string>(&e.value)) h.Text(*s);
        }
    return h.value();
}

std::vector<RecordedHash> StateHash::Tracker::AfterFrame(long long frame, const World& world,
                                                         const std::vector<RunEvent>& events) {
    std::vector<RecordedHash> due;
    // A night's end gets a hash of its own, store included, under the night that ended, and moves
    // night_ on. Ending night 1 on frame 4200 gives two entries: night 1 with endOfNight, then,
    // since 4200 % 60 is 0, night 2 over the world alone.
    for (const RunEvent& e : events) {
        if (e.kind == RunEvent::Kind::NightStart) night_ = e.night;
        if (e.kind == RunEvent::Kind::NightEnd) {
            due.push_back({frame, e.night, true, OfWorldAndStore(world)});
            night_ = e.night + 1;
        }
    }
    if (frame % kEvery == 0) due.push_back({frame, night_, false, OfWorld(world)});
    return due;
}
