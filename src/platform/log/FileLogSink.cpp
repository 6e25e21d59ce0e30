/*
 * Appends timestamped lines to a file and tracks its size, so that the write that reaches the
 * limit also rotates the file. The constructor and Write share the same two steps, MoveAside then
 * Open, and one mutex covers a whole write with its rotation.
 */
#include "platform/log/FileLogSink.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

namespace {

const char* LevelName(LogLevel level) {
    return level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
}

}  // namespace

FileLogSink::FileLogSink(std::filesystem::path path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(std::max<std::uintmax_t>(1, maxBytes)) {
    std::error_code ec;
    const std::uintmax_t existing = std::filesystem::file_size(path_, ec);
    // A file left full by an earlier run is rotated before it is opened.
    if (!ec && existing >= maxBytes_) MoveAside();
    Open();
}

void FileLogSink::Open() {
    file_.open(path_, std::ios::app | std::ios::binary);
    std::error_code ec;
    const std::uintmax_t existing = std::filesystem::file_size(path_, ec);
    // Appending continues an existing file, so its bytes count towards the limit.
    size_ = ec ? 0 : existing;
}

void FileLogSink::MoveAside() {
    std::error_code ec;
    std::filesystem::path older = path_;
    older += ".1";
    std::filesystem::rename(path_, older, ec);
    if (ec) std::filesystem::remove(path_, ec);  // cannot keep it: start afresh rather than grow
}

bool FileLogSink::open() const {
    std::lock_guard lock(mutex_);
    return file_.is_open() && file_.good();
}

void FileLogSink::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    if (!file_.is_open() || !file_.good()) return;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::string line = std::string(stamp) + " " + LevelName(level) + ": " + std::string(message) + "\n";
    file_ << line;
    file_.flush();
    size_ += line.size();
    // Checked after writing, so a line is never split: with a limit of 100, 90 bytes plus a
    // 30-byte line give 120, then the file rotates.
    if (size_ < maxBytes_) return;
    file_.close();
    MoveAside();
    Open();
}
