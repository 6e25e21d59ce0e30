/*
 * Chooses the game's data folder and builds file paths inside it. The choice lives in the current
 * game context: Path resolves it on demand and tries to create it, while Set replaces it and makes
 * the next Path try again. Resolve and CacheFolder only compute paths, with HomeFolder as their
 * last resort.
 */
#include "platform/store/DataFolder.h"

#include "platform/context/GameContext.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/log/Debug.h"

namespace {
// A game's data folder; a new game keeps the folder its caller chose.
struct FolderState {
    std::filesystem::path currentFolder;  // empty: not resolved yet
    bool folderReady = false;
    static FolderState Inherit(const FolderState& parent) { return parent; }
};
FolderState& State() { return GameContext::Current().Get<FolderState>(); }
}  // namespace

static std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, so callers move on to their next choice.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

const std::filesystem::path& DataFolder::Path() {
    if (State().currentFolder.empty()) Set(Resolve(std::nullopt));
    if (!State().folderReady) {
        // Marked before the attempt, so a failure is logged once instead of on every call. The
        // path is returned even then, and creation is not retried until Set is called.
        State().folderReady = true;
        std::error_code error;
        // The error_code overload reports failure without throwing; a folder that already exists
        // is no error.
        std::filesystem::create_directories(State().currentFolder, error);
        if (error) {
            Debug::LogError("Could not create the data folder " + State().currentFolder.string() + ": " +
                            error.message());
        }
    }
    return State().currentFolder;
}

void DataFolder::Set(std::filesystem::path folder) {
    State().currentFolder = std::move(folder);
    State().folderReady = false;
}

std::filesystem::path DataFolder::Resolve(const std::optional<std::string>& dataDirFlag) {
    if (dataDirFlag && !dataDirFlag->empty()) return *dataDirFlag;
    if (auto fromEnvironment = Environment("NIGHTSIEGE_DATA_DIR")) return *fromEnvironment;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        // With XDG_DATA_HOME=/srv/d the result is /srv/d/nightsiege; with the relative value d
        // this branch is skipped.
        return std::filesystem::path(*xdg) / "nightsiege";
    }
    return HomeFolder() / ".local" / "share" / "nightsiege";
}

std::filesystem::path DataFolder::CacheFolder() {
    if (auto xdg = Environment("XDG_CACHE_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "nightsiege";
    }
    return HomeFolder() / ".cache" / "nightsiege";
}

std::filesystem::path DataFolder::HomeFolder() {
    if (auto home = Environment("HOME")) return *home;
    // Covers a process started without HOME. The entry belongs to the C library, so pw_dir is
    // copied into the returned path at once.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir) {
        return user->pw_dir;
    }
    Debug::LogWarning("Neither HOME nor the user database names a home folder; keeping data under the "
                      "current folder. Set NIGHTSIEGE_DATA_DIR or pass --data-dir to choose one.");
    return std::filesystem::current_path();
}

std::optional<std::filesystem::path> DataFolder::FilePath(std::string_view fileName) {
    // A leading '/' would make the join below discard the folder, and ".." would climb out of it.
    // "a/b" is refused, while "save..dat" passes.
    const bool plain = !fileName.empty() && fileName != "." && fileName != ".." &&
                       fileName.find('/') == std::string_view::npos &&
                       fileName.find('\0') == std::string_view::npos;
    if (!plain) {
        Debug::LogError("Refusing the data file name \"" + std::string(fileName) +
                        "\": use a plain file name inside the data folder.");
        return std::nullopt;
    }
    return Path() / fileName;
}
