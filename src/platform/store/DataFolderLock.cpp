#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
    // The folder's own descriptor: it opens in a read-only folder too, and no file inside it
    // can be swapped for another under the lock.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        message_ = "Cannot open the data folder " + folder.string() + " to lock it: " + ErrnoText(errno);
        return state_ = State::Unavailable;
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        if (error != EWOULDBLOCK) {
            message_ = "Cannot lock the data folder " + folder.string() + ": " + ErrnoText(error);
            return state_ = State::Unavailable;
        }
        message_ = "The data folder " + folder.string() + " is in use by another game: " + DescribeHolder(file) +
                   ". One game at a time may use a data folder; close that one first, or give this one "
                   "another folder with --data-dir.";
        return state_ = State::Busy;
    }
    WriteHolder(file);
    message_.clear();
    return state_ = State::Held;
}

void DataFolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
    state_ = State::Free;
}

// "<pid>\n<command line>\n", replacing what an earlier holder wrote. Only the name is lost
// when the file cannot be written (a read-only folder, a planted link or folder): the lock holds.
void DataFolderLock::WriteHolder(const std::filesystem::path& file) const {
    const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (out < 0) return;
    struct stat info {};
    if (::fstat(out, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(out, 0) == 0) {
        const std::string pid = std::to_string(::getpid());
        const std::string text = pid + "\n" + CommandLine(pid) + "\n";
        ssize_t written = ::pwrite(out, text.data(), text.size(), 0);
        (void)written;
    }
    ::close(out);
}

std::string DataFolderLock::DescribeHolder(const std::filesystem::path& file) {
    std::string text(256, '\0');
    ssize_t got = -1;
    if (const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK); in >= 0) {
        struct stat info {};
        if (::fstat(in, &info) == 0 && S_ISREG(info.st_mode)) got = ::pread(in, text.data(), text.size(), 0);
        ::close(in);
    }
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
