#pragma once
// Writes every line, with its UTC time and level, to a log file (the app's `nightsiege.log` in
// the data folder). The file is kept small: once it passes `maxBytes` it is moved aside as
// "<name>.1" (replacing the older one) and a new file begun, so at most about twice the limit
// is ever on disk. A file that cannot be opened or written turns the sink off; the game plays
// on and the terminal still shows warnings and errors.
#include "platform/log/Debug.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>

class FileLogSink : public LogSink {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 512 * 1024;  // bytes a file may grow to, > 0

    explicit FileLogSink(std::filesystem::path path, std::uintmax_t maxBytes = kDefaultMaxBytes);
    void Write(LogLevel level, std::string_view message) override;

    bool open() const;  // false once the file could not be opened or written
    const std::filesystem::path& path() const { return path_; }

private:
    void Open();
    void MoveAside();

    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;
    std::ofstream file_;
    mutable std::mutex mutex_;
};
