/*
 * Checks where the game puts its data and its cache, and which file names it accepts inside the
 * data folder. Both the environment and the folder given to DataFolder::Set are shared by the
 * whole process. Tests that change variables therefore hold a SavedEnvironment, which restores
 * them on scope exit, and the tests of Path and FilePath call Set first instead of relying on what
 * an earlier test left.
 */
#include "platform/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "TempFolder.h"
#include "platform/log/Debug.h"

// Saves the variables the resolution reads and puts them back afterwards.
class SavedEnvironment {
public:
    // The values are copied into strings because a later setenv or unsetenv may invalidate what
    // getenv returned. An unset variable is kept as nullopt, apart from one set to empty text.
    SavedEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~SavedEnvironment() {
        for (const auto& [name, value] : saved_) Put(name, value);
    }
    // nullopt removes the variable, while an empty string leaves it set but empty. The tests need
    // both cases.
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // Any variable a test changes has to be listed here, or its value leaks into the tests that
    // run later.
    static constexpr const char* kNames[] = {"NIGHTSIEGE_DATA_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"};

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// One case of the resolution order. In each optional field nullopt means not given, and "" means
// given but empty.
struct Resolution {
    const char* name;
    std::optional<std::string> flag;
    std::optional<std::string> dataDir;  // NIGHTSIEGE_DATA_DIR
    std::optional<std::string> xdg;      // XDG_DATA_HOME
    std::optional<std::string> home;     // HOME
    std::string expected;
};

// GoogleTest finds this function through the type of its argument, so it has to stay in the
// namespace of Resolution. Failures then show the row's name instead of raw bytes.
static void PrintTo(const Resolution& row, std::ostream* out) { *out << row.name; }

class DataFolderResolution : public ::testing::TestWithParam<Resolution> {};

// The first four rows take away the strongest source one at a time, so each expected folder comes
// from the next one in line. The row names become test names and must be unique, with only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Order, DataFolderResolution,
    ::testing::Values(
        Resolution{"flag_beats_everything", "/flag", "/env", "/xdg", "/home/p", "/flag"},
        Resolution{"environment_beats_xdg", std::nullopt, "/env", "/xdg", "/home/p", "/env"},
        Resolution{"xdg_beats_home", std::nullopt, std::nullopt, "/xdg", "/home/p", "/xdg/nightsiege"},
        Resolution{"home_last", std::nullopt, std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/nightsiege"},
        Resolution{"empty_values_count_as_unset", "", "", "", "/home/p", "/home/p/.local/share/nightsiege"},
        Resolution{"relative_xdg_is_ignored", std::nullopt, std::nullopt, "rel/xdg", "/home/p",
                   "/home/p/.local/share/nightsiege"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(DataFolderResolution, FollowsFlagEnvironmentXdgHome) {
    SavedEnvironment saved;
    const Resolution& row = GetParam();
    // All three variables are set or removed for every row, so the environment of whoever runs the
    // tests cannot decide the result.
    SavedEnvironment::Put("NIGHTSIEGE_DATA_DIR", row.dataDir);
    SavedEnvironment::Put("XDG_DATA_HOME", row.xdg);
    SavedEnvironment::Put("HOME", row.home);
    EXPECT_EQ(DataFolder::Resolve(row.flag), std::filesystem::path(row.expected));
}

TEST(DataFolder, CacheFolderFollowsXdgThenHomeAndIsNeverTheDataFolder) {
    struct Row {
        std::optional<std::string> xdg;  // XDG_CACHE_HOME
        std::string expected;
    };
    for (const Row& row : {Row{"/xdg-cache", "/xdg-cache/nightsiege"}, Row{std::nullopt, "/home/p/.cache/nightsiege"},
                           Row{"", "/home/p/.cache/nightsiege"}, Row{"rel/cache", "/home/p/.cache/nightsiege"}}) {
        // Made inside the loop, so every row starts from the restored environment.
        SavedEnvironment saved;
        SavedEnvironment::Put("XDG_CACHE_HOME", row.xdg);
        SavedEnvironment::Put("XDG_DATA_HOME", std::nullopt);
        SavedEnvironment::Put("NIGHTSIEGE_DATA_DIR", std::nullopt);
        SavedEnvironment::Put("HOME", "/home/p");
        EXPECT_EQ(DataFolder::CacheFolder(), std::filesystem::path(row.expected)) << row.xdg.value_or("(unset)");
        EXPECT_NE(DataFolder::CacheFolder(), DataFolder::Resolve(std::nullopt));
    }
}

TEST(DataFolder, PathIsCreatedOnFirstUse) {
    TempFolder temp;
    // The parent "deep" is missing too, so Path has to create the whole chain.
    const std::filesystem::path folder = temp / "deep/nightsiege";
    DataFolder::Set(folder);
    // Set only remembers the folder. The call to Path below is what creates it.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(DataFolder, PathWithoutSetUsesTheResolvedFolder) {
    SavedEnvironment saved;
    TempFolder temp;
    SavedEnvironment::Put("NIGHTSIEGE_DATA_DIR", (temp / "from-env").string());
    // An empty path clears a folder set by an earlier test, so Path falls back to the resolution.
    DataFolder::Set({});
    EXPECT_EQ(DataFolder::Path(), temp / "from-env");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "from-env"));
}

TEST(DataFolder, FilePathAcceptsPlainNamesOnly) {
    TempFolder temp;
    DataFolder::Set(temp.path());
    EXPECT_EQ(DataFolder::FilePath("save.json"), temp / "save.json");
    EXPECT_EQ(DataFolder::FilePath(".hidden"), temp / ".hidden");

    LogCapture log;
    // The last name needs its length of 5: without it the view would end at the zero byte and hold
    // the acceptable name "nul".
    for (std::string_view name : {std::string_view(""), std::string_view("."), std::string_view(".."),
                                  std::string_view("../escape"), std::string_view("a/b"), std::string_view("/etc/passwd"),
                                  std::string_view("nul\0x", 5)}) {
        EXPECT_EQ(DataFolder::FilePath(name), std::nullopt) << name;
    }
    EXPECT_TRUE(log.Contains("Refusing the data file name \"../escape\": use a plain file name inside the data folder."));
    // One line for each of the seven refused names. The capture starts after the two accepted
    // names.
    EXPECT_EQ(log.lines().size(), 7u);
}
