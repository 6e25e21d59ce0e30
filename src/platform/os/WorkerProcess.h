#pragma once
// A program run as a separate process of its own, for work that must not share this process's
// class-wide game state: each autopilot run of the balance report is our own program again,
// with its own data folder and seed. It is started with posix_spawn and an argument array,
// never through a shell, so no argument is ever read as a command; its standard input is
// /dev/null and its output and errors go to files.
//
//   auto run = WorkerProcess::Start(WorkerProcess::SelfProgram(), {"--seed", "3", "simulate"}, out, err);
//   if (run) { ...; if (auto how = run->Poll()) ... }
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class WorkerProcess {
public:
    // How it ended.
    struct Exit {
        int code = -1;   // its exit code, or -1 when a signal ended it
        int signal = 0;  // the signal that ended it, or 0
        bool ok() const { return code == 0; }
    };

    // The file of the program running now (what /proc/self/exe names); empty if unknown.
    static std::filesystem::path SelfProgram();

    // Starts `program` with `args` (argv[0] is the program's path). Nullopt when it could not be
    // started or an output file could not be opened; `error` then says why.
    static std::optional<WorkerProcess> Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                                              const std::filesystem::path& out, const std::filesystem::path& err,
                                              std::string* error = nullptr);

    WorkerProcess(WorkerProcess&& other) noexcept;
    WorkerProcess& operator=(WorkerProcess&& other) noexcept;
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;
    // A process still running is killed and reaped: none outlives its owner.
    ~WorkerProcess();

    pid_t pid() const { return pid_; }
    // How it ended, once it has; nullopt while it runs. Never blocks.
    std::optional<Exit> Poll();
    // Blocks until it ends.
    Exit Wait();

private:
    explicit WorkerProcess(pid_t pid) : pid_(pid) {}
    std::optional<Exit> Reap(bool block);
    void KillIfRunning();

    pid_t pid_ = -1;
    std::optional<Exit> exit_;
};
