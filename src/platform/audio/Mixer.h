#pragma once
// The software mixer behind the sound device. The main thread publishes, once a frame, the
// voices that sound now (what the scene's sources play, already turned into left and right
// gains); the device's callback renders them into interleaved stereo floats. The two sides
// meet in a triple buffer of fixed-size snapshots, so publishing never waits for the
// callback and the callback never locks or allocates.
//
//   Mixer mixer(48000);
//   mixer.Publish(voices, AudioListener::effectiveVolume(), AudioListener::pause);  // main thread
//   mixer.Render(out, frames);                                                     // audio thread
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// Mono samples of one clip at its own rate. Owned by whoever made them; they must outlive
// every snapshot that names them (a clip bank keeps them for the mixer's whole life).
struct ClipSamples {
    const float* data = nullptr;  // samples in -1..1
    uint32_t frames = 0;          // number of samples
    int sampleRate = 48000;       // samples per second, > 0
};

struct MixVoice {
    uint64_t key = 0;      // stable while the voice sounds (source id and the voice's serial)
    ClipSamples clip;      // what it plays
    double startAt = 0;    // clip seconds to begin from when the mixer first hears of it
    float pitch = 1;       // playback speed, negative plays backwards; 0 holds
    float gainLeft = 1;    // 0..1 after volume, distance and panning
    float gainRight = 1;   // 0..1
    bool loop = false;     // wraps at the clip's end instead of ending
};

class Mixer {
public:
    static constexpr size_t kMaxVoices = 256;  // voices in one snapshot; later ones are not heard

    explicit Mixer(int outputRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    int outputRate() const { return outputRate_; }

    // Main thread. Replaces what sounds with `voices` (beyond kMaxVoices are ignored), at the
    // master volume 0..1; `paused` silences the output and holds every voice where it is.
    void Publish(std::span<const MixVoice> voices, float masterVolume, bool paused);

    // Audio thread. Writes `frames` stereo frames (2 floats each) into `out`.
    void Render(float* out, size_t frames);

private:
    struct Snapshot;
    struct Playing;

    void TakeLatest();
    void Follow(const Snapshot& s);
    void Mix(Playing& p, float* out, size_t frames) const;

    int outputRate_;
    std::unique_ptr<Snapshot[]> slots_;  // three snapshots of kMaxVoices each
    int back_ = 0;                       // main thread's slot
    std::atomic<int> middle_{1};         // the hand-off slot; bit 4 set while it holds news
    int front_ = 2;                      // audio thread's slot
    std::unique_ptr<Playing[]> playing_; // audio thread: what sounds, with its own positions
    size_t playingCount_ = 0;
    float master_ = 1;
    bool paused_ = false;
};
