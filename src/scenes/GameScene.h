#pragma once
// The game scene, built in code: the level, the templates (made once per World, found on
// every later load), the HUD, the player, the managers and the day's placement and supplies, with
// every reference the components need and every button bound.
//
//   int index = GameScene::Register(world);   // scene 0, "Game"
//   world.LoadScene(index);
class World;

class GameScene {
public:
    // Registers the builder under the name "Game" and returns its build index.
    static int Register(World& world);
    // The builder itself: fills the world with the scene (within the load's Build batch).
    static void Build(World& world);
};
