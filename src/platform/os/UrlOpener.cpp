/*
 * Open checks the address, finds the opener program and spawns it; without a display, a program or
 * a successful spawn, the address is logged instead. The program name and display override live in
 * an OpenerState fetched from the current GameContext, and its mutex guards both. A detached
 * thread waits for the child, so Open does not.
 */
#include "platform/os/UrlOpener.h"

#include "platform/log/Debug.h"
#include "platform/context/GameContext.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// A game's opener: which program opens a page and whether a display is assumed; a new
// game keeps its caller's.
struct OpenerState {
    std::mutex mutex;
    std::string program = "xdg-open";
    std::optional<bool> displayOverride;
    OpenerState() = default;
    // A mutex cannot be copied, so the new state gets its own and takes only the two settings.
    OpenerState(const OpenerState& other) : program(other.program), displayOverride(other.displayOverride) {}
    static OpenerState Inherit(const OpenerState& parent) {
        std::lock_guard lock(const_cast<std::mutex&>(parent.mutex));
        return OpenerState(parent);
    }
};
OpenerState& State() { return GameContext::Current().Get<OpenerState>(); }
// These accessors take no lock themselves: hold StateMutex while using the references they return.
std::mutex& StateMutex() { return State().mutex; }
std::string& Program() { return State().program; }
std::optional<bool>& DisplayOverride() { return State().displayOverride; }

bool IsExecutable(const std::filesystem::path& path) {
    std::error_code ignored;
    // The regular-file test rules out directories, which can also pass X_OK.
    return std::filesystem::is_regular_file(path, ignored) && access(path.c_str(), X_OK) == 0;
}

// The opener's full path, or empty when it cannot be found.
std::string Resolve(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return IsExecutable(program) ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        size_t colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // Empty entries are skipped: "/usr/bin::/bin" tries /usr/bin, then /bin.
        if (dir.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(dir) / program;
        if (IsExecutable(candidate)) return candidate.string();
    }
    return {};
}

}  // namespace

UrlOpener::Outcome UrlOpener::Open(std::string_view address) {
    if (!IsAcceptable(address)) {
        LogRefused(address);
        return Outcome::Refused;
    }
    std::string text(address);
    std::string program;
    {
        // Held only for the copy: DisplayAvailable locks the same non-recursive mutex, so calling
        // it in this scope would deadlock.
        std::lock_guard lock(StateMutex());
        program = Program();
    }
    std::string opener = DisplayAvailable() ? Resolve(program) : std::string();
    if (opener.empty()) {
        Debug::Log("Open this page in a browser: " + text);
        return Outcome::Logged;
    }
    // The address is one argument of its own; it starts with "https://", so the opener never
    // reads it as an option.
    std::vector<char*> argv = {program.data(), text.data(), nullptr};
    pid_t pid = 0;
    // Does no PATH search, hence the resolved path, while argv[0] keeps the name as set. Failure
    // comes back as the return value, not in errno.
    int error = posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Debug::LogWarning("Could not start " + program + " (" + std::strerror(error) +
                          "); open this page in a browser: " + text);
        return Outcome::Logged;
    }
    // The opener returns at once or after the browser has the page; reap it off the main thread.
    std::thread([pid] {
        int status = 0;
        // A signal may interrupt the wait; without the retry the ended child would stay a zombie.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    Debug::Log("Opening " + text);
    return Outcome::Started;
}

void UrlOpener::SetProgram(std::string program) {
    std::lock_guard lock(StateMutex());
    Program() = std::move(program);
}

void UrlOpener::SetDisplayAvailable(std::optional<bool> available) {
    std::lock_guard lock(StateMutex());
    DisplayOverride() = available;
}

bool UrlOpener::DisplayAvailable() {
    {
        std::lock_guard lock(StateMutex());
        // A pinned value wins in both directions: false gives no display even when DISPLAY is set.
        if (DisplayOverride()) return *DisplayOverride();
    }
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset.
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}
