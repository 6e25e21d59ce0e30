/*
 * Declares the play command's options and runs a game in a window, either a live one or a recorded
 * one. Both runs install the key bindings, open the window, build a session and then hand its
 * world to the window, whose step hooks do the work round each step: in a live game they write the
 * recording, in a replay they compare the world with it. The hooks and callbacks hold references
 * to the run function's locals, so these must live until the window's run ends. The exit code
 * tells the caller which part failed.
 */
#include "app/front/PlayCommand.h"
#include "app/commands/OptionRange.h"

#include "app/front/BindingSettings.h"
#include "app/front/FieldMarkers.h"
#include "common/SceneNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "app/front/PreviewMark.h"
#include "app/front/FrontEnd.h"
#include "app/front/SdlAudioDevice.h"
#include "app/autopilot/Autopilot.h"
#include "app/commands/BenchCommand.h"
#include "app/commands/ForecastGame.h"
#include "app/report/ForecastRunner.h"
#include "app/session/GameSession.h"
#include "app/recordings/RecordingPlayer.h"
#include "app/recordings/RecordingWriter.h"
#include "app/recordings/ReplaySetup.h"
#include "app/recordings/ReplaysFolder.h"
#include "app/report/RunObserver.h"
#include "app/recordings/StateHash.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Json.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"
#include "waves/ZombieSpawner.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The window's game written down as it goes; the frame time rounded to the microseconds the
// file keeps, so the replay steps exactly the same times.
class WindowRecording {
public:
    // The frame count starts at 0 and Before raises it, so the first step is frame 1; each frame
    // needs Before, the step, then After, in that order.
    WindowRecording(World& world, const RunRecording& start, bool fixedStep)
        : observer_(world), writer_(world, start), fixedStep_(fixedStep) {}
    float Before(float dt) {
        ++frame_;
        if (fixedStep_) {
            // With a fixed step no frame time is written, as it is the same for every frame.
            writer_.BeforeStep(frame_);
            return dt;
        }
        // A frame of 0.0166671 s is written as 16667 and stepped as that many microseconds. One
        // longer than kMaxFrameMicros is cut to it, in the file and in the game alike.
        const int micros = std::clamp(static_cast<int>(std::lround(dt * 1e6)), 0, RunRecording::kMaxFrameMicros);
        writer_.BeforeStep(frame_, micros);
        return RunRecording::FrameSeconds(micros);
    }
    bool After(World& world) {
        writer_.Hashes(tracker_.AfterFrame(frame_, world, observer_.Observe()));
        // Recording never ends the run.
        return true;
    }
    std::string Text(const World& world) const { return writer_.Text(frame_, world, tracker_.night()); }

private:
    RunObserver observer_;
    StateHash::Tracker tracker_;
    RecordingWriter writer_;
    bool fixedStep_;
    long long frame_ = 0;
};

// The day screen's forecast plays the coming night in worker processes on copies of the
// folder as the running game has it (its store read in this process, pending writes and all).
void InstallForecaster(World& world, const PlayOptions& options) {
    ForecastRunner::Plan plan;
    plan.seed = options.seed;
    plan.overrides = options.overrides;
    plan.play = PlayForecastGame;
    // Copied, so that the lambda does not depend on the options outliving this call.
    const std::optional<std::filesystem::path> config = options.configFile;
    // The snapshot is taken when the runner calls the lambda, not here, so it holds the store as
    // it is at that moment.
    world.system<NightForecast>().Install(std::make_shared<ForecastRunner>(plan, [config] {
        return ForecastRunner::Snapshot::Of(*PlayerPrefs::GetStore(), DataFolder::Path(), config);
    }));
}

// Keeps the game in replays/ and, when asked, in --record's file; false when --record's failed.
bool Keep(const std::string& text, const PlayOptions& options, std::ostream& err) {
    // A failure to keep the game in the replays folder is reported but does not change the result;
    // only the file the player asked for does.
    std::filesystem::path kept;
    if (FileResult r = ReplaysFolder::Add(DataFolder::Path(), text, kept); !r.ok)
        err << "nightsiege: the game was not kept in " << ReplaysFolder::kName << "/: " << r.error << '\n';
    if (!options.record) return true;
    FileResult r = Files::WriteFileAtomic(*options.record, text);
    if (!r.ok) err << "nightsiege: the recording was not written: " << r.error << '\n';
    return r.ok;
}

