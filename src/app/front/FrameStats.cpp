/*
 * Gathers the timings and counts of a run and sums them up as one line of JSON. AddDraw records
 * each drawn frame, while the step, read and scene times are pushed into their public vectors
 * directly, so the lists may differ in length.
 */
#include "app/front/FrameStats.h"

#include "platform/store/Json.h"

#include <algorithm>
#include <cmath>

namespace {

// Sorts its own copy, so the caller's list keeps its order. The nearest rank is taken without
// interpolation: of four values the median is index floor(1.5 + 0.5) = 2, the third.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::floor(p * static_cast<double>(v.size() - 1) + 0.5)));
    return std::round(v[i] * 100) / 100;
}

}  // namespace

void FrameStats::AddDraw(double ms, int drawCalls, size_t instances, int zombies) {
    // Must run before the push: the first frame seeds both bounds, or the minimum would stay at 0.
    if (drawMs.empty()) drawCallsMin = drawCallsMax = drawCalls;
    drawMs.push_back(ms);
    drawCallsMin = std::min(drawCallsMin, drawCalls);
    drawCallsMax = std::max(drawCallsMax, drawCalls);
    instancesMax = std::max(instancesMax, instances);
    zombiesMax = std::max(zombiesMax, zombies);
}

std::string FrameStats::Json() const {
    ::Json j{{"frames", drawMs.size()},
             {"steps", stepMs.size()},  // game frames; more than drawn ones at fast-forward
             {"step_ms_median", Percentile(stepMs, 0.5)},
             {"step_ms_p99", Percentile(stepMs, 0.99)},
             {"draw_ms_median", Percentile(drawMs, 0.5)},
             {"draw_ms_p99", Percentile(drawMs, 0.99)},
             {"read_ms_median", Percentile(readMs, 0.5)},
             {"scene_ms_median", Percentile(sceneMs, 0.5)},
             {"draw_calls_min", drawCallsMin},
             {"draw_calls_max", drawCallsMax},
             {"instances_max", instancesMax},
             {"zombies_max", zombiesMax}};
    return j.dump();
}
