#include "platform/store/Files.h"

#include "platform/store/StorageSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

static std::atomic<bool> failBeforeRename{false};

static std::string ErrnoText(int error) { return std::generic_category().message(error); }

static FileResult Failure(std::string what) { return {false, std::move(what)}; }

static bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A rename is only durable once the folder's own entry list has reached the disk.
static void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

FileResult Files::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string name = path.filename().string();
    name.insert(0, 1, '.');
    name += ".tmp-XXXXXX";
    std::string temporary = (folder / name).string();
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return Failure("cannot create a temporary file beside " + path.string() + ": " + ErrnoText(errno));
    }
    auto abandon = [&](const std::string& what) {
        const std::string reason = what + ": " + ErrnoText(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return Failure(reason);
    };
    if (!WriteAll(fd, bytes)) return abandon("cannot write " + temporary);
    if (::fsync(fd) != 0) return abandon("cannot sync " + temporary);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("cannot close " + temporary);
    if (failBeforeRename) {
        errno = EIO;
        return abandon("simulated failure before renaming " + temporary + " to " + path.string());
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return abandon("cannot rename " + temporary + " to " + path.string());
    }
    SyncFolder(folder);
    StorageSync::Persist();
    return {true, {}};
}

std::optional<std::string> Files::ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return content;
}

bool Files::FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

FileResult Files::DeleteFile(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {true, {}};
    return Failure("cannot delete " + path.string() + ": " + ErrnoText(errno));
}

void Files::SetFailBeforeRenameForTesting(bool fail) { failBeforeRename = fail; }
