#pragma once
// The levelled log. Game code writes through Debug; where the lines go is decided by the
// sinks installed (stderr in the app, a capturing sink in tests).
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

// Receives every line written while it is installed.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Sinks are not owned; a sink removes itself before it dies.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
};

// Writes "level: message" lines to stderr; the app installs one. Lines below `minimum` are
// left to the other sinks (the log file), so the terminal keeps to what needs a look.
class StderrLogSink : public LogSink {
public:
    LogLevel minimum = LogLevel::Info;  // the least level shown; default every line
    std::ostream* stream = nullptr;     // where the lines go; default (null) the process's stderr
    void Write(LogLevel level, std::string_view message) override;
};

// Keeps every line written during its lifetime, for tests that assert the exact texts.
class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view message) override;
    std::vector<Line> lines() const;
    std::vector<std::string> messages() const;
    bool Contains(std::string_view message) const;      // an exact line
    int Count(std::string_view message) const;          // exact lines equal to message
    bool ContainsSubstring(std::string_view part) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};
