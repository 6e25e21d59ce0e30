// Behaviour every preference store shares, run against the SQLite store and the memory store.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

// One kind of store plus the way to restart it.
class StoreUnderTest {
public:
    // Virtual because the fixture destroys its subject through this base type.
    virtual ~StoreUnderTest() = default;
    virtual PreferenceStore& store() = 0;
    // Acts as a restart: saved values must come back and unsaved ones must be gone.
    virtual void Reopen() = 0;
};

class SqliteUnderTest : public StoreUnderTest {
public:
    SqliteUnderTest() : store_(std::make_unique<SqlitePreferenceStore>(folder_.path())) {}
    PreferenceStore& store() override { return *store_; }
    void Reopen() override {
        // The old store is destroyed first. Assigning the new one directly would open the folder a
        // second time while the first store still had it open.
        store_.reset();
        store_ = std::make_unique<SqlitePreferenceStore>(folder_.path());
    }

private:
    // Declared before the store, so the folder exists when the store opens and is removed only
    // after the store has closed.
    TempFolder folder_;
    std::unique_ptr<SqlitePreferenceStore> store_;
};

class MemoryUnderTest : public StoreUnderTest {
public:
    PreferenceStore& store() override { return store_; }
    // The memory store has no folder to load from, so the same object goes back to its last saved
    // state.
    void Reopen() override { store_.Reopen(); }

private:
    MemoryPreferenceStore store_;
};

// Runs every test once for each kind of store, chosen by the name in the parameter. A new store
// should be added here and in the list below, so that it has to keep the same rules.
class PreferenceStoreContract : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Compared as a string, because comparing two char pointers would compare addresses.
        if (std::string(GetParam()) == "sqlite") {
            subject_ = std::make_unique<SqliteUnderTest>();
        } else {
            subject_ = std::make_unique<MemoryUnderTest>();
        }
    }
    // Call this again after Reopen instead of keeping the reference: the SQLite variant replaces
    // its store object there.
    PreferenceStore& store() { return subject_->store(); }
    void Reopen() { subject_->Reopen(); }

    LogCapture log_;

private:
    std::unique_ptr<StoreUnderTest> subject_;
};

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract, ::testing::Values("sqlite", "memory"));

TEST_P(PreferenceStoreContract, SavedValuesAreReadAfterReopen) {
    store().SetInt("Night", 7);
    store().SetFloat("Volume", 0.25f);
    store().SetString("countryCode", "TR");
    ASSERT_TRUE(store().Save());
    EXPECT_FALSE(store().HasPendingWrites());

    Reopen();
    EXPECT_EQ(store().GetInt("Night"), 7);
    EXPECT_EQ(store().GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store().GetString("countryCode"), "TR");
    // A normal round of save and reopen must not log anything.
    EXPECT_TRUE(log_.messages().empty());
}

TEST_P(PreferenceStoreContract, WriteNeverSavedIsGoneAfterReopen) {
    store().SetInt("Night", 3);
    ASSERT_TRUE(store().Save());
    // Three kinds of unsaved change follow the save: an overwrite, a new key and a delete. The
    // reopen has to drop them all and bring back the 3.
    store().SetInt("Night", 4);
    store().SetInt("PLAYER_MONEY", 100);
    store().DeleteKey("Night");

    Reopen();
    EXPECT_EQ(store().GetInt("Night"), 3);
    EXPECT_FALSE(store().HasKey("PLAYER_MONEY"));
    EXPECT_FALSE(store().HasPendingWrites());
}

TEST_P(PreferenceStoreContract, ReadsSeePendingWritesAndDeletes) {
    store().SetInt("a", 1);
    store().SetInt("b", 2);
    ASSERT_TRUE(store().Save());

    store().SetInt("a", 10);
    store().DeleteKey("b");
    store().SetString("c", "new");
    EXPECT_EQ(store().GetInt("a"), 10);
    EXPECT_FALSE(store().HasKey("b"));
    // The saved 2 still exists underneath, but the pending delete has to hide it.
    EXPECT_EQ(store().GetInt("b"), std::nullopt);
    EXPECT_EQ(store().GetString("c"), "new");
    EXPECT_TRUE(store().HasPendingWrites());

    ASSERT_TRUE(store().Save());
    Reopen();
    EXPECT_EQ(store().GetInt("a"), 10);
    EXPECT_FALSE(store().HasKey("b"));
    EXPECT_EQ(store().GetString("c"), "new");
}

