#pragma once
// The terminal's share of the log: warnings and errors (every line with --verbose), so what a
// command reports of its own is not buried under the game's chatter, which goes to the log file.
// A country-flag lookup that finds no network is everyday for a desktop game: the terminal
// shows it as one warning (the log file keeps the game's own error line).
#include "platform/log/Debug.h"

#include <mutex>

class TerminalLog : public LogSink {
public:
    bool verbose = false;  // every line, as the log file has them; default off
    explicit TerminalLog(std::ostream* terminal = nullptr) { out_.stream = terminal; }  // null: stderr
    void Write(LogLevel level, std::string_view message) override;

private:
    StderrLogSink out_;
    std::mutex mutex_;
    bool lookupReported_ = false;
};
