/*
 * Sets up a test's World by entering its context first, so the static setters that follow write
 * into that World.
 */
#include "support/TestWorld.h"

#include "platform/store/DataFolder.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/util/Random.h"

Settings TestWorld::Offline() {
    Settings offline;
    offline.ipGeolocationUrl.clear();
    return offline;
}

TestWorld::TestWorld(const Setup& setup) {
    GameContext::Scope in(world.context());
    if (setup.settings) Settings::SetCurrent(*setup.settings);
    PlayerPrefs::SetStore(&store);
    DataFolder::Set(folder.path());
    if (setup.seed) Random::InitState(*setup.seed);
    // With both flags stored, a scene loaded later finds the tutorial already finished.
    if (setup.pastTheTutorial) {
        PlayerPrefs::SetInt("TutorialEnd", 1);
        PlayerPrefs::SetInt("FirstJoin", 1);
        PlayerPrefs::Save();
    }
}