// The screen the recording was played on (its first "screen" input), else the headless one.
void RecordedScreen(const RunRecording& r, int& width, int& height) {
    width = 1080;
    height = 1920;
    for (const RecordedFrame& f : r.frames)
        for (const std::string& input : f.inputs)
            if (input.starts_with("[\"screen\"")) {
                // Element 0 is the word itself: ["screen",1280,720] gives 1280 by 720. Later
                // screen inputs are not looked at.
                const Json j = Json::parse(input);
                width = j.at(1).get<int>();
                height = j.at(2).get<int>();
                return;
            }
}

}  // namespace

// The parser writes straight into `options`, so that object must still exist when the command line
// is parsed.
CLI::App* AddPlaySubcommand(CLI::App& app, PlayOptions& options) {
    CLI::App* cmd = app.add_subcommand("play", "Play in a window with mouse, keyboard or touch");
    OptionRange::AddWindowSize(*cmd, options.width, options.height);
    cmd->add_flag("--fullscreen", options.fullscreen, "Start in full screen");
    cmd->add_flag("--autopilot", options.autopilot, "Let the autopilot play in the window");
    CLI::Option* shot = cmd->add_option("--screenshot", options.screenshot, "Write the frame shown at --after as a PNG and exit");
    cmd->add_option("--after", options.after, "Game seconds before the screenshot")->check(OptionRange::Seconds(0, PlayOptions::kMaxAfter))->needs(shot);
    cmd->add_option("--input", options.input, "Play a file of timed input events (see the README)")->check(CLI::ExistingFile);
    cmd->add_flag("--fixed-step", options.fixedStep, "Every frame is 1/60 s of game time, however long it takes to draw");
    // The leading ! makes the flag store false, so --no-vsync clears options.vsync.
    cmd->add_flag("!--no-vsync", options.vsync, "Do not wait for the screen's refresh");
    cmd->add_option("--frame-report", options.frameReport, "Write the frame cost (engine step, drawing, draw calls) as JSON at exit");
    CLI::Option* crowd = cmd->add_option("--crowd", options.crowd, "Release N zombies round the player as the first night starts (frame-cost figures)")
            ->check(OptionRange::Whole(0, PlayOptions::kMaxCrowd));
    cmd->add_option("--crowd-distance", options.crowdDistance, "Release the crowd on one ring this many metres round the player")
        ->check(CLI::Range(1.0, 200.0))
        ->needs(crowd);
    CLI::Option* record = cmd->add_option("--record", options.record, "Also write the game down to FILE, for `nightsiege replay FILE`")
                              ->type_name("FILE")
                              ->excludes(crowd);
    // The names given as text are looked up at once, so --autopilot and --input must be declared
    // above this.
    cmd->add_option("--replay", options.replay, "Show a recorded game (simulate --record, play --record, replays/) in the window")
        ->type_name("FILE")
        ->excludes(record)
        ->excludes(crowd)
        ->excludes("--autopilot")
        ->excludes("--input");
    return cmd;
}

// Returns 2 for a wrong binding, the window's own code when it fails, and 4 when the game ran well
// but the --record file could not be written.
int RunPlayCommand(const PlayOptions& options, std::ostream&, std::ostream& err) {
    // A wrong binding is a settings error: said before any window opens.
    std::string badBinding;
    if (!BindingSettings::Install(Settings::Current(), badBinding)) {
        err << "nightsiege: " << badBinding << '\n';
        return 2;
    }
    FrontOptions front;
    front.width = options.width;
    front.height = options.height;
    // The settings screen's last choice, unless the command line asks otherwise.
    front.fullscreen = options.fullscreen || Settings::Current().fullScreen;
    // Full screen is on if either side asks for it, vertical sync only if both do: --no-vsync wins
    // over a saved "on", but nothing here overrides a saved "off".
    front.vsync = options.vsync && Settings::Current().vsync;
    front.fixedStep = options.fixedStep;
    front.screenshot = options.screenshot;
    front.after = options.after;
    front.input = options.input;
    front.frameReport = options.frameReport;
    FrontEnd window(front, err);
    if (int failed = window.Open()) return failed;
    // Sound is optional: without a device the game still runs.
    if (auto sound = SdlAudioDevice::Open(err)) window.SetAudioDevice(std::move(sound));

    RunRecording start = RecordingWriter::StartOfRun(options.seed, options.configFile, options.overrides);
    start.from = "play";
    start.nights = 0;  // as many as the person plays
    GameSession session;
    InstallForecaster(session.world(), options);
    // A crowd is let in from outside the game's inputs, so a game with one is not written down.
    std::optional<WindowRecording> recording;
    if (options.crowd <= 0) {
        recording.emplace(session.world(), start, options.fixedStep);
        // Before's result goes back to the window as the frame time, so the step uses the rounded
        // time that was written down.
        window.SetStepHooks([&](World&, float dt) { return recording->Before(dt); },
                            [&](World& world) { return recording->After(world); });
    }
    std::optional<Autopilot> pilot;
    if (options.autopilot) pilot.emplace(session.world(), Autopilot::Revive::Take);
    // Without a crowd this starts out true, and the frame callback below has nothing to release.
    bool crowdReleased = options.crowd <= 0;
    window.SetPopulationCounter([](const World&) { return ZombieSpawner::activeZombies; });
    FieldMarkers markers;
    window.SetOverlay([&markers](World& world, const SceneRenderer& renderer, const UiLook& look, int width, int height) {
        const GameObject* player = world.FindWithTag(SceneNames::PlayerTag);
        // While there is no player in the world the markers are painted as from the origin.
        markers.Paint(renderer, look, player ? player->transform()->position() : Vector3{}, width, height);
        PreviewMark::Paint(world, renderer, look, width, height);
    });
    const int result = window.Run(session.world(), [&](World& world) {
        if (pilot) pilot->Tick();
        if (crowdReleased) return;
        // The crowd comes in as the first night's wave begins, as the bench's does.
        ZombieSpawner* spawner = world.FindObjectOfType<ZombieSpawner>();
        // The spawner may not exist yet or may not have started its wave, so this is asked again
        // each frame until the crowd is in.
        if (spawner && spawner->isSpawning) {
            // The same distance given as both bounds puts the whole crowd on one ring; without the
            // option ReleaseCrowd uses its own default distances.
            if (options.crowdDistance > 0)
                BenchCommand::ReleaseCrowd(world, options.crowd, options.crowdDistance, options.crowdDistance);
            else
                BenchCommand::ReleaseCrowd(world, options.crowd);
            // Set once, so later waves get no second crowd.
            crowdReleased = true;
            window.ResetStats();  // the frame report covers the fight only
        }
    });
    // Keep stands before the test of result, so the game is written down even after a failed run;
    // the run's own error code then wins over 4.
    if (recording && !Keep(recording->Text(session.world()), options, err) && result == 0) return 4;
    return result;
}

