/*
 * Prepares a replay in a fixed order: read, parse, lay out the files, open the environment, fill
 * the store. The files must be in the folder before the environment opens on it, and the store is
 * filled last, through PlayerPrefs. Every failure returns its message at once, and recording() may
 * be used only after Open has succeeded.
 */
#include "app/recordings/ReplaySetup.h"

#include "platform/store/Files.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"

namespace {

// Lays the recorded starting files into the folder; the message when one could not be written.
std::optional<std::string> LayOut(const RunRecording& r, const std::filesystem::path& folder) {
    if (r.config)
        if (FileResult w = Files::WriteFileAtomic(folder / Settings::kFileName, *r.config); !w.ok) return w.error;
    if (r.save)
        if (FileResult w = Files::WriteFileAtomic(folder / "save.json", *r.save); !w.ok) return w.error;
    return std::nullopt;
}

// Clearing first matters: a key the recording does not list must be absent, not left at some other
// value.
void FillStore(const RunRecording& r) {
    PlayerPrefs::DeleteAll();
    PreferenceStore* store = PlayerPrefs::GetStore();
    for (const PrefEntry& e : r.store) store->Set(e.key, e.value);
    PlayerPrefs::Save();
}

}  // namespace

std::optional<std::string> ReplaySetup::Open(const std::string& file) {
    const std::optional<std::string> text = Files::ReadFile(file);
    if (!text) return file + " cannot be read";
    std::string error;
    // The whole file is checked here, before anything is written to the folder.
    recording_ = RunRecording::Parse(*text, NIGHTSIEGE_VERSION, error);
    if (!recording_) return file + " refused: " + error;
    if (folder_.path().empty()) return "no temporary folder could be made to play in";
    if (std::optional<std::string> failed = LayOut(*recording_, folder_.path()))
        return "the starting files could not be laid out: " + *failed;
    AppOptions app;
    app.dataDir = folder_.path().string();
    app.seed = recording_->seed;
    app.overrides = recording_->overrides;
    app.recordedSettings = true;
    if (std::optional<std::string> failed = env_.Open(app)) return failed;
    FillStore(*recording_);
    return std::nullopt;
}
