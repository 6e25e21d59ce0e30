#pragma once
// A run of the game as the app makes it: a temporary data folder with its SQLite preference
// store, the default settings, a seeded generator and the class-wide game state cleared.
#include <gtest/gtest.h>

#include "app/session/GameSession.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Json.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/util/Random.h"
#include "store/TempFolder.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings offline;
        offline.ipGeolocationUrl.clear();  // no test reaches the internet for the country flag
        Settings::SetCurrent(offline);
        OpenStore();
        Random::InitState(5);
        PastTheTutorial();
    }
    // A returning player, whose first-run tutorial is behind them (a fresh start erases the
    // store and leads through the tutorial; its tests say so with StartFresh()).
    void PastTheTutorial() {
        PlayerPrefs::SetInt("TutorialEnd", 1);
        PlayerPrefs::SetInt("FirstJoin", 1);
        PlayerPrefs::Save();
    }
    void StartFresh() {
        PlayerPrefs::DeleteKey("TutorialEnd");
        PlayerPrefs::DeleteKey("FirstJoin");
        PlayerPrefs::Save();
    }
    void TearDown() override {
        PlayerPrefs::SetStore(nullptr);
        store.reset();
        DataFolder::Set({});
    }
    // Opens the data folder's store as a fresh start of the app does.
    void OpenStore() {
        PlayerPrefs::SetStore(nullptr);
        store.reset();
        DataFolder::Set(folder.path());
        store = std::make_unique<SqlitePreferenceStore>(folder.path());
        PlayerPrefs::SetStore(store.get());
    }

    static std::vector<Json> JsonLines(const std::string& text) {
        std::vector<Json> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            Json j = Json::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << line;
            lines.push_back(j);
        }
        return lines;
    }
    static std::vector<Json> Events(const std::vector<Json>& lines, const std::string& kind) {
        std::vector<Json> out;
        for (const Json& j : lines)
            if (j.value("event", "") == kind) out.push_back(j);
        return out;
    }

    TempFolder folder;
    std::unique_ptr<SqlitePreferenceStore> store;
};