TEST_P(PreferenceStoreContract, DeleteAllErasesEveryKeyWrittenBeforeIt) {
    store().SetInt("TutorialEnd", 1);
    store().SetString("Night", "scrambled");
    ASSERT_TRUE(store().Save());
    // One key is saved and this one is only pending, so DeleteAll has to clear both layers.
    store().SetInt("pendingBefore", 5);

    store().DeleteAll();
    // Written after DeleteAll, so it must survive. The order of the calls counts, also when they
    // are saved together.
    store().SetInt("FirstJoin", 1);
    EXPECT_FALSE(store().HasKey("TutorialEnd"));
    EXPECT_FALSE(store().HasKey("pendingBefore"));
    EXPECT_TRUE(store().HasKey("FirstJoin"));
    ASSERT_EQ(store().Entries().size(), 1u);

    ASSERT_TRUE(store().Save());
    Reopen();
    ASSERT_EQ(store().Entries().size(), 1u);
    EXPECT_EQ(store().GetInt("FirstJoin"), 1);
}

TEST_P(PreferenceStoreContract, DeleteAllNeverSavedLeavesTheStoreAsItWas) {
    store().SetInt("TutorialEnd", 1);
    ASSERT_TRUE(store().Save());
    // DeleteAll waits for Save like any other write.
    store().DeleteAll();
    Reopen();
    EXPECT_EQ(store().GetInt("TutorialEnd"), 1);
}

TEST_P(PreferenceStoreContract, ValueOfAnotherTypeReadsAsAbsent) {
    store().SetInt("GameVolume", 1);
    store().SetString("LAST_WEAPON", "Smg");
    ASSERT_TRUE(store().Save());
    Reopen();
    EXPECT_EQ(store().GetString("GameVolume"), std::nullopt);
    EXPECT_EQ(store().GetFloat("GameVolume"), std::nullopt);
    EXPECT_EQ(store().GetInt("LAST_WEAPON"), std::nullopt);
    // HasKey ignores the type, so a key can exist and still give nothing to a getter of another
    // type.
    EXPECT_TRUE(store().HasKey("GameVolume"));
    EXPECT_EQ(store().GetInt("GameVolume"), 1);
}

TEST_P(PreferenceStoreContract, RewritingAKeyWithAnotherTypeReplacesTheType) {
    store().SetInt("k", 1);
    ASSERT_TRUE(store().Save());
    store().SetString("k", "one");
    ASSERT_TRUE(store().Save());
    Reopen();
    // The old int must not remain beside the new text under the same key.
    EXPECT_EQ(store().GetInt("k"), std::nullopt);
    EXPECT_EQ(store().GetString("k"), "one");
}

TEST_P(PreferenceStoreContract, KeysAndTextsWithSqlSyntaxRoundTrip) {
    // The empty key is valid too. The key with a zero byte gets its length, 3 + 1 + 6 = 10, so
    // that it is not cut to "nul".
    const std::vector<std::string> keys = {
        "'); DROP TABLE prefs;--", "it's", "a;b", "\"quoted\"", "--", "", "key with spaces",
        "Ülke 🧟", std::string("nul\0inside", 10), "Robert'); DELETE FROM prefs WHERE ('1'='1"};
    for (const std::string& key : keys) store().SetString(key, key + "'; DROP TABLE prefs;--");
    ASSERT_TRUE(store().Save());

    Reopen();
    // The count would show keys that were merged, cut short or lost.
    ASSERT_EQ(store().Entries().size(), keys.size());
    for (const std::string& key : keys) {
        // Each value contains its own key, so a mix-up between two keys shows as well.
        EXPECT_EQ(store().GetString(key), key + "'; DROP TABLE prefs;--") << key;
    }
}

