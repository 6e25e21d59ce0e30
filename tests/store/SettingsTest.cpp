/*
 * Checks how settings are built up from defaults, then the file in a folder, then key=value
 * overrides, and how a later change is written back into that file. The fixture gives each test
 * its own folder; a test writes a file there if it needs one, loads, and compares values or the
 * error text. Two parameterized suites reuse the fixture to run one bad file or one bad override
 * per case. The change tests must first install loaded settings as the current ones, because a
 * change applies to those and to the file they came from, and they put the earlier ones back at
 * the end.
 */
#include "platform/store/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "TempFolder.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"

// GoogleTest builds a new fixture object for each test, so no file written by one test is seen by
// the next.
class SettingsTest : public ::testing::Test {
protected:
    // Returns the full path because the expected error texts are built from it. Writing the same
    // name again replaces the earlier file, which lets one test go through several contents. The
    // check is an EXPECT since an ASSERT can't be used in a function that returns a value.
    std::filesystem::path WriteConfig(const std::string& text, const std::string& name = Settings::kFileName) {
        const std::filesystem::path file = folder_ / name;
        EXPECT_TRUE(Files::WriteFileAtomic(file, text).ok);
        return file;
    }
    // Passes no explicit config path, so the loader falls back to the file named kFileName in the
    // folder, if there is one. The overrides are handed on in the order given, which matters
    // because a later one wins.
    SettingsResult Load(std::vector<std::string> overrides = {}) {
        return Settings::Load({folder_.path(), std::nullopt, std::move(overrides)});
    }

    TempFolder folder_;
};

