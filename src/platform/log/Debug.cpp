/*
 * Passes each log line to the current game's sinks, in the order they were added. The level
 * methods funnel into one Write, which finds the list through GameContext. One mutex per list
 * covers adding, removing and writing; a LogCapture has another for its stored lines.
 */
#include "platform/log/Debug.h"
#include "platform/context/GameContext.h"

#include <algorithm>
#include <iostream>

namespace {
// A game's sinks. A new game writes to the sinks its caller installed; a sink added inside a
// game is that game's. The lock is for the game's worker threads, which log through the
// context they were started from.
struct SinkList {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    SinkList() = default;
    // Copies only the pointers: a std::mutex cannot be copied, so the new list starts with its
    // own.
    SinkList(const SinkList& other) : sinks(other.sinks) {}
    static SinkList Inherit(const SinkList& parent) {
        // The parent's threads may change its list meanwhile, so its lock is held until the copy
        // is made.
        std::lock_guard lock(const_cast<std::mutex&>(parent.mutex));
        return SinkList(parent);
    }
};
SinkList& List() { return GameContext::Current().Get<SinkList>(); }
std::mutex& SinkMutex() { return List().mutex; }
std::vector<LogSink*>& Sinks() { return List().sinks; }
}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
    // Held while the sinks run, so a sink must not call Debug for the same game from its Write:
    // the mutex is not recursive.
    std::lock_guard lock(SinkMutex());
    for (LogSink* sink : Sinks()) sink->Write(level, message);
}

void Debug::AddSink(LogSink* sink) {
    std::lock_guard lock(SinkMutex());
    Sinks().push_back(sink);
}

void Debug::RemoveSink(LogSink* sink) {
    std::lock_guard lock(SinkMutex());
    auto& sinks = Sinks();
    // Drops every entry equal to sink, so one added twice is gone after one call; an unknown sink
    // changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void StderrLogSink::Write(LogLevel level, std::string_view message) {
    // With minimum at Warning (1), Info (0) is dropped, while Warning and Error pass.
    if (static_cast<int>(level) < static_cast<int>(minimum)) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    (stream ? *stream : std::cerr) << prefix << message << '\n';
}

LogCapture::LogCapture() { Debug::AddSink(this); }
LogCapture::~LogCapture() { Debug::RemoveSink(this); }

void LogCapture::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(message)});
}

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::messages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_) out.push_back(l.message);
    return out;
}

// Takes no lock here because Count locks the same mutex.
bool LogCapture::Contains(std::string_view message) const { return Count(message) > 0; }

int LogCapture::Count(std::string_view message) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.message == message; }));
}

bool LogCapture::ContainsSubstring(std::string_view part) const {
    std::lock_guard lock(mutex_);
    // An empty part matches as soon as one line is stored.
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.message.find(part) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}
