/*
 * Plays one simulate run per seed in worker processes and turns their JSON lines into a balance
 * report. RunReportCommand checks the options and the output folder first, so a bad target is
 * found before time is spent playing. Batch then keeps a limited number of workers going, reads
 * each one's output when it ends and collects the events. These are sorted by seed, made into a
 * BalanceReport and written as JSON, Markdown and a PNG chart. Exit code 2 means nothing was
 * played, 3 that a run or the report failed, 4 that the results could not be written.
 */
#include "app/commands/ReportCommand.h"

#include "app/commands/OptionRange.h"

#include "app/report/BalanceReport.h"
#include "app/report/ReportChart.h"
#include "platform/os/WorkerProcess.h"
#include "platform/store/Files.h"
#include "platform/store/JsonReader.h"
#include "platform/store/ScratchFolder.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

constexpr const char* kName = "nightsiege report: ";

// One seed's run: where it plays and writes, and what it printed.
struct SeedRun {
    unsigned long long seed = 0;
    std::filesystem::path folder, lines, errors;
    // Empty until Batch::Start launches the worker; Play skips such runs when polling.
    std::optional<WorkerProcess> process;
    bool done = false;
};

// The output folder exists and takes a file; the message when it does not.
std::optional<std::string> CheckOutput(const std::filesystem::path& out) {
    std::error_code ec;
    // Errors from these two queries are not reported here; create_directories below resets ec and
    // reports its own.
    if (std::filesystem::exists(out, ec) && !std::filesystem::is_directory(out, ec))
        return out.string() + " is not a folder";
    std::filesystem::create_directories(out, ec);
    if (ec) return "cannot make the output folder " + out.string() + ": " + ec.message();
    // Existing as a folder does not prove it can be written to, so a small file is written and
    // deleted again.
    const std::filesystem::path probe = out / ".report-write-check";
    const FileResult written = Files::WriteFileAtomic(probe, "");
    if (!written.ok) return "cannot write into " + out.string() + ": " + written.error;
    Files::DeleteFile(probe);
    return std::nullopt;
}

// The global options must stand before the word simulate, and the run's own options after it. Each
// name and value is a separate argument, so spaces in a path need no quoting.
std::vector<std::string> RunArguments(const ReportOptions& o, const SeedRun& run) {
    std::vector<std::string> args{"--data-dir", run.folder.string(), "--seed", std::to_string(run.seed)};
    // Made absolute so that the path does not depend on the worker's current folder.
    if (o.configFile) args.insert(args.end(), {"--config", std::filesystem::absolute(*o.configFile).string()});
    for (const std::string& kv : o.overrides) args.insert(args.end(), {"--set", kv});
    args.insert(args.end(), {"simulate", "--nights", std::to_string(o.nights), "--json"});
    return args;
}

// The last few lines a failed run wrote to its error output.
std::string LastLines(const std::filesystem::path& file, size_t count) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        if (lines.size() > count) lines.erase(lines.begin());
    }
    std::string text;
    for (const std::string& l : lines) text += "  " + l + "\n";
    return text;
}

// The JSON objects of a run's output; the message when a line is not one.
std::optional<std::vector<Json>> ReadLines(const SeedRun& run, std::string& error) {
    std::ifstream in(run.lines);
    // A missing output file is an error, but an empty one is not: it gives an empty list of
    // events.
    if (!in) {
        error = "the output of the run of seed " + std::to_string(run.seed) + " cannot be read";
        return std::nullopt;
    }
    std::vector<Json> events;
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        Json j = JsonReader::Read(line);
        // One bad line rejects the whole run, since figures drawn from part of its output would
        // mislead. The line number in the message counts from 1.
        if (j.is_discarded() || !j.is_object()) {
            error = "the run of seed " + std::to_string(run.seed) + " printed a line that is not JSON (line " +
                    std::to_string(number) + ")";
            return std::nullopt;
        }
        events.push_back(std::move(j));
    }
    return events;
}