TEST_F(SettingsTest, DefaultsWithoutAFile) {
    SettingsResult result = Load();
    ASSERT_TRUE(result.ok) << result.error;
    const Settings& s = result.settings;
    EXPECT_EQ(s.interstitialUnitId, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(s.rewardedUnitId, "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(s.bannerUnitId, "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(s.ipGeolocationUrl, "https://ipinfo.io/json");
    EXPECT_EQ(s.scrambleKey, 90);
    // These links are checked for presence only, so changing an address does not break the test,
    // while a blank one does.
    EXPECT_FALSE(s.rateGameUrl.empty());
    EXPECT_FALSE(s.developerPageUrl.empty());
    for (const std::string& url : s.otherGameUrls) EXPECT_FALSE(url.empty());
    // Exact comparison of floats is sound here: 1.0, 0.5 and 5.0 have exact binary forms, so no
    // rounding can creep in.
    EXPECT_EQ(s.adNetwork.fillRate, 1.0f);
    EXPECT_EQ(s.adNetwork.loadLatencySeconds, 0.5f);
    EXPECT_EQ(s.adNetwork.showDurationSeconds, 5.0f);
    EXPECT_FALSE(s.adNetwork.failLoad);
    EXPECT_FALSE(s.adNetwork.failShow);
    EXPECT_FALSE(s.adNetwork.neverInitialise);
    EXPECT_TRUE(s.adNetwork.rewardEarned);
    EXPECT_TRUE(s.analyticsEnabled);
    EXPECT_EQ(s.analyticsStatus, "Available");
    EXPECT_FALSE(s.debugFps);
}

TEST_F(SettingsTest, FileOverridesDefaults) {
    WriteConfig(R"(
[ads]
banner_unit = "banner-from-file"

[ads.network]
fill_rate = 0.25
show_duration_seconds = 2   # a whole number is fine for seconds
fail_show = true

[services]
ip_geolocation_url = "http://127.0.0.1:8080/json"

[garage]
other_game_3_url = "https://store.example.com/app/three"

[store]
scramble_key = 200
)");
    SettingsResult result = Load();
    ASSERT_TRUE(result.ok) << result.error;
    const Settings& s = result.settings;
    EXPECT_EQ(s.bannerUnitId, "banner-from-file");
    EXPECT_EQ(s.adNetwork.fillRate, 0.25f);
    // A whole number is accepted where a fraction is allowed, so 2 becomes 2.0f. The reverse does
    // not hold: scramble_key = 1.5 is refused in the bad file cases.
    EXPECT_EQ(s.adNetwork.showDurationSeconds, 2.0f);
    EXPECT_TRUE(s.adNetwork.failShow);
    EXPECT_EQ(s.ipGeolocationUrl, "http://127.0.0.1:8080/json");
    // The keys count from 1 and the array from 0, so other_game_3_url lands at index 2.
    EXPECT_EQ(s.otherGameUrls[2], "https://store.example.com/app/three");
    EXPECT_EQ(s.scrambleKey, 200);
    // A table in the file replaces just the keys it names. [ads] sets banner_unit alone, so the
    // interstitial unit keeps its default, and so does the latency inside [ads.network].
    EXPECT_EQ(s.interstitialUnitId, Settings{}.interstitialUnitId);
    EXPECT_EQ(s.adNetwork.loadLatencySeconds, 0.5f);
}

TEST_F(SettingsTest, OverridesBeatTheFileInTheirOrder) {
    WriteConfig("[ads]\nbanner_unit = \"from-file\"\n[store]\nscramble_key = 1\n");
    // scramble_key is 1 in the file, then 7, then 8 from the flags; each later source replaces the
    // one before, so 8 must come out. Text values need no quotes in an override, unlike in the
    // file.
    SettingsResult result = Load({"ads.banner_unit=from-flag", "store.scramble_key=7", "store.scramble_key=8",
                                  "ads.network.fill_rate=0.5", "ads.network.reward_earned=false",
                                  "services.ip_geolocation_url=http://h/x?a=b"});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.settings.bannerUnitId, "from-flag");
    EXPECT_EQ(result.settings.scrambleKey, 8);
    EXPECT_EQ(result.settings.adNetwork.fillRate, 0.5f);
    EXPECT_FALSE(result.settings.adNetwork.rewardEarned);
    // The override is split at its first equals sign. The value here holds another one, and
    // splitting at the last would give the wrong key and lose most of the address.
    EXPECT_EQ(result.settings.ipGeolocationUrl, "http://h/x?a=b");
}

TEST_F(SettingsTest, AnalyticsAndDebugSettingsReadFromFileAndFlags) {
    WriteConfig("[services]\nanalytics = false\nanalytics_status = \"UnavailableUpdating\"\n[debug]\nfps = true\n");
    SettingsResult fromFile = Load();
    ASSERT_TRUE(fromFile.ok) << fromFile.error;
    EXPECT_FALSE(fromFile.settings.analyticsEnabled);
    EXPECT_EQ(fromFile.settings.analyticsStatus, "UnavailableUpdating");
    EXPECT_TRUE(fromFile.settings.debugFps);
    // The file still says false and UnavailableUpdating, so the values checked below can come from
    // nowhere but the flags.
    SettingsResult flagged = Load({"services.analytics_status=UnavailableMissing", "services.analytics=true"});
    ASSERT_TRUE(flagged.ok) << flagged.error;
    EXPECT_EQ(flagged.settings.analyticsStatus, "UnavailableMissing");
    EXPECT_TRUE(flagged.settings.analyticsEnabled);
}

TEST_F(SettingsTest, PaletteIsDefaultUnlessTheFileOrAFlagChoosesColourBlind) {
    SettingsResult defaults = Load();
    ASSERT_TRUE(defaults.ok) << defaults.error;
    EXPECT_EQ(defaults.settings.palette, "default");
    WriteConfig("[display]\npalette = \"colour-blind\"\n");
    SettingsResult fromFile = Load();
    ASSERT_TRUE(fromFile.ok) << fromFile.error;
    EXPECT_EQ(fromFile.settings.palette, "colour-blind");
    // The file still chooses colour-blind at this point, so this shows that a flag can also bring
    // back a default that the file has changed.
    SettingsResult flagged = Load({"display.palette=default"});
    ASSERT_TRUE(flagged.ok) << flagged.error;
    EXPECT_EQ(flagged.settings.palette, "default");
    WriteConfig("[display]\npalette = \"red-green\"\n");
    SettingsResult refused = Load();
    EXPECT_FALSE(refused.ok);
    // The message begins with the file and line, so the part that lists the allowed names is
    // searched for instead of comparing the whole text.
    EXPECT_NE(refused.error.find("\"display.palette\" must be one of \"default\", \"colour-blind\""), std::string::npos)
        << refused.error;
}

TEST_F(SettingsTest, CacheFolderIsTheUsersCacheFolderUnlessSetAndEmptyTurnsItOff) {
    SettingsResult defaults = Load();
    ASSERT_TRUE(defaults.ok) << defaults.error;
    // The loader fills in this default, not the Settings type itself: a plain Settings{} has an
    // empty cache folder, as checked two lines down.
    EXPECT_EQ(defaults.settings.cacheFolder, DataFolder::CacheFolder().string());
    EXPECT_FALSE(defaults.settings.cacheFolder.empty());
    EXPECT_TRUE(Settings{}.cacheFolder.empty()) << "settings never loaded keep nothing on disk";

    WriteConfig("[cache]\nfolder = \"/var/tmp/ns-cache\"\n");
    SettingsResult fromFile = Load();
    ASSERT_TRUE(fromFile.ok) << fromFile.error;
    EXPECT_EQ(fromFile.settings.cacheFolder, "/var/tmp/ns-cache");
    // Nothing after the equals sign is a valid, empty value, and it overrides the folder that the
    // file still sets. It differs from "=value", which has no key and is refused.
    SettingsResult off = Load({"cache.folder="});
    ASSERT_TRUE(off.ok) << off.error;
    EXPECT_TRUE(off.settings.cacheFolder.empty());

    // Empty text is the way to turn the cache off; false is a value of the wrong type and fails
    // the load.
    WriteConfig("[cache]\nfolder = false\n");
    SettingsResult wrong = Load();
    EXPECT_FALSE(wrong.ok);
    EXPECT_NE(wrong.error.find("setting \"cache.folder\" must be text"), std::string::npos) << wrong.error;
}

TEST_F(SettingsTest, ExplicitConfigIsReadInsteadOfTheDataFolderFile) {
    WriteConfig("[store]\nscramble_key = 1\n");
    // Both files exist and set the same key to different values, so the 2 read below tells which
    // of them was used.
    const std::filesystem::path other = WriteConfig("[store]\nscramble_key = 2\n", "other.toml");
    SettingsResult result = Settings::Load({folder_.path(), other, {}});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.settings.scrambleKey, 2);
}

