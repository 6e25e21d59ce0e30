#include "app/session/AppEnvironment.h"

#include "economy/SaveManager.h"
#include "economy/ScrambleKeyCheck.h"
#include "economy/Scrambler.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"
#include "platform/util/Random.h"

AppEnvironment::AppEnvironment(std::ostream* terminal) : sink_(terminal) { Debug::AddSink(&sink_); }

AppEnvironment::~AppEnvironment() {
    PlayerPrefs::SetStore(nullptr);
    Debug::RemoveSink(&sink_);
    if (file_) Debug::RemoveSink(file_.get());
}

std::optional<std::string> AppEnvironment::Open(const AppOptions& options, Use use) {
    sink_.verbose = options.verbose;
    std::filesystem::path folder = DataFolder::Resolve(options.dataDir);
    SettingsSources sources;
    sources.dataFolder = folder;
    if (options.config) sources.configFile = *options.config;
    sources.overrides = options.overrides;
    SettingsResult settings = Settings::Load(sources);
    if (!settings.ok) {
        // The viewer is how a player finds the folder with the broken file in it.
        if (use != Use::Read) return settings.error;
        Debug::LogWarning(settings.error + "; showing the data with the built-in settings.");
        settings.settings = Settings{};
    }

    if (options.recordedSettings) {
        settings.settings.cacheFolder = DataFolder::CacheFolder().string();  // this machine's own, as by default
        settings.settings.ipGeolocationUrl.clear();
    }

    if (use == Use::Play) {
        // A night played where nothing can ever be saved would be lost whole.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return "Cannot create the data folder " + folder.string() + ": " + error.message();
        // A read-only folder still takes the lock; one that cannot be locked could be shared.
        if (lock_.Acquire(folder) != DataFolderLock::State::Held) return lock_.message();
    }

    DataFolder::Set(folder);
    // Only a command that plays writes into the folder; the viewer and the forecast never do.
    if (use == Use::Play) {
        file_ = std::make_unique<FileLogSink>(folder / kLogFileName);
        Debug::AddSink(file_.get());
    }
    Settings::SetCurrent(settings.settings);
    Random::InitState(options.seed);
    if (use == Use::Look) return std::nullopt;
    store_ = std::make_unique<SqlitePreferenceStore>(
        folder, use == Use::Play ? SqlitePreferenceStore::Access::ReadWrite : SqlitePreferenceStore::Access::ReadOnly);
    if (use == Use::Play) {
        if (auto refusal = ScrambleKeyCheck::Refusal(*store_, folder / SaveManager::kFileName, Scrambler::CurrentKey())) {
            store_.reset();
            return refusal;
        }
    }
    PlayerPrefs::SetStore(store_.get());
    return std::nullopt;
}

int AppEnvironment::Finish(int code, std::ostream& err) {
    if (!store_ || store_->cannotSave() || !store_->HasPendingWrites()) return code;
    if (store_->Save()) return code;  // the disk may have room again by now
    err << "nightsiege: the last changes could not be saved to " << store_->path().string()
        << " and are lost: the store holds the progress as it was at its last successful save\n";
    return code == 0 ? kLostChanges : code;
}
