#pragma once
// The day screen's panel on the coming night (ComingWavePanel): top left, over the day buttons.
class Transform;
class World;
class ZombieSpawner;

class ComingWaveBuilder {
public:
    static constexpr int kCells = 3;  // kinds shown one by one; more end in a "+N" cell

    // `mainPanel` is the day controls' group, so the panel hides with them by night and while placing.
    static void Build(World& world, Transform* mainPanel, ZombieSpawner* spawner);
};
