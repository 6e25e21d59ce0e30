#pragma once
// The autopilot's hand on the skill panel: while the panel is open it taps one open step a
// frame until no point is left, then closes the panel. The order is easy to follow: the row
// with the fewest steps taken comes first, ties going to health, then reload, then speed,
// then regeneration. It sees only the buttons (an open step answers taps, a taken one does not).
#include <array>

class World;

class SkillSpender {
public:
    static constexpr std::array<int, 4> kRowPreference{2, 1, 0, 3};  // health, reload, speed, regeneration

    explicit SkillSpender(World& world) : world_(world) {}

    // True while the skill panel is on screen (the rest of the day waits for it).
    bool Play();

private:
    World& world_;
};