// Each "night" event counts as one night survived. Three of them and an "end" event with reason
// "run_over", out of 10 nights, give "3 of 10 nights survived, then the run was over".
std::string Outcome(const std::vector<Json>& events, int nights) {
    int survived = 0;
    std::string end = "nights";
    for (const Json& e : events) {
        const std::string kind = e.value("event", "");
        if (kind == "night") ++survived;
        if (kind == "end") end = e.value("reason", "nights");
    }
    return std::to_string(survived) + " of " + std::to_string(nights) + " nights survived" +
           (end == "run_over" ? ", then the run was over" : "");
}

// Owns the runs of one report from launch to parsed output. Call Play once, and TakeLines only
// after it returned true.
class Batch {
public:
    Batch(const ReportOptions& options, const std::filesystem::path& program, const std::filesystem::path& scratch)
        : options_(options), program_(program) {
        for (int i = 0; i < options.seeds; ++i) {
            SeedRun run;
            // Seeds are consecutive: a first seed of 7 with 3 seeds plays 7, 8 and 9. Since they
            // differ, so do the folder and file names built from them.
            run.seed = options.firstSeed + static_cast<unsigned long long>(i);
            const std::string name = "seed-" + std::to_string(run.seed);
            run.folder = scratch / name;
            run.lines = scratch / (name + ".jsonl");
            run.errors = scratch / (name + ".log");
            runs_.push_back(std::move(run));
        }
    }

