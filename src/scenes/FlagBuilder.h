#pragma once
// The country flag of the level: a pole near the open middle with the flag on a quad at its
// top, and the CountryFlagManager that paints it (the list of flags from FlagArt). The pole
// stands clear of the navigation mesh and of every collider: it is dressing only.
class Renderer;
class World;

class FlagBuilder {
public:
    static constexpr float kPoleHeight = 6.0f;  // m above the ground
    static constexpr float kRadius = 16.0f;     // m from the middle, between the middle and the crates

    // Returns the renderer the flag is painted on.
    static Renderer* Build(World& world);
};
