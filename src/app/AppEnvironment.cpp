#include "app/AppEnvironment.h"

#include "platform/store/DataFolder.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"
#include "platform/util/Random.h"

AppEnvironment::AppEnvironment() { Debug::AddSink(&sink_); }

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
    if (!settings.ok) return settings.error;

    // In a folder where no lock file can be made nothing can be saved either; the store says
    // so once, and the game plays on.
    if (use == Use::Play && lock_.Acquire(folder) == DataFolderLock::State::Busy) return lock_.message();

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
    PlayerPrefs::SetStore(store_.get());
    return std::nullopt;
}
