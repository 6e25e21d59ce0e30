/*
 * Plays a recorded run again and reports the first place where it differs. The recording is
 * parsed, its starting files are laid into a temporary folder, the environment is opened on that
 * folder, and the preferences are filled in before the game session is made. Play then feeds each
 * frame's inputs, steps the game and compares the state hashes with the recorded ones in order.
 * The exit code is 0 for the same game, 1 for a difference and 2 when the replay could not start.
 */
#include "app/ReplayCommand.h"

#include "app/AppEnvironment.h"
#include "app/GameSession.h"
#include "app/InputRecorder.h"
#include "app/RunObserver.h"
#include "app/RunRecording.h"
#include "app/StateHash.h"
#include "platform/store/Files.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"

#include <CLI/CLI.hpp>

#include <stdlib.h>

#include <filesystem>
#include <optional>

namespace {

// A folder of the replay's own under the system's temporary folder, gone afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp writes the name it chose over the X's, so it needs this string's own writable
        // buffer. If it fails, path_ stays empty, which is how the caller learns of it.
        std::string pattern = (std::filesystem::temp_directory_path() / "nightsiege-replay-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // A copy would name the same folder, and the first of the two to go would delete it under the
    // other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Lays the recorded starting files into the folder; the message when one could not be written.
std::optional<std::string> LayOut(const RunRecording& r, const std::filesystem::path& folder) {
    if (r.config)
        if (FileResult w = Files::WriteFileAtomic(folder / Settings::kFileName, *r.config); !w.ok) return w.error;
    if (r.save)
        if (FileResult w = Files::WriteFileAtomic(folder / "save.json", *r.save); !w.ok) return w.error;
    return std::nullopt;
}

void FillStore(const RunRecording& r) {
    // Cleared first, so that the store ends up with the recorded entries and no others.
    PlayerPrefs::DeleteAll();
    PreferenceStore* store = PlayerPrefs::GetStore();
    for (const PrefEntry& e : r.store) store->Set(e.key, e.value);
    PlayerPrefs::Save();
}

// Where and how the replay left the recording; night 0 stands for the time before the first night.
struct Divergence {
    int night = 0;
    long long frame = 0;
    std::string what;
};

std::string NightText(int night) { return night > 0 ? "night " + std::to_string(night) : "the first day"; }

// Plays the recorded frames; the first place where the game went another way, if any.
std::optional<Divergence> Play(const RunRecording& r) {
    GameSession::StayOffline();
    GameSession session;
    RunObserver observer(session.world());
    InputPlayer player(session.world());
    StateHash::Tracker tracker;
    size_t nextFrame = 0, nextHash = 0;
    for (long long frame = 1; frame <= r.totalFrames; ++frame) {
        // Frames count from 1, and a frame without input has no entry. With entries for frames 5
        // and 9, the cursor waits on the second from frame 6 until 9. The inputs go in before
        // Step, as they were recorded.
        for (; nextFrame < r.frames.size() && r.frames[nextFrame].frame == frame; ++nextFrame)
            for (const std::string& input : r.frames[nextFrame].inputs)
                if (std::string why; !player.Give(input, why)) return Divergence{tracker.night(), frame, why};
        session.Step();
        for (const RecordedHash& got : tracker.AfterFrame(frame, session.world(), observer.Observe())) {
            if (nextHash >= r.hashes.size())
                return Divergence{got.night, frame, "the replay goes on where the recording had nothing more"};
            const RecordedHash& want = r.hashes[nextHash++];
            // The earlier of the two frames is where the games parted: a hash recorded at frame
            // 600 but produced at 540 is reported at 540.
            if (got.frame != want.frame || got.endOfNight != want.endOfNight)
                return Divergence{want.night, std::min(got.frame, want.frame),
                                  got.endOfNight ? "a night ended that had not" : "a night did not end as it had"};
            if (got.hash != want.hash)
                return Divergence{want.night, frame, want.endOfNight ? "the state at the night's end differs"
                                                                     : "the state differs"};
        }
    }
    // Every hash produced matched, yet recorded ones are left over, so the replay fell short of
    // the recording.
    if (nextHash < r.hashes.size())
        return Divergence{r.hashes[nextHash].night, r.hashes[nextHash].frame, "the recording goes on past the replay"};
    return std::nullopt;
}

}  // namespace

CLI::App* AddReplaySubcommand(CLI::App& app, ReplayOptions& options) {
    CLI::App* cmd = app.add_subcommand("replay", "Play a recorded run (simulate --record) again and check it is the same game");
    cmd->add_option("file", options.file, "The recording")->required()->type_name("FILE");
    return cmd;
}

int RunReplayCommand(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> text = Files::ReadFile(options.file);
    if (!text) {
        err << "nightsiege replay: " << options.file << " cannot be read\n";
        return 2;
    }
    std::string error;
    const std::optional<RunRecording> r = RunRecording::Parse(*text, NIGHTSIEGE_VERSION, error);
    if (!r) {
        err << "nightsiege replay: " << options.file << " refused: " << error << '\n';
        return 2;
    }
    // Declared before env, so it is destroyed after it: the folder is still there while the
    // environment closes.
    ScratchFolder folder;
    if (folder.path().empty()) {
        err << "nightsiege replay: no temporary folder could be made to play in\n";
        return 2;
    }
    if (std::optional<std::string> failed = LayOut(*r, folder.path())) {
        err << "nightsiege replay: the starting files could not be laid out: " << *failed << '\n';
        return 2;
    }
    AppEnvironment env;
    AppOptions app;
    // Seed and overrides come from the recording, not from this command line, and the settings
    // file is the one just laid into the folder.
    app.dataDir = folder.path().string();
    app.seed = r->seed;
    app.overrides = r->overrides;
    if (std::optional<std::string> failed = env.Open(app)) {
        err << "nightsiege replay: " << *failed << '\n';
        return 2;
    }
    FillStore(*r);
    if (std::optional<Divergence> d = Play(*r)) {
        out << "replay: differs in " << NightText(d->night) << " at frame " << d->frame << " (" << d->what << ")"
            << std::endl;
        return 1;
    }
    int nights = 0;
    // Play found no difference, so the recorded night ends are also the replay's.
    for (const RecordedHash& h : r->hashes) nights += h.endOfNight ? 1 : 0;
    out << "replay: the same game: " << nights << " nights, " << r->totalFrames << " frames, " << r->hashes.size()
        << " hashes equal" << std::endl;
    return 0;
}