TEST_F(SettingsTest, MissingExplicitConfigIsAnError) {
    // A file missing from the data folder just means defaults, but a path that was asked for by
    // name must exist, or a mistyped path would go unnoticed.
    const std::filesystem::path missing = folder_ / "missing.toml";
    SettingsResult result = Settings::Load({folder_.path(), missing, {}});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Settings file " + missing.string() + " does not exist");
}

TEST_F(SettingsTest, MalformedFileNamesTheFileAndLine) {
    const std::filesystem::path file = WriteConfig("[ads]\nbanner_unit = \"ok\"\ninterstitial_unit = \"unterminated\n");
    SettingsResult result = Load();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.starts_with("Settings file " + file.string() + " is malformed at line 3, column "))
        << result.error;
}

// A file whose content is wrong for the settings, and the error it gives (after the file name).
struct BadFile {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    // Starts with a space because it is joined straight onto the file's path.
    const char* error;
};

// GoogleTest finds this by argument type and uses it to show a failing row by its name. It has to
// stay in the same namespace as BadFile for that lookup to work.
static void PrintTo(const BadFile& row, std::ostream* out) { *out << row.name; }

// Adds a parameter to the ordinary fixture, so WriteConfig and Load can be used unchanged in the
// TEST_P body.
class SettingsBadFile : public SettingsTest, public ::testing::WithParamInterface<BadFile> {};

