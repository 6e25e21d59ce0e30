// The replay file (replay FILE): any text either loads as a recording or is refused with a
// message, never a fault; a recording that loads is written out again and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "app/recordings/RunRecording.h"

namespace {

// Floats are compared bit by bit, so a NaN matches itself and 0.0 differs from -0.0, where ==
// would say the opposite in both cases. The index check must come first: std::get throws when b
// holds another type.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return std::memcmp(x, &y, sizeof y) == 0;
    }
    return a == b;
}

// The three list sizes are compared before the loops, which index b with the bounds of a.
bool Same(const RunRecording& a, const RunRecording& b) {
    if (a.version != b.version || a.from != b.from || a.seed != b.seed || a.nights != b.nights || a.revive != b.revive ||
        a.restart != b.restart || a.config != b.config || a.overrides != b.overrides || a.save != b.save ||
        a.totalFrames != b.totalFrames || a.store.size() != b.store.size() || a.frames.size() != b.frames.size() ||
        a.hashes.size() != b.hashes.size())
        return false;
    for (size_t i = 0; i < a.store.size(); ++i)
        if (a.store[i].key != b.store[i].key || !SameValue(a.store[i].value, b.store[i].value)) return false;
    for (size_t i = 0; i < a.frames.size(); ++i)
        if (a.frames[i].frame != b.frames[i].frame || a.frames[i].inputs != b.frames[i].inputs ||
            a.frames[i].frameMicros != b.frames[i].frameMicros)
            return false;
    for (size_t i = 0; i < a.hashes.size(); ++i) {
        const RecordedHash &x = a.hashes[i], &y = b.hashes[i];
        if (x.frame != y.frame || x.night != y.night || x.endOfNight != y.endOfNight || x.hash != y.hash) return false;
    }
    return true;
}

// Puts all frames before all hashes, whatever their order in the text that was parsed. Same
// compares the two lists separately, so that regrouping does not count as a difference.
std::string Written(const RunRecording& r) {
    std::string text = r.HeaderLine() + "\n";
    for (const RecordedFrame& f : r.frames) text += RunRecording::FrameLine(f) + "\n";
    for (const RecordedHash& h : r.hashes) text += RunRecording::HashLine(h) + "\n";
    return text + RunRecording::EndLine(r.totalFrames) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<RunRecording> r = RunRecording::Parse(text, NIGHTSIEGE_VERSION, error);
    if (!r) {
        FUZZ_REQUIRE(!error.empty());
        return 0;
    }
    FUZZ_REQUIRE(r->version == NIGHTSIEGE_VERSION);
    // Frame numbers must strictly rise, so a frame has at most one record; hashes may share a
    // number. 5, 5 passes for hashes and fails for frames. Starting at 1 keeps i - 1 in range and
    // skips empty lists.
    for (size_t i = 1; i < r->frames.size(); ++i) FUZZ_REQUIRE(r->frames[i - 1].frame < r->frames[i].frame);
    for (size_t i = 1; i < r->hashes.size(); ++i) FUZZ_REQUIRE(r->hashes[i - 1].frame <= r->hashes[i].frame);
    const std::optional<RunRecording> again = RunRecording::Parse(Written(*r), NIGHTSIEGE_VERSION, error);
    // Printed first because FUZZ_REQUIRE aborts with only the condition's text, and the parser's
    // reason would be lost.
    if (!again) std::fprintf(stderr, "written again, refused: %s\n", error.c_str());
    FUZZ_REQUIRE(again.has_value());
    FUZZ_REQUIRE(Same(*r, *again));
    return 0;
}
