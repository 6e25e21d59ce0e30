#pragma once
// Settings that live outside the scene, read from nightsiege.toml:
//   built-in defaults  <  the file  <  command-line overrides ("ads.banner_unit=...").
// The app loads them once at start and installs them; a bad file or override is an error value
// the app reports before exiting non-zero:
//
//   SettingsResult loaded = Settings::Load({DataFolder::Path(), configFlag, overrideFlags});
//   if (!loaded.ok) { Debug::LogError(loaded.error); return 2; }
//   Settings::SetCurrent(loaded.settings);
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The simulated advertising network, table [ads.network].
struct AdNetworkSettings {
    float fillRate = 1.0f;             // fill_rate: share of loads that return an ad; default 1, limits 0..1
    float loadLatencySeconds = 0.5f;   // load_latency_seconds: seconds from load request to completion; default 0.5, >= 0
    float showDurationSeconds = 5.0f;  // show_duration_seconds: seconds a full-screen ad stays up; default 5, >= 0
    bool failLoad = false;             // fail_load: every load reports an error; default false
    bool failShow = false;             // fail_show: every show reports an error; default false
    bool neverInitialise = false;      // never_initialise: initialisation never completes; default false
    bool rewardEarned = true;          // reward_earned: a shown rewarded ad grants its reward; default true
};

// One line of [keys] or [gamepad]: an action given another key or button. The names are kept as
// written; the front end knows which are valid and reports a wrong one with `origin`.
struct BindingSetting {
    std::string action;  // "fire", "reload", ...
    std::string name;    // as SDL spells it: "Space", "H", "Left Shift"; for a pad "x", "rightshoulder"
    std::string origin;  // "Settings file F line N" or "Setting override \"keys.fire=H\""
};

// Where Settings::Load reads from.
struct SettingsSources {
    std::filesystem::path dataFolder;                 // holds the default nightsiege.toml (may be absent)
    std::optional<std::filesystem::path> configFile;  // --config FILE, used instead and must exist
    std::vector<std::string> overrides;               // "dotted.key=value", applied in order, last
};

struct SettingsResult;

struct Settings {
    static constexpr const char* kFileName = "nightsiege.toml";
    // The settings file is read whole and its tables are kept as a tree some twenty times its
    // size; a real one is a few kilobytes, so anything past 4 MiB is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

    // [ads] unit ids; the defaults are the advertising SDK's published test units.
    std::string interstitialUnitId = "ca-app-pub-3940256099942544/1033173712";  // interstitial_unit
    std::string rewardedUnitId = "ca-app-pub-3940256099942544/5224354917";      // rewarded_unit
    std::string bannerUnitId = "ca-app-pub-3940256099942544/6300978111";        // banner_unit
    AdNetworkSettings adNetwork;                                                // [ads.network]

    // [services] ip_geolocation_url: answers a plain GET with a JSON object whose "country" is the code.
    // An empty address means no lookup: the default flag shows and nothing is sent anywhere.
    std::string ipGeolocationUrl = "https://ipinfo.io/json";
    // [services] analytics: false keeps the analytics SDK from ever starting; default true.
    bool analyticsEnabled = true;
    // [services] analytics_status: what the simulated SDK's dependency check reports, one of the
    // DependencyStatus names ("Available", "UnavailableMissing", ...); default "Available".
    std::string analyticsStatus = "Available";

    // [debug] fps: the frame-rate readout (and its time-scale keys F5 and F6) in the game scene; default false.
    bool debugFps = false;

    // [display] damage_numbers: the window shows the damage of each hit rising over the zombie; default true.
    bool damageNumbers = true;
    // [display] palette: "default", or "colour-blind" for blue and orange (with a shape beside
    // each) wherever a colour alone tells allowed from refused or healthy from hurt.
    std::string palette = "default";
    static constexpr std::array<std::string_view, 2> kPaletteNames = {"default", "colour-blind"};
    // [display] full_screen: the window opens full screen (as `play --fullscreen` does); default false.
    bool fullScreen = false;
    // [display] vsync: the window waits for the screen's refresh (`play --no-vsync` turns it off); default true.
    bool vsync = true;

    // [garage] pages the garage prompts open.
    std::string rateGameUrl = "https://store.example.com/app/car-garage";        // rate_url: the game's own store page
    std::string developerPageUrl = "https://store.example.com/developer/maker";  // developer_page_url
    std::array<std::string, 4> otherGameUrls = {                                 // other_game_1_url .. other_game_4_url
        "https://store.example.com/app/other-game-1", "https://store.example.com/app/other-game-2",
        "https://store.example.com/app/other-game-3", "https://store.example.com/app/other-game-4"};
    std::string socialPageUrl = "https://social.example.com/maker";              // social_url

    // [keys] and [gamepad]: action = "name" lines, in the order read; an empty name unbinds.
    std::vector<BindingSetting> keyBindings;
    std::vector<BindingSetting> padBindings;

    // [cache] folder: where what the game can make again is kept between runs (baked navigation
    // meshes); "" keeps nothing. Load's default is the user's cache folder, $XDG_CACHE_HOME/nightsiege,
    // else ~/.cache/nightsiege; settings never loaded (tests) keep nothing.
    std::string cacheFolder;

    // [store] scramble_key: the one-byte key of scrambled preferences and the save file; default 90, limits 0..255.
    int scrambleKey = 90;

    // The file Load read these from (or would have: it may not exist yet), which Change writes;
    // empty for settings never loaded (tests), which then change in memory only.
    std::filesystem::path file;

    static SettingsResult Load(const SettingsSources& sources);

    // Changes one of the current settings as an override would ("display.palette=colour-blind")
    // and writes it into their file, every other line and comment kept as written (a file not
    // there yet is made). An assignment an override would refuse changes nothing. The change
    // holds for this run whatever the file does; the file is left as it is, and the error says
    // why, when it no longer reads as good settings (it is never replaced by the defaults) or
    // cannot be written.
    static std::optional<std::string> Change(std::string_view assignment);

    // The settings the game reads; the built-in defaults until SetCurrent is called.
    static const Settings& Current();
    static void SetCurrent(const Settings& settings);
};

// The outcome of Settings::Load.
struct SettingsResult {
    bool ok = false;
    std::string error;  // when not ok: names the file and line, or the key, that is wrong
    Settings settings;  // when ok: the loaded settings
};