INSTANTIATE_TEST_SUITE_P(
    Content, SettingsBadFile,
    ::testing::Values(
        BadFile{"unknown_key", "[ads]\nbanner_unit = \"b\"\nbanner_colour = \"red\"\n",
                " line 3: unknown setting \"ads.banner_colour\""},
        BadFile{"unknown_top_level", "volume = 3\n", " line 1: unknown setting \"volume\""},
        BadFile{"unknown_section", "[sound]\nvolume = 3\n", " line 1: unknown setting section \"sound\""},
        BadFile{"text_expected", "[ads]\nbanner_unit = 5\n", " line 2: setting \"ads.banner_unit\" must be text"},
        BadFile{"whole_number_expected", "[store]\nscramble_key = 1.5\n",
                " line 2: setting \"store.scramble_key\" must be a whole number from 0 to 255"},
        BadFile{"key_out_of_range", "[store]\nscramble_key = 256\n",
                " line 2: setting \"store.scramble_key\" must be a whole number from 0 to 255"},
        BadFile{"fill_rate_out_of_range", "[ads.network]\nfill_rate = 1.5\n",
                " line 2: setting \"ads.network.fill_rate\" must be a number from 0 to 1"},
        BadFile{"negative_latency", "[ads.network]\nload_latency_seconds = -1\n",
                " line 2: setting \"ads.network.load_latency_seconds\" must be a number of at least 0"},
        BadFile{"flag_expected", "[ads.network]\nfail_load = \"yes\"\n",
                " line 2: setting \"ads.network.fail_load\" must be true or false"},
        BadFile{"leaf_used_as_table", "[ads.banner_unit]\nx = 1\n",
                " line 1: unknown setting section \"ads.banner_unit\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SettingsBadFile, IsAnErrorNamingTheKey) {
    // The whole message is compared below, so any change of wording, line number or key has to be
    // made in the table too.
    const std::filesystem::path file = WriteConfig(GetParam().text);
    SettingsResult result = Load();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Settings file " + file.string() + GetParam().error);
}

struct BadOverride {
    // Used as the test's name, so it is held to letters, digits and underscores like the names in
    // BadFile.
    const char* name;
    const char* text;
    const char* error;  // after "Setting override \"<text>\": "
};

static void PrintTo(const BadOverride& row, std::ostream* out) { *out << row.name; }

class SettingsBadOverride : public SettingsTest, public ::testing::WithParamInterface<BadOverride> {};

// A missing equals sign and a missing key give the same advice. "ads" is a section, so ads=1 is an
// unknown setting. Numbers must be used up to their last character, so 12x is refused and not read
// as 12. "inf" does parse as a floating point number in C and C++, yet it is refused as a
// duration. Names are compared with their case: "available" fails where "Available" is in the
// list.
INSTANTIATE_TEST_SUITE_P(
    Flags, SettingsBadOverride,
    ::testing::Values(BadOverride{"no_equals", "ads.banner_unit", "write it as key=value"},
                      BadOverride{"no_key", "=value", "write it as key=value"},
                      BadOverride{"unknown_key", "ads.colour=red", "unknown setting \"ads.colour\""},
                      BadOverride{"section_is_not_a_setting", "ads=1", "unknown setting \"ads\""},
                      BadOverride{"not_a_number", "store.scramble_key=abc",
                                  "setting \"store.scramble_key\" must be a whole number from 0 to 255"},
                      BadOverride{"trailing_junk", "store.scramble_key=12x",
                                  "setting \"store.scramble_key\" must be a whole number from 0 to 255"},
                      BadOverride{"out_of_range", "store.scramble_key=-1",
                                  "setting \"store.scramble_key\" must be a whole number from 0 to 255"},
                      BadOverride{"not_finite", "ads.network.show_duration_seconds=inf",
                                  "setting \"ads.network.show_duration_seconds\" must be a number of at least 0"},
                      BadOverride{"not_a_flag", "ads.network.fail_load=yes",
                                  "setting \"ads.network.fail_load\" must be true or false"},
                      BadOverride{"palette_not_a_palette", "display.palette=colourblind",
                                  "setting \"display.palette\" must be one of \"default\", \"colour-blind\""},
                      BadOverride{"status_not_a_status_name", "services.analytics_status=available",
                                  "setting \"services.analytics_status\" must be one of \"Available\", "
                                  "\"UnavailableDisabled\", \"UnavailableInvalid\", \"UnavailableMissing\", "
                                  "\"UnavailablePermission\", \"UnavailableUpdaterequired\", "
                                  "\"UnavailableUpdating\", \"UnavailableOther\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SettingsBadOverride, IsAnErrorNamingTheOverride) {
    // A good override stands before the bad one, so the error has to pick out the one at fault and
    // not simply the first.
    SettingsResult result = Load({"ads.banner_unit=fine", GetParam().text});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, std::string("Setting override \"") + GetParam().text + "\": " + GetParam().error);
}

TEST_F(SettingsTest, FailedLoadGivesNoHalfAppliedSettings) {
    WriteConfig("[ads]\nbanner_unit = \"half\"\n");
    // The file is good and sets a banner unit; the failure comes from the override, as 300 is
    // above 255. The result must then hold the plain default and not the file's "half".
    SettingsResult result = Load({"store.scramble_key=300"});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.settings.bannerUnitId, Settings{}.bannerUnitId);
}

TEST_F(SettingsTest, CurrentIsWhatTheAppInstalled) {
    Settings custom;
    custom.scrambleKey = 33;
    Settings::SetCurrent(custom);
    EXPECT_EQ(Settings::Current().scrambleKey, 33);
    // The current settings are shared by the whole process, so the 33 is replaced before the test
    // ends; otherwise later tests would see it.
    Settings::SetCurrent(Settings{});
    EXPECT_EQ(Settings::Current().scrambleKey, 90);
}

// The key and button names are kept as written with their line; the front end checks them.
TEST_F(SettingsTest, KeyAndGamepadBindingsKeepTheirNameAndLine) {
    const std::filesystem::path file = WriteConfig(R"([keys]
fire = "H"
reload = "Left Shift"

[gamepad]
grenade = "a"
)");
    SettingsResult result = Load({"keys.close=Backspace"});
    ASSERT_TRUE(result.ok) << result.error;
    const Settings& s = result.settings;
    // Two bindings come from the file and one from the override. They form one list, file first,
    // and the action is the key without its section.
    ASSERT_EQ(s.keyBindings.size(), 3u);
    EXPECT_EQ(s.keyBindings[0].action, "fire");
    EXPECT_EQ(s.keyBindings[0].name, "H");
    EXPECT_EQ(s.keyBindings[0].origin, "Settings file " + file.string() + " line 2");
    EXPECT_EQ(s.keyBindings[1].name, "Left Shift");
    EXPECT_EQ(s.keyBindings[2].action, "close");
    // A binding from a flag has no line, so its origin quotes the override as it was given.
    EXPECT_EQ(s.keyBindings[2].origin, "Setting override \"keys.close=Backspace\"");
    ASSERT_EQ(s.padBindings.size(), 1u);
    EXPECT_EQ(s.padBindings[0].name, "a");
    EXPECT_EQ(s.padBindings[0].origin, "Settings file " + file.string() + " line 6");
}

TEST_F(SettingsTest, ABindingThatIsNotTextNamesItsLine) {
    const std::filesystem::path file = WriteConfig("[keys]\nfire = 3\n");
    SettingsResult result = Load();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Settings file " + file.string() + " line 2: setting \"keys.fire\" expects a name in quotes");
}

// A file the reader would wait on for ever, or one so large its tables take gigabytes, is
// refused unread with one line; nothing is changed where it stands.
TEST_F(SettingsTest, APipeAFolderOrAnOversizedFileIsRefusedUnread) {
    const std::filesystem::path file = folder_ / Settings::kFileName;
    const struct {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers, and an ASSERT
        // may be used inside because they return void.
        void (*make)(const std::filesystem::path&);
        std::string message;
    } cases[] = {
        {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a named pipe (FIFO), not a file"},
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "is a folder, not a file"},
        {"50 MiB", [](const std::filesystem::path& p) {
             std::ofstream(p) << "[keys]\n";
             // 50 shifted left by 20 is 52,428,800 bytes, exactly 50 MiB.
             std::filesystem::resize_file(p, 50u << 20);  // sparse: nothing of it is written
         }, "is 50 MiB; settings files are read up to 4 MiB"},
        {"just past the cap", [](const std::filesystem::path& p) {
             std::ofstream(p) << "[keys]\n";
             // One byte past the cap is enough to be refused. The message gives sizes in MiB
             // without a fraction, so it shows 4 MiB for both the file and the limit.
             std::filesystem::resize_file(p, Settings::kMaxFileBytes + 1);
         }, "is 4 MiB; settings files are read up to 4 MiB"},
    };
    for (const auto& c : cases) {
        // Clears what the case before left, be it a pipe, a folder or a file. On the first round
        // nothing is there, which remove_all does not treat as an error.
        std::filesystem::remove_all(file);
        c.make(file);
        const SettingsResult result = Load();
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.error, "Settings file " + file.string() + " " + c.message) << c.name;
        // Looks at the directory entry itself, so the check neither opens the pipe nor follows a
        // link.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file))) << c.name;
    }
}

