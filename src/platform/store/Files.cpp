/*
 * Reads, replaces, moves and deletes whole files with POSIX calls, and reports failures as results
 * rather than exceptions for the system errors it checks. A replacement goes through a temporary
 * file beside the target: create, write, sync, close, rename, then sync the folder, and a failure
 * up to the rename removes the temporary again. Temporaries left by a process that died midway are
 * recognised later by their name pattern, so the writer and the cleanup must agree on that
 * pattern. The only shared state is a planted test failure, kept per game context.
 */
#include "platform/store/Files.h"

#include "platform/context/GameContext.h"

#include "platform/store/StorageSync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {
// A test's planted failure, for the game it was planted in (and the games that game makes).
struct PlantedFailure {
    bool failBeforeRename = false;
    int failBeforeRenameWith = EIO;
    static PlantedFailure Inherit(const PlantedFailure& parent) { return parent; }
};
PlantedFailure& Planted() { return GameContext::Current().Get<PlantedFailure>(); }
}  // namespace

// Takes the error number as an argument because errno may change before the message is built.
static std::string ErrnoText(int error) { return std::generic_category().message(error); }

static FileResult Failure(std::string what) { return {false, std::move(what)}; }

// True for refusals that depend on permissions or a read-only file system, so the same write would
// be refused again until those change. A full disk (ENOSPC) or an I/O error gives false.
static bool Lasting(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// One write() may take only part of the bytes: if 4096 of 10000 are accepted, the loop drops those
// and goes on with the remaining 5904. A call interrupted by a signal before writing anything is
// repeated. Empty input succeeds without a call.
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
    // Best effort: the rename has already happened, so a folder that cannot be opened is not
    // reported as a failed write.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

FileResult Files::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    // A bare file name has no parent path, so the current folder stands in for it.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string name = path.filename().string();
    // For "a.json" the template becomes ".a.json.tmp-XXXXXX". RemoveLeftoverTemporaries rebuilds
    // the same prefix, so a change here must be made there too.
    name.insert(0, 1, '.');
    name += ".tmp-XXXXXX";
    std::string temporary = (folder / name).string();
    // Replaces the X's in the string's own buffer, so from here on temporary names the real file.
    // Being in the target's folder keeps the later rename within one file system.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return FileResult{false, "cannot create a temporary file beside " + path.string() + ": " + ErrnoText(error),
                          Lasting(error)};
    }
    // Shared exit for every failure after the temporary exists. It reads errno before close and
    // unlink, which could overwrite it.
    auto abandon = [&](const std::string& what) {
        const int error = errno;
        const std::string reason = what + ": " + ErrnoText(error);
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return FileResult{false, reason, Lasting(error)};
    };
    if (!WriteAll(fd, bytes)) return abandon("cannot write " + temporary);
    // Must come before the rename; otherwise a crash could leave the new name pointing at content
    // that never reached the disk.
    if (::fsync(fd) != 0) return abandon("cannot sync " + temporary);
    const int closed = ::close(fd);
    // Cleared even when close failed, so abandon does not close a descriptor number that may
    // already belong to another file.
    fd = -1;
    if (closed != 0) return abandon("cannot close " + temporary);
    if (Planted().failBeforeRename) {
        // abandon takes its reason from errno, so the planted error is reported and classified
        // just like a real one.
        errno = Planted().failBeforeRenameWith;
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
    // Checked before opening, since opening a FIFO for reading would block. Links are followed, so
    // a link to a regular file is read.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Reads until the end instead of trusting the file's size, which is 0 for the /proc files
    // DataFolderLock reads. An empty file gives an empty string, not nullopt.
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return content;
}

bool Files::FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> Files::NotAFile(const std::filesystem::path& path) {
    std::error_code error;
    switch (std::filesystem::status(path, error).type()) {
        // A status that could not be determined counts like an absent file, leaving the later open
        // to report the error.
        case std::filesystem::file_type::none:
        case std::filesystem::file_type::not_found:
        case std::filesystem::file_type::regular: return std::nullopt;
        case std::filesystem::file_type::directory: return "a folder";
        case std::filesystem::file_type::fifo: return "a named pipe (FIFO)";
        case std::filesystem::file_type::socket: return "a socket";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block: return "a device";
        default: return "not a regular file";
    }
}

std::filesystem::path Files::AsideName(const std::filesystem::path& path, const std::string& tag) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path.string() + "." + tag + "-" + stamp;
    std::filesystem::path name = base;
    std::error_code error;
    // Looks at the link itself, so a dangling link also counts as taken; a rename onto it would
    // replace it. The first retry ends in "-2".
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, error)); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

FileResult Files::MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // rename replaces an existing file at the destination without asking, so callers wanting to
    // keep both pick a free name with AsideName first. Across file systems it fails instead of
    // copying.
    if (::rename(from.c_str(), to.c_str()) == 0) return {true, {}};
    return Failure("cannot rename " + from.string() + " to " + to.string() + ": " + ErrnoText(errno));
}

FileResult Files::DeleteFile(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {true, {}};
    return Failure("cannot delete " + path.string() + ": " + ErrnoText(errno));
}

FileResult Files::MakeRealFolder(const std::filesystem::path& folder) {
    // Makes one level only; a missing parent is a failure.
    if (::mkdir(folder.c_str(), 0755) == 0) return {true, {}};
    if (errno != EEXIST) return Failure("cannot make " + folder.string() + ": " + ErrnoText(errno));
    struct stat info {};
    // lstat does not follow links, so a link to a folder is told apart from a folder and refused.
    if (::lstat(folder.c_str(), &info) != 0) return Failure("cannot look at " + folder.string() + ": " + ErrnoText(errno));
    if (S_ISDIR(info.st_mode)) return {true, {}};
    return Failure(folder.string() + (S_ISLNK(info.st_mode) ? " is a link" : " is not a folder") +
                   "; only a real folder of its own is used");
}

int Files::RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string prefix = "." + path.filename().string() + ".tmp-";
    constexpr size_t kRandomPart = 6;  // mkostemp's XXXXXX
    int removed = 0;
    std::error_code error;
    // A folder that cannot be opened yields an empty iteration, and the result is 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The exact length keeps other files out: for "a.json" the prefix has 12 characters, so
        // only names of 18 match.
        if (name.size() != prefix.size() + kRandomPart || !name.starts_with(prefix)) continue;
        std::error_code kind;
        // is_regular_file follows links, hence the separate link test.
        if (!entry.is_regular_file(kind) || entry.is_symlink(kind)) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

void Files::SetFailBeforeRenameForTesting(bool fail, int error) {
    Planted().failBeforeRename = fail;
    Planted().failBeforeRenameWith = error;
}
