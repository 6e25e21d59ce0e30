/*
 * Steps through a recording with two cursors that only move forward, nextFrame_ over the recorded
 * frames and nextHash_ over the hashes. For each frame, Before feeds the inputs and picks the
 * frame time, the caller steps the world, and After compares the resulting hashes in recorded
 * order. Finish then catches hashes nobody reached. Each check returns a Divergence at the first
 * difference.
 */
#include "app/recordings/RecordingPlayer.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

#include <algorithm>

std::string Divergence::Text() const {
    return "differs in " + (night > 0 ? "night " + std::to_string(night) : std::string("the first day")) +
           " at frame " + std::to_string(frame) + " (" + what + ")";
}

// Keeps a reference to the recording, which must outlive the player. The headless frame time holds
// until the recording gives another one.
RecordingPlayer::RecordingPlayer(const RunRecording& recording, World& world)
    : recording_(recording), world_(world), observer_(world), inputs_(world), dt_(World::kHeadlessFrame) {
    Input::Reset();
}

std::optional<Divergence> RecordingPlayer::Before(long long frame, float& dt) {
    const auto& frames = recording_.frames;
    // Matches by equality, so frames must be offered in order without gaps: if a recorded frame
    // were passed over, the cursor would stay on it and no later input would be given.
    for (; nextFrame_ < frames.size() && frames[nextFrame_].frame == frame; ++nextFrame_) {
        // Only changes are recorded, so dt_ carries over: with times at frames 1 and 5, frames 2
        // to 4 use the one from frame 1.
        if (frames[nextFrame_].frameMicros) dt_ = RunRecording::FrameSeconds(*frames[nextFrame_].frameMicros);
        for (const std::string& input : frames[nextFrame_].inputs)
            if (std::string why; !inputs_.Give(input, why)) return Divergence{tracker_.night(), frame, why};
    }
    dt = dt_;
    return std::nullopt;
}

std::optional<Divergence> RecordingPlayer::After(long long frame) {
    // Key presses last one frame, as in the window.
    Input::EndFrame();
    const auto& hashes = recording_.hashes;
    for (const RecordedHash& got : tracker_.AfterFrame(frame, world_, observer_.Observe())) {
        if (nextHash_ >= hashes.size())
            return Divergence{got.night, frame, "the replay goes on where the recording had nothing more"};
        // The cursor moves before the comparison, so each recorded hash is used once, even when
        // one frame yields several.
        const RecordedHash& want = hashes[nextHash_++];
        if (got.frame != want.frame || got.endOfNight != want.endOfNight)
            return Divergence{want.night, std::min(got.frame, want.frame),
                              got.endOfNight ? "a night ended that had not" : "a night did not end as it had"};
        if (got.hash != want.hash)
            return Divergence{want.night, frame,
                              want.endOfNight ? "the state at the night's end differs" : "the state differs"};
    }
    // The state the recording ended in, when no regular hash fell on its last frame.
    if (frame == recording_.totalFrames && nextHash_ < hashes.size() && hashes[nextHash_].frame == frame &&
        !hashes[nextHash_].endOfNight) {
        // RecordingWriter::Text adds this closing hash outside the tracker, so the tracker does
        // not produce it here either and the state is hashed directly.
        const RecordedHash& want = hashes[nextHash_++];
        if (StateHash::OfWorld(world_) != want.hash)
            return Divergence{want.night, frame, "the state at the end differs"};
    }
    return std::nullopt;
}

std::optional<Divergence> RecordingPlayer::Finish() const {
    if (nextHash_ < recording_.hashes.size())
        return Divergence{recording_.hashes[nextHash_].night, recording_.hashes[nextHash_].frame,
                          "the recording goes on past the replay"};
    return std::nullopt;
}

int RecordingPlayer::nights() const {
    return static_cast<int>(std::count_if(recording_.hashes.begin(), recording_.hashes.end(),
                                          [](const RecordedHash& h) { return h.endOfNight; }));
}
