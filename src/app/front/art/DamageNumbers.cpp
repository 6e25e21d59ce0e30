#include "app/front/art/DamageNumbers.h"
#include "platform/context/GameContext.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Known {
    int health = 0;
    float seen = 0;
    int hits = 0;  // numbers shown so far, so quick hits stand side by side, not on top
};

struct Rising {
    Vector3 at;
    int amount = 0;
    float born = 0;
};

// What the window knows of this game's health bars and the numbers rising from them.
struct Seen {
    std::unordered_map<const void*, Known> healths;
    std::vector<Rising> numbers;
};
Seen& Memory() { return GameContext::Current().Get<Seen>(); }
std::unordered_map<const void*, Known>& Healths() { return Memory().healths; }
std::vector<Rising>& Numbers() { return Memory().numbers; }

}  // namespace

void DamageNumbers::See(const void* key, int health, const Vector3& head, float now) {
    auto [it, fresh] = Healths().try_emplace(key, Known{health, now});
    Known& k = it->second;
    // A clock that went back, or a long absence, is another zombie at the same address.
    const bool same = !fresh && now >= k.seen && now - k.seen < 1.0f;
    if (same && health < k.health) {
        const float aside = 0.6f * static_cast<float>(k.hits++ % 3 - 1);
        Numbers().push_back({head + Vector3{aside, 0.25f * static_cast<float>(k.hits % 2), 0}, k.health - std::max(0, health), now});
    }
    k.health = health;
    k.seen = now;
}

void DamageNumbers::Add(SceneFrame& frame, float now) {
    auto& numbers = Numbers();
    std::erase_if(numbers, [&](const Rising& r) { return now < r.born || now - r.born > kSeconds; });
    std::erase_if(Healths(), [&](const auto& e) { return now < e.second.seen || now - e.second.seen > 2.0f; });
    for (const Rising& r : numbers) {
        const float t = (now - r.born) / kSeconds;
        frame.texts.push_back({r.at + Vector3{0, kRise * t, 0}, std::to_string(r.amount),
                               Color(1.0f, 0.85f - 0.3f * t, 0.3f, 1 - t * t), 0.45f, TextAnchor::MiddleCenter});
    }
}
