/*
 * Plays the game headless, frame by frame, until enough nights have ended, the run is over, a stop
 * is asked for or the guard trips. In each pass the autopilot acts on the world, the session steps
 * it and the observer turns the outcome into events. Those events feed the printed lines, the
 * night count and, when a recording is wanted, the state hashes. The recording is written after
 * the loop however it ended, while the closing line is printed for result 0 alone.
 */
#include "app/commands/SimulateCommand.h"

#include "app/commands/OptionRange.h"

#include "app/session/GameSession.h"
#include "app/recordings/RecordingWriter.h"
#include "app/recordings/StateHash.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"
#include "app/report/RunObserver.h"
#include "app/report/RunReport.h"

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

}  // namespace

// CLI11 keeps references into `options` and fills them while parsing, so the struct must outlive
// the parse. The phase limit and the stop flag get no option here and keep what the caller put in
// them.
CLI::App* AddSimulateSubcommand(CLI::App& app, SimulateOptions& options) {
    CLI::App* cmd = app.add_subcommand("simulate", "Play nights headless with the autopilot and report each one");
    cmd->add_option("--nights", options.nights, "Nights to play (the run may end sooner)")
        ->check(OptionRange::Whole(1))
        ->capture_default_str();
    cmd->add_option_function<std::string>(
           "--revive",
           [&options](const std::string& choice) {
               // The membership check below has already turned other words away, so whatever is
               // not "decline" is "take". The default_str only feeds the help text; the real
               // default is the field's initial value.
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
    cmd->add_flag("--as-it-stands", options.asItStands,
                  "By day the autopilot buys and places nothing: the nights are played with what the folder holds");
    cmd->add_flag("--json", options.json, "One JSON object per line");
    cmd->add_option("--record", options.record, "Also write the run down to FILE, for `nightsiege replay FILE`")
        ->type_name("FILE");
    return cmd;
}

int RunSimulateCommand(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    const auto wallStart = std::chrono::steady_clock::now();
    GameSession::StayOffline();
    std::optional<RunRecording> start;
    if (!options.record.empty()) {
        // Taken before the session is built, so the start that goes into the recording is the
        // folder's state before the game has run on it.
        start = RecordingWriter::StartOfRun(options.seed, options.configFile, options.overrides);
        start->nights = options.nights;
        start->revive = options.revive == Autopilot::Revive::Decline ? "decline" : "take";
        start->restart = options.restart;
    }
    GameSession session;
    Autopilot pilot(session.world(), options.revive);
    pilot.restartRuns = options.restart;
    if (options.standGround) pilot.safeDistance = pilot.calmDistance = 0;
    if (options.asItStands) pilot.day().shops = false;
    RunObserver observer(session.world());
    std::unique_ptr<RecordingWriter> recording;
    if (start) recording = std::make_unique<RecordingWriter>(session.world(), *start);
    StateHash::Tracker hashes;

    int nightsPlayed = 0;
    double phaseStart = 0;
    long long frame = 0;
    int result = 0;
    // Without restart a finished run ends the loop even when nights are left. With restart the
    // night count alone ends it, so a death just leads on to the next run.
    while (nightsPlayed < options.nights && (options.restart || !observer.runOver())) {
        // The order matters: the autopilot acts, the recorder sees the frame just before it is
        // played, then the step plays it. Frames count from 1.
        pilot.Tick();
        ++frame;
        if (recording) recording->BeforeStep(frame);
        session.Step();
        const std::vector<RunEvent> events = observer.Observe();
        if (recording) recording->Hashes(hashes.AfterFrame(frame, session.world(), events));
        for (const RunEvent& e : events) {
            out << RunReport::Line(e, options.json, session.gameSeconds()) << std::endl;
            if (e.kind == RunEvent::Kind::NightEnd) ++nightsPlayed;
            // A night's end or a death restarts the guard's clock. With the limit at 1800 s and a
            // night that ended at 700 s, the guard trips once game time passes 2500 s.
            if (e.kind == RunEvent::Kind::NightEnd || e.kind == RunEvent::Kind::Death) phaseStart = session.gameSeconds();
        }
        // Looked at after the frame's events are printed and hashed, so the frame under way is
        // complete. Relaxed order is enough because no other data is read on the strength of the
        // flag.
        if (options.stop && options.stop->load(std::memory_order_relaxed)) {
            result = SimulateOptions::kStopped;
            break;
        }
        if (session.gameSeconds() - phaseStart > options.phaseLimitSeconds) {
            out.flush();
            err << "nightsiege simulate: no night ended within " << options.phaseLimitSeconds
                << " s of game time (at " << Fixed(session.gameSeconds(), 1) << " s); the game is stuck\n";
            result = 3;
            break;
        }
    }
    if (recording) {
        const FileResult written = Files::WriteFileAtomic(options.record, recording->Text(frame, session.world(), hashes.night()));
        if (!written.ok) {
            err << "nightsiege simulate: the recording was not written: " << written.error << '\n';
            // A failed write gives 4 only when nothing else went wrong; a stopped or stuck run
            // keeps its 6 or 3.
            if (result == 0) result = 4;
        }
    }
    if (result != 0) return result;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // The realtime factor is game time over wall time: 600 game seconds in 12 wall seconds give
    // 50. A wall time of zero gives 0 instead of a division by zero.
    out << RunReport::EndLine(options.json, !options.restart && observer.runOver(), nightsPlayed, wall,
                              wall > 0 ? session.gameSeconds() / wall : 0)
        << std::endl;
    return 0;
}