    // Plays every run, `jobs` at once; false (with the message) at the first that fails.
    bool Play(int jobs, std::ostream& out, std::string& error) {
        // next is the first run not yet launched, running the workers now active, done those that
        // ended. jobs must be at least 1: with 0 nothing would start and the loop would never end.
        size_t next = 0, done = 0, running = 0;
        while (done < runs_.size()) {
            while (running < static_cast<size_t>(jobs) && next < runs_.size()) {
                if (!Start(runs_[next++], error)) return false;
                ++running;
            }
            bool any = false;
            for (SeedRun& run : runs_) {
                if (!run.process || run.done) continue;
                const std::optional<WorkerProcess::Exit> how = run.process->Poll();
                if (!how) continue;
                // Marks the run before its output is looked at, so an ended process is not polled
                // again.
                run.done = any = true;
                ++done;
                --running;
                if (!Finish(run, *how, out, error)) return false;
            }
            // Sleeps only when no worker ended in this pass; otherwise the loop goes straight back
            // to fill the free places.
            if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Moves the events out rather than copying them, so it is meant to be called once.
    std::vector<BalanceReport::RunLines> TakeLines() { return std::move(lines_); }

private:
    bool Start(SeedRun& run, std::string& error) {
        std::error_code ec;
        // The folder is created just before the launch, so the worker begins with no earlier save
        // in it.
        std::filesystem::create_directory(run.folder, ec);
        if (ec) {
            error = "cannot make the data folder of seed " + std::to_string(run.seed) + ": " + ec.message();
            return false;
        }
        run.process = WorkerProcess::Start(program_, RunArguments(options_, run), run.lines, run.errors, &error);
        return run.process.has_value();
    }

    bool Finish(const SeedRun& run, const WorkerProcess::Exit& how, std::ostream& out, std::string& error) {
        // A nonzero signal means the worker was killed, and the signal is named instead of the
        // exit code. The end of its error output is added to the message.
        if (!how.ok()) {
            const std::string ended = how.signal ? "was killed by signal " + std::to_string(how.signal)
                                                 : "exited with " + std::to_string(how.code);
            error = "the run of seed " + std::to_string(run.seed) + " " + ended + "; it repeats with: " +
                    program_.filename().string() + " --data-dir EMPTY_FOLDER --seed " + std::to_string(run.seed) +
                    " simulate --nights " + std::to_string(options_.nights) + " --json\n" + LastLines(run.errors, 5);
            return false;
        }
        std::optional<std::vector<Json>> events = ReadLines(run, error);
        if (!events) return false;
        out << "seed " << run.seed << ": " << Outcome(*events, options_.nights) << std::endl;
        // Appended in the order the runs finish, which changes with timing, so the caller has to
        // sort.
        lines_.push_back({run.seed, std::move(*events)});
        return true;
    }

    // A reference, not a copy: the caller's options must outlive the batch.
    const ReportOptions& options_;
    std::filesystem::path program_;
    std::vector<SeedRun> runs_;
    std::vector<BalanceReport::RunLines> lines_;
};

int WriteReport(const BalanceReport& report, const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    // The chart is encoded before the first file is written, so a failure here leaves an earlier
    // report untouched.
    const std::optional<std::string> png = ReportChart::Png(report);
    if (!png) {
        err << kName << "the chart could not be encoded as PNG\n";
        return 4;
    }
    const std::pair<const char*, std::string> files[] = {
        {"report.json", report.ToJson().dump(2) + "\n"}, {"report.md", report.ToMarkdown()}, {"report.png", *png}};
    for (const auto& [name, bytes] : files) {
        // The files are written one after another. If report.md fails, the new report.json is
        // already in place and report.png is not attempted.
        const FileResult written = Files::WriteFileAtomic(dir / name, bytes);
        if (!written.ok) {
            err << kName << "cannot write " << (dir / name).string() << ": " << written.error << '\n';
            return 4;
        }
    }
    out << "Wrote " << (dir / "report.json").string() << ", report.md and report.png" << std::endl;
    return 0;
}


}  // namespace

CLI::App* AddReportSubcommand(CLI::App& app, ReportOptions& options) {
    CLI::App* cmd = app.add_subcommand(
        "report", "Play seeded autopilot runs from a fresh store and write a balance report of every night");
    cmd->add_option("--seeds", options.seeds, "Runs to play, one per seed (the global --seed is the first)")
        ->check(OptionRange::Whole(1))
        ->capture_default_str();
    cmd->add_option("--nights", options.nights, "Nights each run plays at most")
        ->check(OptionRange::Whole(1))
        ->capture_default_str();
    // The check applies only to a value that is given; when it is absent, options.jobs keeps its
    // initial value, and RunReportCommand reads 0 as one per core.
    cmd->add_option("--jobs", options.jobs, "Runs at once (default: one per core)")->check(OptionRange::Whole(1, 256));
    cmd->add_option("--out", options.out, "Folder for report.json, report.md and report.png (made when missing)")
        ->type_name("DIR")
        ->capture_default_str();
    return cmd;
}

int RunReportCommand(const ReportOptions& options, std::ostream& out, std::ostream& err) {
    // Repeats the lower bounds for callers that fill ReportOptions without the command line's
    // checks.
    if (options.seeds < 1 || options.nights < 1 || options.jobs < 0) {
        err << kName << "--seeds and --nights must be at least 1, --jobs at least 1\n";
        return 2;
    }
    const std::filesystem::path dir = options.out.empty() ? std::filesystem::path(".") : std::filesystem::path(options.out);
    if (std::optional<std::string> problem = CheckOutput(dir)) {
        err << kName << *problem << '\n';
        return 2;
    }
    // A program set in the options takes the place of this executable as the worker.
    const std::filesystem::path program = options.program.empty() ? WorkerProcess::SelfProgram() : options.program;
    ScratchFolder scratch("nightsiege-report");
    if (program.empty() || scratch.path().empty()) {
        err << kName << (program.empty() ? "cannot find this program's own file to run" : "no temporary folder could be made")
            << '\n';
        return 2;
    }
    // hardware_concurrency may return 0 when the count is unknown, and Play needs at least one
    // job.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // More workers than seeds would have nothing to do: 3 seeds on 8 cores play 3 at once, while
    // 10 seeds with --jobs 2 play 2.
    const int jobs = std::min(options.seeds, options.jobs > 0 ? options.jobs : static_cast<int>(cores));
    out << "Playing " << options.seeds << " run" << (options.seeds == 1 ? "" : "s") << " of up to " << options.nights
        << " nights, " << jobs << " at once" << std::endl;
    Batch batch(options, program, scratch.path());
    std::string error;
    if (!batch.Play(jobs, out, error)) {
        // The message of a failed worker already ends with a line break, others do not; this keeps
        // it to exactly one.
        err << kName << error << (error.ends_with('\n') ? "" : "\n");
        return 3;
    }
    std::vector<BalanceReport::RunLines> lines = batch.TakeLines();
    // Puts the runs back in seed order, so the order in which workers happened to finish does not
    // reach the report.
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.seed < b.seed; });
    const std::optional<BalanceReport> report = BalanceReport::From(options.nights, lines, &error);
    if (!report) {
        err << kName << error << '\n';
        return 3;
    }
    return WriteReport(*report, dir, out, err);
}
