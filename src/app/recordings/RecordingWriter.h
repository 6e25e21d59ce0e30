#pragma once
// Writes a run down as it is played (RunRecording's format): the header with the run's
// starting point, then every frame's inputs (heard through InputRecorder) and frame time when
// it changed, and the state hashes. The text grows in memory and is written whole at the end
// through the atomic writer, so a file is either a whole recording or absent.
//
//   RecordingWriter writer(world, RecordingWriter::StartOfRun(seed, config, overrides));
//   writer.BeforeStep(frame);  world.Step();  writer.Hashes(tracker.AfterFrame(...));
//   writer.Finish(frames, path, error);
#include "app/recordings/InputRecorder.h"
#include "app/recordings/RunRecording.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class World;

class RecordingWriter {
public:
    // The run's starting point as a recording keeps it: the store, save.json and the settings
    // file as they are now. Call it before the game touches anything.
    static RunRecording StartOfRun(unsigned long long seed, const std::optional<std::filesystem::path>& configFile,
                                   const std::vector<std::string>& overrides);

    RecordingWriter(World& world, const RunRecording& start);

    // Before `frame` is stepped: writes down what was heard for it, and its frame time in
    // microseconds when that changed (nullopt: the headless 1/60 s throughout).
    void BeforeStep(long long frame, std::optional<int> frameMicros = std::nullopt);
    void Hashes(const std::vector<RecordedHash>& hashes);
    // The recording as written so far, closed with the end line after `frames` frames. The
    // state as it ends gets a hash of its own (of `night`, the one under way) unless the last
    // frame had one, so a replay checks the run to its very end.
    std::string Text(long long frames, const World& world, int night) const;

private:
    InputRecorder recorder_;
    std::string text_;
    std::optional<int> lastMicros_;
    long long lastHashed_ = 0;  // the frame of the last hash written
};
