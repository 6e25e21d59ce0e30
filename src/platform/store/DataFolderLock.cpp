#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

#include "platform/store/Files.h"

static std::string ErrnoText(int error) { return std::generic_category().message(error); }

// The command line of a process, its arguments joined by spaces; empty when it cannot be read.
static std::string CommandLine(const std::string& pid) {
    std::optional<std::string> raw = Files::ReadFile("/proc/" + pid + "/cmdline");
    if (!raw) return {};
    while (!raw->empty() && raw->back() == '\0') raw->pop_back();
    for (char& c : *raw) {
        if (c == '\0') c = ' ';
    }
    return *raw;
}

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::State DataFolderLock::Acquire(const std::filesystem::path& folder) {
    Release();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / kFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A lock file left by another user can still be locked through a descriptor that only reads.
    if (fd_ < 0 && errno == EACCES) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) {
        message_ = "Cannot make the lock file " + file.string() + ": " + ErrnoText(errno);
        return state_ = State::Unavailable;
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        const std::string holder = DescribeHolder();
        ::close(fd_);
        fd_ = -1;
        if (error != EWOULDBLOCK) {
            message_ = "Cannot lock " + file.string() + ": " + ErrnoText(error);
            return state_ = State::Unavailable;
        }
        message_ = "The data folder " + folder.string() + " is in use by another game: " + holder +
                   ". One game at a time may use a data folder; close that one first, or give this one "
                   "another folder with --data-dir.";
        return state_ = State::Busy;
    }
    WriteHolder();
    message_.clear();
    return state_ = State::Held;
}

void DataFolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
    state_ = State::Free;
}

// "<pid>\n<command line>\n", replacing what an earlier holder wrote.
void DataFolderLock::WriteHolder() {
    const std::string pid = std::to_string(::getpid());
    const std::string text = pid + "\n" + CommandLine(pid) + "\n";
    if (::ftruncate(fd_, 0) != 0) return;  // a read-only lock file: the lock holds all the same
    ssize_t written = ::pwrite(fd_, text.data(), text.size(), 0);
    (void)written;
}

std::string DataFolderLock::DescribeHolder() const {
    std::string text(256, '\0');
    const ssize_t got = ::pread(fd_, text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    const size_t newline = text.find('\n');
    const std::string pid = text.substr(0, newline);
    int number = 0;
    const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), number);
    // The holder may not have written its name yet, in the instant after it took the lock.
    if (pid.empty() || error != std::errc{} || end != pid.data() + pid.size()) return "a process that has not named itself yet";
    std::string command = newline == std::string::npos ? std::string() : text.substr(newline + 1);
    if (const size_t end_of_line = command.find('\n'); end_of_line != std::string::npos) command.resize(end_of_line);
    if (command.empty()) command = CommandLine(pid);
    return "process " + pid + (command.empty() ? std::string() : " (" + command + ")");
}
