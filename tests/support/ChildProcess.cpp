/*
 * Runs a program by fork and exec, with its standard output and error going through two pipes that
 * one thread each drains into files. The constructor prepares paths and arguments, forks, and
 * starts the threads; Reap is the one place that collects the child's end, and the waiting methods
 * and the destructor go through it. The recorded exit then guards against signalling or waiting
 * for a pid that is already gone. For a child without root's rights, a probe process first tests
 * whether nobody can run the program, and a link or copy is made elsewhere if not.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

std::filesystem::path ChildProcess::Program() {
    if (const char* bin = std::getenv("NIGHTSIEGE_TEST_BIN")) return std::filesystem::path(bin) / "nightsiege";
    // The link names the running test binary itself, so the result does not depend on the working
    // directory.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "nightsiege";
}

// Whether the "nobody" user may execute `program`, asked of a child that has become nobody.
static bool NobodyCanRun(const std::filesystem::path& program) {
    // Rights are given up in a child because the test process could not take them back. It leaves
    // through _exit, so that no destructor of the parent's static objects, such as the one
    // removing the folders below, runs in it. A process that may not change its user ends with 2,
    // which counts as no.
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(ChildProcess::kNobody) != 0 || ::setuid(ChildProcess::kNobody) != 0)
            ::_exit(2);
        ::_exit(::access(program.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

// Folders made for programs out of nobody's reach, removed when the test process ends.
class ReachableCopies {
public:
    ~ReachableCopies() {
        std::error_code ignored;
        for (const auto& [program, folder] : folders_) std::filesystem::remove_all(folder, ignored);
    }
    std::optional<std::filesystem::path> For(const std::filesystem::path& program, std::string& why) {
        std::error_code error;
        // Resolved first, so that two spellings of one program share one folder.
        const std::filesystem::path real = std::filesystem::canonical(program, error);
        // The comma sets the reason and then returns nullopt; the failures below do the same.
        if (error) return why = program.string() + ": " + error.message(), std::nullopt;
        if (auto it = folders_.find(real); it != folders_.end()) return it->second / real.filename();
        std::string pattern = (std::filesystem::temp_directory_path() / "nightsiege-nobody-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return why = "cannot make a folder in " + pattern + ": " + std::strerror(errno), std::nullopt;
        // mkdtemp has written the real name into the pattern and made the folder with mode 0700,
        // so it must be opened to others before nobody can enter.
        const std::filesystem::path folder = pattern;
        folders_.emplace(real, folder);
        ::chmod(folder.c_str(), 0755);
        const std::filesystem::path copy = folder / real.filename();
        // A link costs nothing on the same file system; a copy works across them.
        std::filesystem::create_hard_link(real, copy, error);
        if (error) std::filesystem::copy_file(real, copy, error);
        if (error) return why = "cannot place a copy of " + real.string() + " in " + folder.string() + ": " + error.message(), std::nullopt;
        if (!NobodyCanRun(copy)) return why = "the user nobody cannot run " + copy.string() + " either", std::nullopt;
        return copy;
    }

private:
    std::map<std::filesystem::path, std::filesystem::path> folders_;
};

}  // namespace

std::optional<std::filesystem::path> ChildProcess::ReachableByNobody(const std::filesystem::path& program, std::string& why) {
    if (NobodyCanRun(program)) return program;
    // Made at the first program that needs it, and destroyed, with its folders, when the test
    // process exits normally.
    static ReachableCopies copies;
    return copies.For(program, why);
}

// Copies everything that arrives on `from` into the file, until the writer closes its end.
static void CopyInto(int from, std::filesystem::path file) {
    const int to = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        // A write may take less than asked: of 8192 bytes read, 5000 may go first and 3192 on the
        // next turn. When the file could not be opened the pipe is still emptied, or the child
        // would block once it is full.
        for (ssize_t done = 0; to >= 0 && done < got;) {
            const ssize_t put = ::write(to, buffer + done, static_cast<size_t>(got - done));
            if (put <= 0) break;
            done += put;
        }
    }
    ::close(from);
    if (to >= 0) ::close(to);
}

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                           const Options& options) {
    // Everything the child needs is made before the fork: it only calls what is safe there.
    const bool dropRights = options.unprivileged && ::geteuid() == 0;
    std::filesystem::path start = program;
    if (dropRights) {
        std::string why;
        if (std::optional<std::filesystem::path> reachable = ReachableByNobody(program, why)) start = *reachable;
    }
    std::vector<std::string> argv{start.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // These point into the strings of argv, which must not change from here until the exec.
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    int out[2], err[2];
    // Close-on-exec keeps these ends out of programs started later; a stray copy of a write end
    // would keep the reader from seeing the end of output. dup2 clears the flag on descriptors 1
    // and 2, so the child keeps those.
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }

    pid_ = ::fork();
    if (pid_ == 0) {
        if (::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0) ::_exit(126);
        ::setpgid(0, 0);  // its own group, so no terminal signal meant for the tests reaches it
        if (options.fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);  // a refused write, not a killed process, as a full disk gives
            rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        // The user goes last, since without root the groups could no longer be changed. 126 tells
        // a failed preparation from 127, a failed exec.
        if (dropRights && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(126);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    if (pid_ < 0) {
        ::close(out[0]);
        ::close(err[0]);
        return;
    }
    // The parent's write ends are closed by now, so a reader ends once the child's side has closed
    // its own. Each thread owns its read end and closes it.
    copies_.emplace_back(CopyInto, out[0], options.out);
    copies_.emplace_back(CopyInto, err[0], options.err);
}

ChildProcess::~ChildProcess() {
    // The kill comes before the join: the threads read until the pipe closes, which a living child
    // could put off forever. Joining is needed, as destroying a joinable thread ends the process.
    if (pid_ > 0 && !exit_) {
        ::kill(pid_, SIGKILL);
        Reap(true);
    }
    JoinCopies();
}

void ChildProcess::JoinCopies() {
    for (std::thread& copy : copies_)
        if (copy.joinable()) copy.join();
}

std::optional<ChildProcess::Exit> ChildProcess::Reap(bool block) {
    // An end can be collected from the system only once, so later calls answer from `exit_`.
    if (exit_ || pid_ <= 0) return exit_;
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    // Without blocking, waitpid gives 0 while the child still runs.
    if (got != pid_) return std::nullopt;
    // An exit with 3 becomes code 3 and signal 0; a death by SIGKILL leaves code at -1 and sets
    // signal to 9.
    Exit how;
    if (WIFEXITED(status)) how.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) how.signal = WTERMSIG(status);
    exit_ = how;
    return exit_;
}

bool ChildProcess::Running() { return !Reap(false); }

void ChildProcess::Signal(int signal) {
    // After reaping, the system may give the pid to another process, so it is no longer signalled.
    if (pid_ > 0 && !exit_) ::kill(pid_, signal);
}

ChildProcess::Exit ChildProcess::Wait() {
    // No child was started: the answer is code -1 with signal 0.
    if (pid_ <= 0) return {};
    const Exit how = *Reap(true);
    JoinCopies();
    return how;
}

std::optional<ChildProcess::Exit> ChildProcess::WaitFor(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        // Wait returns the recorded exit and adds the join, so the files are complete when this
        // returns.
        if (Reap(false)) return Wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Reap(false);
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
