#pragma once
// A memory preference store and a temporary data folder for each test; the default settings
// (scramble key 90) unless a test installs others.
#include <gtest/gtest.h>

#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"
#include "store/TempFolder.h"

class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() {
        Settings::SetCurrent(Settings{});
        PlayerPrefs::SetStore(&store);
        DataFolder::Set(folder.path());
    }
    ~EconomyTest() override {
        Files::SetFailBeforeRenameForTesting(false);
        PlayerPrefs::SetStore(nullptr);
        DataFolder::Set({});
        Settings::SetCurrent(Settings{});
    }

    static void UseScrambleKey(int key) {
        Settings settings;
        settings.scrambleKey = key;
        Settings::SetCurrent(settings);
    }

    TempFolder folder;
    MemoryPreferenceStore store;
};
