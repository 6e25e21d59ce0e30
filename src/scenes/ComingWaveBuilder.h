#pragma once
// The day screen's panel on the coming night (ComingWavePanel): under the next-night button,
// between the day buttons on the left and the forecast on the right, above the field.
class Transform;
class World;
class ZombieSpawner;

class ComingWaveBuilder {
public:
    static constexpr int kCells = 6;  // kinds shown one by one; more end in a "+N" cell

    // `mainPanel` is the day controls' group, so the panel hides with them by night and while placing.
    static void Build(World& world, Transform* mainPanel, ZombieSpawner* spawner);
};