TEST_F(SettingsTest, AFileAtTheSizeCapIsRead) {
    std::string text = "[ads]\nbanner_unit = \"edge\"\n";
    // The padding stops one byte short because the line break added below brings the file to
    // exactly kMaxFileBytes. Together with the case of one byte more, this fixes the cap as
    // inclusive.
    text.resize(Settings::kMaxFileBytes - 1, '#');  // one long comment up to the cap
    WriteConfig(text + "\n");
    const SettingsResult result = Load();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.settings.bannerUnitId, "edge");
}

// The settings screen's choices go back into the file they came from.
class SettingsChangeTest : public SettingsTest {
protected:
    // Change acts on settings shared by the process, so the ones in force are kept here and put
    // back in TearDown, which GoogleTest runs even when an ASSERT ends the test body early.
    void SetUp() override { before_ = Settings::Current(); }
    void TearDown() override { Settings::SetCurrent(before_); }
    // Loads the folder's settings and installs them, as the app does at start.
    void Install() {
        SettingsResult loaded = Load();
        // An ASSERT in a helper returns from the helper alone: a failed load is reported, nothing
        // is installed, and the test body carries on.
        ASSERT_TRUE(loaded.ok) << loaded.error;
        Settings::SetCurrent(loaded.settings);
    }
    std::filesystem::path File() const { return folder_ / Settings::kFileName; }

