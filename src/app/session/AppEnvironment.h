#pragma once
// What every subcommand stands on: the log to stderr, the data folder, the settings and the
// preference store. Opening it is the one place that turns command-line options into state.
//
// The game's log lines go to `nightsiege.log` in the data folder (commands that play) and,
// from warnings up (every line with --verbose), to the terminal.
//
// A command that plays holds the data folder's lock for as long as the environment lives, so
// two games never write one store and one save file; a second one is refused at once. A
// command that only reads (the data viewer) takes no lock and opens the store for reading.
#include "app/session/TerminalLog.h"
#include "platform/log/FileLogSink.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    std::optional<std::string> dataDir;   // --data-dir
    std::optional<std::string> config;    // --config FILE
    std::vector<std::string> overrides;   // --set key=value, in order
    unsigned long long seed = 1;          // --seed
    bool verbose = false;                 // --verbose: every log line on the terminal too
    // The settings come from a recording: only what changes the game is taken from them,
    // never a path or an address (a replay writes nowhere but its own folder, and asks no one).
    bool recordedSettings = false;
};

class AppEnvironment {
public:
    static constexpr const char* kLogFileName = "nightsiege.log";

    // `terminal`: where the terminal's share of the log goes; null: stderr.
    explicit AppEnvironment(std::ostream* terminal = nullptr);
    ~AppEnvironment();
    AppEnvironment(const AppEnvironment&) = delete;
    AppEnvironment& operator=(const AppEnvironment&) = delete;

    // Look: the folder and the settings only, no lock and no store opened (the forecast reads
    // the store its own way, so that not even SQLite's side files appear in the folder).
    enum class Use { Play, Read, Look };

    // Resolves the data folder, loads the settings, takes the folder's lock (to play) and opens
    // the store. On failure returns the message to show; nothing has been half-installed then.
    std::optional<std::string> Open(const AppOptions& options, Use use = Use::Play);

    // The exit code of a command that returned code: the changes the store still could not
    // save at the end are lost, and a run that ended well says so with kLostChanges (and the
    // message, to show). A store that said at its open that it saves nothing has said it.
    static constexpr int kLostChanges = 5;
    int Finish(int code, std::ostream& err);

private:
    TerminalLog sink_;
    std::unique_ptr<FileLogSink> file_;  // nightsiege.log in the data folder, for the commands that play
    DataFolderLock lock_;
    std::unique_ptr<SqlitePreferenceStore> store_;
};
