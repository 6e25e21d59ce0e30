/*
 * Starts a child program with its standard streams redirected, and keeps its pid until its end has
 * been collected. Start checks that both output files can be created and then spawns; Poll, Wait
 * and the kill on destruction all go through Reap. Reap stores the exit once, so a pid that has
 * been reaped is not waited for or signalled again. A moved-from object holds pid -1 and owns no
 * process.
 */
#include "platform/os/WorkerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace {

// The file actions and the argument array live until posix_spawn has returned.
class SpawnActions {
public:
    SpawnActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~SpawnActions() {
        if (ok_) posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    bool Open(int fd, const std::string& path, int flags) {
        return ok_ && posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0644) == 0;
    }
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

// An output file must be creatable before the child is started: posix_spawn would only report
// its failure as a child that exits with 127, indistinguishable from a missing program.
bool CanCreate(const std::filesystem::path& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace

std::filesystem::path WorkerProcess::SelfProgram() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

std::optional<WorkerProcess> WorkerProcess::Start(const std::filesystem::path& program,
                                                  const std::vector<std::string>& args,
                                                  const std::filesystem::path& out, const std::filesystem::path& err,
                                                  std::string* error) {
    if (!CanCreate(out, error) || !CanCreate(err, error)) return std::nullopt;
    SpawnActions actions;
    // These opens run in the child, in this order. They need no O_CREAT because CanCreate has
    // already made both files.
    if (!actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY) || !actions.Open(STDOUT_FILENO, out, O_WRONLY | O_TRUNC) ||
        !actions.Open(STDERR_FILENO, err, O_WRONLY | O_TRUNC)) {
        if (error) *error = "cannot prepare the output files of " + program.string();
        return std::nullopt;
    }
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers lead into the strings of argv, so argv must not change from here until the
    // spawn returns.
    std::vector<char*> raw;
    raw.reserve(argv.size() + 1);
    for (std::string& a : argv) raw.push_back(a.data());
    // The array ends at this null pointer, as posix_spawn takes no count.
    raw.push_back(nullptr);
    pid_t pid = -1;
    // The path is used as given, without a PATH search. An error comes back as the return value,
    // not in errno.
    const int failed = posix_spawn(&pid, argv[0].c_str(), actions.get(), nullptr, raw.data(), environ);
    if (failed != 0) {
        if (error) *error = "cannot start " + program.string() + ": " + std::strerror(failed);
        return std::nullopt;
    }
    return WorkerProcess(pid);
}

WorkerProcess::WorkerProcess(WorkerProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), exit_(std::exchange(other.exit_, std::nullopt)) {}

WorkerProcess& WorkerProcess::operator=(WorkerProcess&& other) noexcept {
    if (this != &other) {
        // The process held so far must end before its pid is overwritten, or nothing could reap it
        // later.
        KillIfRunning();
        pid_ = std::exchange(other.pid_, -1);
        exit_ = std::exchange(other.exit_, std::nullopt);
    }
    return *this;
}

WorkerProcess::~WorkerProcess() { KillIfRunning(); }

void WorkerProcess::KillIfRunning() {
    // Once exit_ is set the system may have given the pid to another process, so no signal is
    // sent.
    if (pid_ > 0 && !exit_) {
        ::kill(pid_, SIGKILL);
        Reap(true);
    }
}

std::optional<WorkerProcess::Exit> WorkerProcess::Poll() { return Reap(false); }

WorkerProcess::Exit WorkerProcess::Wait() {
    const std::optional<Exit> how = Reap(true);
    return how.value_or(Exit{});
}

std::optional<WorkerProcess::Exit> WorkerProcess::Reap(bool block) {
    // An exit already stored is returned again, so Poll and Wait can be called repeatedly.
    if (exit_ || pid_ <= 0) return exit_;
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    // With WNOHANG a result of 0 means the child still runs, and exit_ is still empty.
    if (got != pid_) {
        if (got < 0) exit_ = Exit{};  // not our child any more: nothing left to wait for
        return exit_;
    }
    Exit how;
    // A child that returns 3 gives code 3 and signal 0; one ended by SIGKILL gives code -1 and
    // signal 9.
    if (WIFEXITED(status)) how.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) how.signal = WTERMSIG(status);
    exit_ = how;
    return exit_;
}
