#pragma once
// The few values the game keeps class-wide, outside any scene: the live zombie list, the
// player-dead flag, the live count of the wave, the run's kill count, the bullet pool, the
// listener volume and the save table of defence templates. A scene reload keeps them on
// purpose (a revive reloads the scene mid-run); a new game session and every test fixture
// start from their defaults through this one function, so a value left by a previous run in
// the same process (or by the previous test) never leaks into the next.
//
// A class-wide value added to the game gets its reset here, next to the others.
//
//   ResetClassWideValues();
//   world.LoadScene(GameScene::Register(world));
void ResetClassWideValues();
