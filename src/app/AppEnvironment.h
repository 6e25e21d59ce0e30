#pragma once
// What every subcommand stands on: the log to stderr, the data folder, the settings and the
// preference store. Opening it is the one place that turns command-line options into state.
#include "platform/log/Debug.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    std::optional<std::string> dataDir;   // --data-dir
    std::optional<std::string> config;    // --config FILE
    std::vector<std::string> overrides;   // --set key=value, in order
    unsigned long long seed = 1;          // --seed
};

class AppEnvironment {
public:
    AppEnvironment();
    ~AppEnvironment();
    AppEnvironment(const AppEnvironment&) = delete;
    AppEnvironment& operator=(const AppEnvironment&) = delete;

    // Resolves the data folder, loads the settings and opens the store. On failure returns
    // the message to show; nothing has been half-installed then.
    std::optional<std::string> Open(const AppOptions& options);

private:
    StderrLogSink sink_;
    std::unique_ptr<SqlitePreferenceStore> store_;
};
