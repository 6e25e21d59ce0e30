/*
 * Lets the autopilot play nights without a screen, prints a line for each event and can record the
 * run for replay. In each frame the pilot acts, its inputs are written down, the game steps, and
 * the observer's events drive the output, the night count and the hashes. The recording gathers in
 * memory, from a header taken before the session exists to an end line with the frame count. The
 * exit code is 0 for a finished run, 3 when no night ends in time and 4 when only the recording
 * failed.
 */
#include "app/SimulateCommand.h"

#include "app/GameSession.h"
#include "app/InputRecorder.h"
#include "app/StateHash.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"
#include "app/RunObserver.h"
#include "app/RunReport.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string Fixed(double v, int decimals) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(decimals) << v;
    return s.str();
}

// The run's starting point as the recording keeps it; read before the game touches anything.
RunRecording StartOfRun(const SimulateOptions& options) {
    RunRecording r;
    r.version = NIGHTSIEGE_VERSION;
    r.seed = options.seed;
    r.nights = options.nights;
    r.revive = options.revive == Autopilot::Revive::Decline ? "decline" : "take";
    r.restart = options.restart;
    // The text of the settings is kept, not the path, so a replay doesn't depend on the file
    // staying as it is.
    r.config = Files::ReadFile(options.configFile.value_or(DataFolder::Path() / Settings::kFileName));
    r.overrides = options.overrides;
    if (PreferenceStore* store = PlayerPrefs::GetStore()) r.store = store->Entries();
    r.save = Files::ReadFile(DataFolder::Path() / "save.json");
    return r;
}

// The recording's text, grown as the run goes; written whole at the end.
class RecordingWriter {
public:
    RecordingWriter(World& world, const std::string& header) : recorder_(world), text_(header + "\n") {}
    void BeforeStep(long long frame) {
        const RecordedFrame f = recorder_.EndFrame(frame);
        // Frames without input leave no line; the replay matches inputs by frame number, so gaps
        // do no harm.
        if (!f.inputs.empty()) text_ += RunRecording::FrameLine(f) + "\n";
    }
    void Hashes(const std::vector<RecordedHash>& hashes) {
        for (const RecordedHash& h : hashes) text_ += RunRecording::HashLine(h) + "\n";
    }
    bool Finish(long long frames, const std::string& path, std::ostream& err) {
        // The frame count has to be stated, since the last frames may have had no input and so no
        // line of their own.
        text_ += RunRecording::EndLine(frames) + "\n";
        const FileResult written = Files::WriteFileAtomic(path, text_);
        if (!written.ok) err << "nightsiege simulate: the recording was not written: " << written.error << '\n';
        return written.ok;
    }

private:
    InputRecorder recorder_;
    std::string text_;
};

}  // namespace

CLI::App* AddSimulateSubcommand(CLI::App& app, SimulateOptions& options) {
    CLI::App* cmd = app.add_subcommand("simulate", "Play nights headless with the autopilot and report each one");
    cmd->add_option("--nights", options.nights, "Nights to play (the run may end sooner)")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    // The callback runs only when the option is given. The default text below is just what the
    // help shows; without the option, options.revive keeps the value it came with.
    cmd->add_option_function<std::string>(
           "--revive",
           [&options](const std::string& choice) {
               options.revive = choice == "decline" ? Autopilot::Revive::Decline : Autopilot::Revive::Take;
           },
           "What the autopilot does with the revive offer")
        ->check(CLI::IsMember({"take", "decline"}))
        ->type_name("take|decline")
        ->default_str("take");
    cmd->add_flag("--restart", options.restart,
                  "When a run ends, tap restart on the death screen and play on; nights count across runs");
    cmd->add_flag("--stand-ground", options.standGround,
                  "The autopilot stands where it is instead of walking away from zombies, so deaths come sooner");
    cmd->add_flag("--json", options.json, "One JSON object per line");
    cmd->add_option("--record", options.record, "Also write the run down to FILE, for `nightsiege replay FILE`")
        ->type_name("FILE");
    return cmd;
}

int RunSimulateCommand(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    const auto wallStart = std::chrono::steady_clock::now();
    GameSession::StayOffline();
    // Taken before GameSession is made, so that the header holds the preferences and save as they
    // were before the game could change them.
    const std::string header = options.record.empty() ? "" : StartOfRun(options).HeaderLine();
    GameSession session;
    Autopilot pilot(session.world(), options.revive);
    pilot.restartRuns = options.restart;
    // The pilot starts to back away only when a zombie is nearer than safeDistance, and no
    // distance is below 0.
    if (options.standGround) pilot.safeDistance = pilot.calmDistance = 0;
    RunObserver observer(session.world());
    std::unique_ptr<RecordingWriter> recording;
    if (!options.record.empty()) recording = std::make_unique<RecordingWriter>(session.world(), header);
    StateHash::Tracker hashes;

    int nightsPlayed = 0;
    // Game time of the last night end or death, from which the wait for the next one is measured.
    double phaseStart = 0;
    long long frame = 0;
    int result = 0;
    // Without restart the end of the run also ends the loop; with it only the night count does, or
    // the time limit below.
    while (nightsPlayed < options.nights && (options.restart || !observer.runOver())) {
        pilot.Tick();
        ++frame;
        // Has to come between the pilot's Tick and Step: the inputs just made belong to this
        // frame, and the replay gives them before the same step.
        if (recording) recording->BeforeStep(frame);
        session.Step();
        const std::vector<RunEvent> events = observer.Observe();
        if (recording) recording->Hashes(hashes.AfterFrame(frame, session.world(), events));
        for (const RunEvent& e : events) {
            out << RunReport::Line(e, options.json, session.gameSeconds()) << std::endl;
            if (e.kind == RunEvent::Kind::NightEnd) ++nightsPlayed;
            if (e.kind == RunEvent::Kind::NightEnd || e.kind == RunEvent::Kind::Death) phaseStart = session.gameSeconds();
        }
        // With a limit of 1000 s and a night that ended at 400 s, the run is given up once game
        // time passes 1400 s.
        if (session.gameSeconds() - phaseStart > options.phaseLimitSeconds) {
            out.flush();
            err << "nightsiege simulate: no night ended within " << options.phaseLimitSeconds
                << " s of game time (at " << Fixed(session.gameSeconds(), 1) << " s); the game is stuck\n";
            result = 3;
            break;
        }
    }
    // Finish runs for a stuck run too, so its recording is kept. A failed write sets 4 only if no
    // earlier result stands.
    if (recording && !recording->Finish(frame, options.record, err) && result == 0) result = 4;
    if (result != 0) return result;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // The last figure is game seconds per real second: 1200 s played in 4 s gives 300. It is 0 if
    // no time was measured.
    out << RunReport::EndLine(options.json, !options.restart && observer.runOver(), nightsPlayed, wall,
                              wall > 0 ? session.gameSeconds() / wall : 0)
        << std::endl;
    return 0;
}