    Settings before_;
};

TEST_F(SettingsChangeTest, AChangeIsWrittenIntoTheFileKeepingEverythingElseAsWritten) {
    const std::string mine = "# my settings\n[ads]\nbanner_unit = \"mine\"  # keep\n\n[display]\n# loud\ndamage_numbers = false\n";
    WriteConfig(mine);
    Install();
    EXPECT_EQ(Settings::Change("display.palette=colour-blind"), std::nullopt);
    EXPECT_EQ(Settings::Current().palette, "colour-blind");
    // The new key goes to the end of its own table. Comments, the blank line and the trailing
    // remark must come back byte for byte, so the file can't be written afresh from the parsed
    // values.
    EXPECT_EQ(Files::ReadFile(File()),
              "# my settings\n[ads]\nbanner_unit = \"mine\"  # keep\n\n[display]\n# loud\ndamage_numbers = false\n"
              "palette = \"colour-blind\"\n");
    EXPECT_EQ(Settings::Change("display.full_screen=true"), std::nullopt);
    // The palette line is in the file by now, so this change has to replace a value where the
    // first one had to add a line.
    EXPECT_EQ(Settings::Change("display.palette=default"), std::nullopt);

    const SettingsResult restarted = Load();  // the next start
    ASSERT_TRUE(restarted.ok) << restarted.error;
    EXPECT_EQ(restarted.settings.palette, "default");
    EXPECT_TRUE(restarted.settings.fullScreen);
    // This was neither in the file nor changed, so it still has its default.
    EXPECT_TRUE(restarted.settings.vsync);
    EXPECT_FALSE(restarted.settings.damageNumbers);
    EXPECT_EQ(restarted.settings.bannerUnitId, "mine");
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{Settings::kFileName}) << "no temporary file left";
}

TEST_F(SettingsChangeTest, WithoutAFileOneIsMade) {
    // The folder is empty, but the settings are loaded from it all the same, so the change knows
    // where a new file belongs.
    Install();
    EXPECT_EQ(Settings::Change("display.vsync=false"), std::nullopt);
    const SettingsResult restarted = Load();
    ASSERT_TRUE(restarted.ok) << restarted.error;
    EXPECT_FALSE(restarted.settings.vsync);
    EXPECT_EQ(restarted.settings.palette, "default");
}

TEST_F(SettingsChangeTest, ABrokenFileIsNeverWrittenOverAndTheRefusalSaysWhy) {
    struct Broken {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"not TOML", "[display\npalette = \"default\"\n", "is malformed at line 1"},
        {"a value out of range", "[display]\npalette = \"red\"\n", "line 2: setting \"display.palette\" must be one of"},
        {"an unknown setting", "[display]\ncolours = 1\n", "unknown setting \"display.colours\""},
    };
    Install();  // the file was good when the game started
    for (const Broken& c : cases) {
        WriteConfig(c.text);  // and went bad while it ran
        const std::optional<std::string> refused = Settings::Change("display.palette=colour-blind");
        // Stops here when no refusal came back, as the lines below dereference it.
        ASSERT_TRUE(refused) << c.name;
        EXPECT_NE(refused->find("Settings file " + File().string()), std::string::npos) << *refused;
        EXPECT_NE(refused->find(c.says), std::string::npos) << *refused;
        EXPECT_NE(refused->find("the file is left as it is"), std::string::npos) << *refused;
        EXPECT_EQ(Files::ReadFile(File()), c.text) << c.name;
        EXPECT_EQ(Settings::Current().palette, "colour-blind") << c.name << ": the choice still holds for this run";
        // An empty file is valid and gives the defaults, so installing it sets the palette back.
        // Without this the next case would find colour-blind already in place, and its check of
        // the current palette would prove nothing.
        WriteConfig("");
        Install();
    }
}