TEST_P(PreferenceStoreContract, ExtremeValuesRoundTrip) {
    const std::string longText(100000, 'x');
    store().SetInt("min", INT_MIN);
    store().SetInt("max", INT_MAX);
    store().SetInt("zero", 0);
    store().SetFloat("tiny", 1e-30f);
    store().SetFloat("negative", -0.1f);
    store().SetFloat("infinite", std::numeric_limits<float>::infinity());
    // SQLite turns a bound NaN into NULL, so this value needs care to come back as a float and not
    // as absent.
    store().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store().SetString("empty", "");
    store().SetString("long", longText);
    store().SetString("binary", std::string("a\0b\xff", 4));
    ASSERT_TRUE(store().Save());

    Reopen();
    EXPECT_EQ(store().GetInt("min"), INT_MIN);
    EXPECT_EQ(store().GetInt("max"), INT_MAX);
    EXPECT_EQ(store().GetInt("zero"), 0);
    EXPECT_EQ(store().GetFloat("tiny"), 1e-30f);
    EXPECT_EQ(store().GetFloat("negative"), -0.1f);
    EXPECT_EQ(store().GetFloat("infinite"), std::numeric_limits<float>::infinity());
    ASSERT_TRUE(store().GetFloat("nan").has_value());
    // NaN is not equal to itself, so an equality check could never pass here.
    EXPECT_TRUE(std::isnan(*store().GetFloat("nan")));
    EXPECT_EQ(store().GetString("empty"), "");
    EXPECT_EQ(store().GetString("long"), longText);
    EXPECT_EQ(store().GetString("binary"), std::string("a\0b\xff", 4));
}

TEST_P(PreferenceStoreContract, EntriesListEveryKeySortedWithItsType) {
    store().SetString("b", "text");
    store().SetInt("a", 1);
    ASSERT_TRUE(store().Save());
    store().SetFloat("c", 2.5f);
    // The list has to merge both layers: "a" is saved, "c" is only pending, and the saved "b" is
    // hidden by its pending delete. That leaves two entries in key order.
    store().DeleteKey("b");

    const std::vector<PrefEntry> entries = store().Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].type(), PrefType::Int);
    EXPECT_EQ(std::get<int>(entries[0].value), 1);
    EXPECT_EQ(entries[1].key, "c");
    EXPECT_EQ(entries[1].type(), PrefType::Float);
    EXPECT_EQ(PreferenceStore::TypeName(entries[1].type()), "float");
}

// Watchers skip their reads while the revision stays; every way the readable values can change
// must move it.
TEST_P(PreferenceStoreContract, EveryChangeMovesTheRevisionAndReadsDoNot) {
    // The steps run in this order on one store and build on each other: DeleteKey finds the "a"
    // set before it, and Save finds writes to commit. Writing the same value again also counts as
    // a change.
    const std::vector<std::pair<const char*, std::function<void(PreferenceStore&)>>> changes = {
        {"SetInt", [](PreferenceStore& s) { s.SetInt("a", 1); }},
        {"same value again", [](PreferenceStore& s) { s.SetInt("a", 1); }},
        {"SetFloat", [](PreferenceStore& s) { s.SetFloat("b", 0.5f); }},
        {"SetString", [](PreferenceStore& s) { s.SetString("c", "x"); }},
        {"Set", [](PreferenceStore& s) { s.Set("d", PrefValue{2}); }},
        {"DeleteKey", [](PreferenceStore& s) { s.DeleteKey("a"); }},
        {"Save", [](PreferenceStore& s) { ASSERT_TRUE(s.Save()); }},
        {"DeleteAll", [](PreferenceStore& s) { s.DeleteAll(); }},
    };
    for (const auto& [what, change] : changes) {
        const uint64_t before = store().Revision();
        change(store());
        // Only a difference is required, not a step of one, so a store may move its number by any
        // amount.
        EXPECT_NE(store().Revision(), before) << what;
        // Taken after the change, so the reads below are measured on their own.
        const uint64_t after = store().Revision();
        (void)store().GetInt("a");
        (void)store().GetString("c");
        (void)store().HasKey("b");
        (void)store().Entries();
        (void)store().HasPendingWrites();
        EXPECT_EQ(store().Revision(), after) << what << ": a read moved it";
    }
}

TEST_P(PreferenceStoreContract, ReopenMovesTheRevision) {
    store().SetInt("a", 1);
    const uint64_t before = store().Revision();
    Reopen();  // the unsaved write is gone
    // A reopen can change what is readable without any write, so a watcher that compares revisions
    // has to see a new number.
    EXPECT_NE(store().Revision(), before);
    // 0 is what PlayerPrefs reports without a store, so a real store must not use it.
    EXPECT_NE(store().Revision(), 0u);
}
