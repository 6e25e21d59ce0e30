#include "platform/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::SetStore(&store_); }
    // PlayerPrefs holds a plain pointer, so it is cleared here while store_ still exists.
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }

    MemoryPreferenceStore store_;
    LogCapture log_;
};

// The whole round: install the real store, write, save, and find the value after a restart.
TEST(PlayerPrefs, HelloWorldValueSurvivesARestart) {
    TempFolder folder;
    {
        // The inner scope destroys this store before the second one opens the same folder, as a
        // real restart would.
        SqlitePreferenceStore store(folder.path());
        PlayerPrefs::SetStore(&store);
        PlayerPrefs::SetInt("Night", 5);
        EXPECT_TRUE(PlayerPrefs::Save());
    }
    SqlitePreferenceStore store(folder.path());
    PlayerPrefs::SetStore(&store);
    EXPECT_EQ(PlayerPrefs::GetInt("Night", 1), 5);
    // Uninstalled by hand, because this test has no fixture and the local store is about to go.
    PlayerPrefs::SetStore(nullptr);
}

TEST_F(PlayerPrefsTest, AbsentKeysGiveTheDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "TR"), "TR");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

TEST_F(PlayerPrefsTest, ReadingAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("AutoShoot", 1);
    PlayerPrefs::SetString("countryCode", "DE");
    PlayerPrefs::SetFloat("volume", 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("AutoShoot", "none"), "none");
    // Numbers are not converted either: a stored int 1 read as a float gives the default 2.0.
    EXPECT_EQ(PlayerPrefs::GetFloat("AutoShoot", 2.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("countryCode", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("AutoShoot"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("countryCode"), "DE");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
}

TEST_F(PlayerPrefsTest, WritesWaitForSave) {
    PlayerPrefs::SetInt("TutorialEnd", 1);
    // Reopening without a save drops the write.
    store_.Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("TutorialEnd"));

    PlayerPrefs::SetInt("TutorialEnd", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    store_.Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialEnd"), 1);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, FailedSaveReportsFalseAndKeepsTheWrite) {
    store_.failSave = true;
    PlayerPrefs::SetInt("Night", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log_.Contains("Could not save preferences: the memory store is set to fail."));
    store_.failSave = false;
    // The write is not repeated here. It stayed pending through the failed save, and this second
    // try stores it.
    EXPECT_TRUE(PlayerPrefs::Save());
    store_.Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Night"), 2);
}

// Saves inside a batch land in one commit at its end; a restart in between finds none of them.
TEST_F(PlayerPrefsTest, BatchGathersSavesIntoOneCommit) {
    {
        PlayerPrefs::Batch outer;
        PlayerPrefs::SetInt("money", 0);
        // Inside a batch Save returns true although nothing is committed yet, so the result says
        // nothing about the disk.
        EXPECT_TRUE(PlayerPrefs::Save());
        {
            PlayerPrefs::Batch inner;
            PlayerPrefs::SetInt("stock", 1);
            EXPECT_TRUE(PlayerPrefs::Save());
        }
        EXPECT_EQ(store_.commits, 0);  // the inner batch does not close the outer one
        EXPECT_TRUE(store_.HasPendingWrites());
    }
    // Closing the outer batch makes one commit out of the two saves.
    EXPECT_EQ(store_.commits, 1);
    store_.Reopen();
    // The default of 9 shows that the 0 was really stored.
    EXPECT_EQ(PlayerPrefs::GetInt("money", 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("stock"), 1);

    // Without a save inside, closing commits nothing; after the batch, Save() commits at once again.
    { PlayerPrefs::Batch idle; }
    EXPECT_EQ(store_.commits, 1);
    PlayerPrefs::SetInt("stock", 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(store_.commits, 2);
}

TEST_F(PlayerPrefsTest, FailedBatchCommitKeepsEveryWritePendingAndReportsIt) {
    store_.failSave = true;
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetInt("money", 0);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("stock", 1);
    PlayerPrefs::Save();
    EXPECT_FALSE(batch.Commit());
    // True here does not mean that the writes landed. A caller has to keep the result of the first
    // Commit.
    EXPECT_TRUE(batch.Commit());  // closed already: nothing more to do
    store_.Reopen();              // killed before the disk came back: neither write landed
    EXPECT_FALSE(PlayerPrefs::HasKey("money"));
    EXPECT_FALSE(PlayerPrefs::HasKey("stock"));
}

// A purchase the store refuses must show as never made: every key written inside a restoring
// batch reads as it did before, absent keys absent again, and nothing wrong lands later.
TEST_F(PlayerPrefsTest, FailedRestoringBatchPutsEveryKeyBackAsItWas) {
    PlayerPrefs::SetInt("coin", 5000);
    PlayerPrefs::SetString("plate", "OLD");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("pendingBefore", 7);  // not yet committed when the batch opens
    store_.failSave = true;
    {
        PlayerPrefs::Batch purchase(PlayerPrefs::Batch::OnFailure::Restore);
        PlayerPrefs::SetInt("coin", 2000);
        PlayerPrefs::SetInt("coin", 1000);  // the first write's old value is the one kept
        PlayerPrefs::SetInt("WheelN3", 1);
        PlayerPrefs::SetString("plate", "NEW");
        PlayerPrefs::SetInt("pendingBefore", 8);
        PlayerPrefs::DeleteKey("plate");
        PlayerPrefs::Save();
        EXPECT_FALSE(purchase.Commit());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 5000);
    EXPECT_FALSE(PlayerPrefs::HasKey("WheelN3"));
    EXPECT_EQ(PlayerPrefs::GetString("plate"), "OLD");
    EXPECT_EQ(PlayerPrefs::GetInt("pendingBefore"), 7);
    store_.failSave = false;
    ASSERT_TRUE(PlayerPrefs::Save());
    store_.Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 5000);
    EXPECT_FALSE(PlayerPrefs::HasKey("WheelN3"));
    EXPECT_EQ(PlayerPrefs::GetInt("pendingBefore"), 7);

    // Once closed, a later batch starts with nothing remembered, and a plain one keeps its writes.
    store_.failSave = true;
    {
        PlayerPrefs::Batch plain;
        PlayerPrefs::SetInt("coin", 1);
        PlayerPrefs::Save();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1);
}

TEST_F(PlayerPrefsTest, WithoutAStoreCallsGiveDefaultsAndLogOnce) {
    PlayerPrefs::SetStore(nullptr);
    EXPECT_EQ(PlayerPrefs::GetStore(), nullptr);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("a", "x"), "x");
    EXPECT_EQ(PlayerPrefs::GetFloat("a", 0.5f), 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::Save());

    const std::string line = "PlayerPrefs has no store: call PlayerPrefs::SetStore at start-up. "
                             "Reads return their defaults and writes are dropped.";
    // Eight calls ran without a store, and together they leave this single line.
    EXPECT_EQ(log_.Count(line), 1);
    EXPECT_EQ(log_.lines().size(), 1u);

    PlayerPrefs::SetStore(&store_);
    EXPECT_EQ(PlayerPrefs::GetStore(), &store_);
    EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);  // the write without a store went nowhere
}

TEST_F(PlayerPrefsTest, RevisionMovesForWritesStraightToTheStoreAndForAnotherStore) {
    // The revision lets a reader notice changes without reading values. PlayerPrefs takes it from
    // the store instead of counting its own calls, so writes that go round it are seen too.
    const uint64_t start = PlayerPrefs::Revision();
    EXPECT_EQ(start, store_.Revision());
    PlayerPrefs::GetInt("Night", 1);
    EXPECT_EQ(PlayerPrefs::Revision(), start);
    PlayerPrefs::GetStore()->SetInt("Night", 2);  // past PlayerPrefs
    const uint64_t written = PlayerPrefs::Revision();
    EXPECT_NE(written, start);

    // A store made later never repeats a number, even one not written since it was made.
    MemoryPreferenceStore other;
    PlayerPrefs::SetStore(&other);
    EXPECT_NE(PlayerPrefs::Revision(), written);
    EXPECT_NE(PlayerPrefs::Revision(), start);
    // The first store goes back in before the local one is destroyed, and its revision is the same
    // as before the swap.
    PlayerPrefs::SetStore(&store_);
    EXPECT_EQ(PlayerPrefs::Revision(), written);

    PlayerPrefs::SetStore(nullptr);
    // 0 stands for having no store.
    EXPECT_EQ(PlayerPrefs::Revision(), 0u);
}

TEST_F(PlayerPrefsTest, ASaveHookWritesIntoTheCommitItRunsFor) {
    int night = 1;
    const int id = PlayerPrefs::AddSaveHook([&] {
        PlayerPrefs::SetInt("Story", night * 10);
        EXPECT_TRUE(PlayerPrefs::Save()) << "a Save from a hook is the commit under way";
    });
    night = 2;
    PlayerPrefs::SetInt("Night", night);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(store_.commits, 1);
    store_.Reopen();  // the app is killed right after that commit
    EXPECT_EQ(PlayerPrefs::GetInt("Night"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Story"), 20);

    {
        PlayerPrefs::Batch purchase;
        night = 3;
        PlayerPrefs::Save();  // deferred: the hook waits for the batch's commit
        EXPECT_EQ(PlayerPrefs::GetInt("Story"), 20);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Story"), 30);
    EXPECT_EQ(store_.commits, 2);

    PlayerPrefs::RemoveSaveHook(id);
    night = 4;
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("Story"), 30);
}

TEST_F(PlayerPrefsTest, SaveHooksRunInTheOrderAddedAndOneMayRemoveAnother) {
    std::string order;
    int second = 0;
    const int first = PlayerPrefs::AddSaveHook([&] {
        order += "a";
        PlayerPrefs::RemoveSaveHook(second);
    });
    second = PlayerPrefs::AddSaveHook([&] { order += "b"; });
    PlayerPrefs::Save();
    PlayerPrefs::Save();
    EXPECT_EQ(order, "aba") << "the commit under way still runs what it began with";
    PlayerPrefs::RemoveSaveHook(first);
}
