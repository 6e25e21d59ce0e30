// The coming night's wave, known by day: what ComingWave tells is exactly what the night then
// releases, kind by kind and in order, for the hand-written levels and the random ones above.
#include "WaveTestScene.h"

#include "platform/util/Random.h"

#include <gtest/gtest.h>

TEST(ComingWave, TellsByDayExactlyWhatTheNightReleasesOnLevelsOneToHundredAndTen) {
    Random::InitState(7);
    for (int level = 1; level <= 110; ++level) {
        WaveTestScene scene;
        scene.SetNight(level);
        scene.spawner->spawnDelay = 0.02f;
        const std::vector<int> told = scene.spawner->ComingWave();
        // The day goes on: other draws of the generator, and the panel asking again.
        for (int i = 0; i < 5; ++i) Random::Range(0, 1000);
        EXPECT_EQ(scene.spawner->ComingWave(), told) << "level " << level;

        scene.spawner->ZombiSpawnla();
        std::vector<int> counted(scene.templates.size(), 0);
        for (int position : told) ++counted[static_cast<size_t>(position)];
        EXPECT_EQ(scene.spawner->WaveByKind(), counted) << "level " << level;
        scene.ReleaseAll();
        EXPECT_EQ(scene.ReleasedKinds(), told) << "level " << level;
        EXPECT_EQ(static_cast<int>(told.size()), level <= 100 ? scene.spawner->maxZombies : 100) << "level " << level;
    }
}

TEST(ComingWave, ARandomWaveOnceReleasedIsNotToldAgain) {
    Random::InitState(11);
    WaveTestScene scene;
    scene.SetNight(140);
    const std::vector<int> first = scene.spawner->ComingWave();
    scene.spawner->ZombiSpawnla();
    // The same level fought again (a run that came back to it) gets a wave of its own.
    EXPECT_NE(scene.spawner->ComingWave(), first);
}

TEST(ComingWave, ALevelWithoutARuleComesEmpty) {
    WaveTestScene scene;
    scene.SetNight(0);
    EXPECT_TRUE(scene.spawner->ComingWave().empty());
}