TEST_F(SettingsChangeTest, AFailedWriteLeavesTheOldFile) {
    WriteConfig("[display]\npalette = \"default\"\n");
    Install();
    // The switch is static and outlives this test, so it is turned off right after the change and
    // before the first ASSERT, which could leave the function with later writes still failing.
    Files::SetFailBeforeRenameForTesting(true);
    const std::optional<std::string> refused = Settings::Change("display.palette=colour-blind");
    Files::SetFailBeforeRenameForTesting(false);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("cannot be written"), std::string::npos) << *refused;
    // The old content must be whole: a write that fails may not leave a shortened or half-changed
    // file.
    EXPECT_EQ(Files::ReadFile(File()), "[display]\npalette = \"default\"\n");
}

TEST_F(SettingsChangeTest, ABadChangeChangesNothing) {
    WriteConfig("[display]\npalette = \"default\"\n");
    Install();
    // A value outside the choices, an unknown key, a key binding and a value that is not a flag.
    // keys.fire=H has the form a load accepts as an override, but Change refuses it. Unlike a
    // choice that could not be written because the file was broken, these leave the settings in
    // memory as they were too.
    for (const char* bad : {"display.palette=colourblind", "display.loud=true", "keys.fire=H", "display.vsync=maybe"}) {
        EXPECT_TRUE(Settings::Change(bad)) << bad;
        EXPECT_EQ(Settings::Current().palette, "default") << bad;
        EXPECT_TRUE(Settings::Current().vsync) << bad;
        EXPECT_EQ(Files::ReadFile(File()), "[display]\npalette = \"default\"\n") << bad;
    }
}

TEST_F(SettingsChangeTest, SettingsNeverLoadedChangeInMemoryOnly) {
    // These settings came from no folder, so there is no file to write to. The change still
    // succeeds, and the test's folder stays empty.
    Settings::SetCurrent(Settings{});
    EXPECT_EQ(Settings::Change("display.palette=colour-blind"), std::nullopt);
    EXPECT_EQ(Settings::Current().palette, "colour-blind");
    EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(SettingsChangeTest, AFileKeptElsewhereThroughALinkIsWrittenWhereItIs) {
    TempFolder dotfiles;
    const std::filesystem::path real = dotfiles / "nightsiege.toml";
    ASSERT_TRUE(Files::WriteFileAtomic(real, "[display]\npalette = \"default\"\n").ok);
    // The settings name in the data folder is now a link to a file in a second folder.
    std::filesystem::create_symlink(real, File());
    Install();
    EXPECT_EQ(Settings::Change("display.palette=colour-blind"), std::nullopt);
    // Renaming a new file onto the link would replace the link by an ordinary file and leave the
    // real one with the old value. The write therefore has to go to the link's target.
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
    EXPECT_EQ(Files::ReadFile(real), "[display]\npalette = \"colour-blind\"\n");
}

TEST_F(SettingsChangeTest, TheFileGivenOnTheCommandLineIsTheOneWritten) {
    const std::filesystem::path given = WriteConfig("[display]\n", "other.toml");
    SettingsResult loaded = Settings::Load({folder_.path(), given, {}});
    ASSERT_TRUE(loaded.ok) << loaded.error;
    Settings::SetCurrent(loaded.settings);
    EXPECT_EQ(Settings::Change("display.full_screen=true"), std::nullopt);
    EXPECT_EQ(Files::ReadFile(given), "[display]\nfull_screen = true\n");
    // The change must follow the file that was loaded, so no second settings file may appear under
    // the usual name.
    EXPECT_FALSE(Files::FileExists(File()));
}