// Returns 0 when every compared frame matched, even if the window was closed early, 1 when the
// game differed, and 2 when the recording or a binding could not be used.
int RunPlayReplay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    ReplaySetup setup;
    if (std::optional<std::string> failed = setup.Open(*options.replay)) {
        err << "nightsiege play: " << *failed << '\n';
        return 2;
    }
    std::string badBinding;
    if (!BindingSettings::Install(Settings::Current(), badBinding)) {
        err << "nightsiege: " << badBinding << '\n';
        return 2;
    }
    const RunRecording& r = setup.recording();
    FrontOptions front;
    // The size comes from the recording, so --width and --height style options have no say here.
    RecordedScreen(r, front.width, front.height);
    // Unlike a live game, a replay takes these two from the command line alone and ignores the
    // saved settings.
    front.fullscreen = options.fullscreen;
    front.vsync = options.vsync;
    front.screenshot = options.screenshot;
    front.after = options.after;
    front.frameReport = options.frameReport;
    FrontEnd window(front, err);
    if (int failed = window.Open()) return failed;
    if (auto sound = SdlAudioDevice::Open(err)) window.SetAudioDevice(std::move(sound));

    // Comes before the session is built, so that it already holds while the session is being made.
    GameSession::StayOffline();
    GameSession session;
    // `r` refers into `setup`, which therefore has to outlive the player and the hooks.
    RecordingPlayer player(r, session.world());
    std::optional<Divergence> differs;
    long long frame = 0;
    window.WatchOnly();
    window.SetStepHooks(
        [&](World&, float dt) {
            differs = player.Before(++frame, dt);
            return dt;
        },
        [&](World&) {
            // The first difference is kept: once one is found, neither After nor Finish runs to
            // replace it.
            if (!differs) differs = player.After(frame);
            if (!differs && frame == r.totalFrames) differs = player.Finish();
            // With 600 frames recorded this is true up to frame 599 and false at 600, or at once
            // on a difference.
            return !differs && frame < r.totalFrames;
        });
    const int shown = window.Run(session.world());
    // The window's failure is told first, as a broken run says nothing about the recording.
    if (shown != 0) return shown;
    if (differs) {
        out << "replay: " << differs->Text() << std::endl;
        return 1;
    }
    // Reached without a difference but short of the end, for instance at frame 840 of 3600; what
    // was shown did match, so this is no failure.
    if (frame < r.totalFrames) {
        out << "replay: stopped at frame " << frame << " of " << r.totalFrames << ", the same game so far" << std::endl;
        return 0;
    }
    out << "replay: the same game: " << player.nights() << " nights, " << r.totalFrames << " frames, "
        << r.hashes.size() << " hashes equal" << std::endl;
    return 0;
}
