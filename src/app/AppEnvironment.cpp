#include "app/AppEnvironment.h"

#include "platform/store/DataFolder.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"
#include "platform/util/Random.h"

AppEnvironment::AppEnvironment() { Debug::AddSink(&sink_); }

AppEnvironment::~AppEnvironment() {
    PlayerPrefs::SetStore(nullptr);
    Debug::RemoveSink(&sink_);
}

std::optional<std::string> AppEnvironment::Open(const AppOptions& options) {
    std::filesystem::path folder = DataFolder::Resolve(options.dataDir);
    SettingsSources sources;
    sources.dataFolder = folder;
    if (options.config) sources.configFile = *options.config;
    sources.overrides = options.overrides;
    SettingsResult settings = Settings::Load(sources);
    if (!settings.ok) return settings.error;

    DataFolder::Set(folder);
    Settings::SetCurrent(settings.settings);
    Random::InitState(options.seed);
    store_ = std::make_unique<SqlitePreferenceStore>(DataFolder::Path());
    PlayerPrefs::SetStore(store_.get());
    return std::nullopt;
}
