#pragma once
// The built program run as a separate process, the way a player or a crash would meet it:
// started with arguments, its output copied to files (through pipes, so that no limit set on
// the child binds its output), signalled, waited for.
//
//   ChildProcess game(ChildProcess::Program(), {"--data-dir", dir, "simulate"}, ChildProcess::Options::To(out, err));
//   game.Signal(SIGKILL);
//   ChildProcess::Exit how = game.Wait();
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ChildProcess {
public:
    struct Options {
        std::filesystem::path out = "/dev/null";  // where its standard output goes
        std::filesystem::path err = "/dev/null";  // and its standard error
        bool unprivileged = false;  // run as the "nobody" user when this process is root, so that
                                    // folder rights bind it as they bind a player
        std::optional<unsigned long> fileSizeLimit = std::nullopt;  // bytes no file may grow past, as a full disk

        // Output to these two files, nothing else changed.
        static Options To(std::filesystem::path out, std::filesystem::path err) {
            Options o;
            o.out = std::move(out);
            o.err = std::move(err);
            return o;
        }
    };
    // How it ended: exited with a code, or killed by a signal.
    struct Exit {
        int code = -1;    // exit code, or -1 when killed
        int signal = 0;   // the signal that ended it, or 0
    };

    // The nightsiege program beside the tests (NIGHTSIEGE_TEST_BIN, else the test's own folder).
    static std::filesystem::path Program();
    // The path under which the "nobody" user can start `program`: the program itself when it
    // can, else a link or copy in a folder of the system temp folder that anyone may enter
    // (a checkout in root's home or in a folder of mode 0700 is out of nobody's reach). Made
    // once per program and test process; nullopt, with the reason in `why`, when none works.
    // An unprivileged child runs through it; a test calls it first to skip with that reason.
    static std::optional<std::filesystem::path> ReachableByNobody(const std::filesystem::path& program, std::string& why);

    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args, const Options& options);
    // Kills it if it still runs, and reaps it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool Running();
    void Signal(int signal);
    // Waits for it to end and for its output to reach the files.
    Exit Wait();
    // Waits at most `seconds`; nullopt if it still runs then.
    std::optional<Exit> WaitFor(double seconds);

    // The uid and gid of "nobody", used for unprivileged children.
    static constexpr unsigned kNobody = 65534;

private:
    std::optional<Exit> Reap(bool block);
    void JoinCopies();

    pid_t pid_ = -1;
    std::optional<Exit> exit_;
    std::vector<std::thread> copies_;  // each copies one output pipe into its file
};

// The whole content of a file, or empty when it cannot be read.
std::string FileText(const std::filesystem::path& path);
