/*
 * Builds the recording as one growing string. StartOfRun captures the starting point, the
 * constructor turns it into the header line, and BeforeStep and Hashes append around each step.
 * Text closes a copy with the end line, so the writer's own text stays open for more frames.
 */
#include "app/recordings/RecordingWriter.h"

#include "app/recordings/StateHash.h"

#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"

RunRecording RecordingWriter::StartOfRun(unsigned long long seed, const std::optional<std::filesystem::path>& configFile,
                                         const std::vector<std::string>& overrides) {
    RunRecording r;
    r.version = NIGHTSIEGE_VERSION;
    r.seed = seed;
    r.config = Files::ReadFile(configFile.value_or(DataFolder::Path() / Settings::kFileName));
    r.overrides = overrides;
    // Without a store the recorded list simply stays as it was, empty.
    if (PreferenceStore* store = PlayerPrefs::GetStore()) r.store = store->Entries();
    r.save = Files::ReadFile(DataFolder::Path() / "save.json");
    return r;
}

RecordingWriter::RecordingWriter(World& world, const RunRecording& start)
    : recorder_(world), text_(start.HeaderLine() + "\n") {}

void RecordingWriter::BeforeStep(long long frame, std::optional<int> frameMicros) {
    RecordedFrame f = recorder_.EndFrame(frame);
    // An empty lastMicros_ differs from any value, so the first time given is written. Times
    // 16667, 16667, 20000 are written for the first and third frames only.
    if (frameMicros && frameMicros != lastMicros_) f.frameMicros = lastMicros_ = frameMicros;
    if (!f.inputs.empty() || f.frameMicros) text_ += RunRecording::FrameLine(f) + "\n";
}

void RecordingWriter::Hashes(const std::vector<RecordedHash>& hashes) {
    for (const RecordedHash& h : hashes) {
        text_ += RunRecording::HashLine(h) + "\n";
        lastHashed_ = h.frame;
    }
}

std::string RecordingWriter::Text(long long frames, const World& world, int night) const {
    std::string text = text_;
    // Skipped when the last frame already has a hash, and for a run of no frames.
    if (frames > 0 && lastHashed_ != frames)
        text += RunRecording::HashLine({frames, night, false, StateHash::OfWorld(world)}) + "\n";
    return text + RunRecording::EndLine(frames) + "\n";
}
