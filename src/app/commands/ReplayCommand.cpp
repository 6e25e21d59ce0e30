/*
 * Plays a recording again and reports whether the game went the same way. ReplaySetup opens the
 * file and prepares the run, then Play steps a new session frame by frame while RecordingPlayer
 * compares it with the recording.
 */
#include "app/commands/ReplayCommand.h"

#include "app/session/GameSession.h"
#include "app/recordings/RecordingPlayer.h"
#include "app/recordings/ReplaySetup.h"

#include <CLI/CLI.hpp>

#include <optional>

namespace {

// Plays the recorded frames; the first place where the game went another way, if any.
std::optional<Divergence> Play(const RunRecording& r) {
    // Comes before the session is constructed, so that it already starts offline.
    GameSession::StayOffline();
    GameSession session;
    RecordingPlayer player(r, session.world());
    for (long long frame = 1; frame <= r.totalFrames; ++frame) {
        float dt = 0;
        // Before must run ahead of Step because it supplies the frame's dt; After then checks the
        // stepped world. Frames count from 1 to totalFrames inclusive, and the first divergence
        // ends the replay.
        if (std::optional<Divergence> d = player.Before(frame, dt)) return d;
        session.world().Step(dt);
        if (std::optional<Divergence> d = player.After(frame)) return d;
    }
    return player.Finish();
}

}  // namespace

CLI::App* AddReplaySubcommand(CLI::App& app, ReplayOptions& options) {
    CLI::App* cmd = app.add_subcommand("replay", "Play a recorded run (simulate --record) again and check it is the same game");
    cmd->add_option("file", options.file, "The recording")->required()->type_name("FILE");
    return cmd;
}

int RunReplayCommand(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    ReplaySetup setup;
    if (std::optional<std::string> failed = setup.Open(options.file)) {
        err << "nightsiege replay: " << *failed << '\n';
        return 2;
    }
    // A reference into setup, which therefore has to stay alive through Play and the summary.
    const RunRecording& r = setup.recording();
    if (std::optional<Divergence> d = Play(r)) {
        out << "replay: " << d->Text() << std::endl;
        return 1;
    }
    int nights = 0;
    for (const RecordedHash& h : r.hashes) nights += h.endOfNight ? 1 : 0;
    out << "replay: the same game: " << nights << " nights, " << r.totalFrames << " frames, " << r.hashes.size()
        << " hashes equal" << std::endl;
    return 0;
}
