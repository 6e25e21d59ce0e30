#pragma once
// What the window's frames cost: the engine step and the drawing timed apart, and how many
// draw calls and instances the scene took.
#include <string>
#include <vector>

struct FrameStats {
    std::vector<double> stepMs;  // one per stepped frame
    std::vector<double> drawMs;  // one per drawn frame (scene, screens, and the wait for the GPU)
    std::vector<double> readMs;  // of drawMs: reading the world into draw lists
    std::vector<double> sceneMs; // of drawMs: the 3D scene on the GPU (shadow and lit passes)
    int drawCallsMin = 0, drawCallsMax = 0;
    size_t instancesMax = 0;
    int zombiesMax = 0;          // most zombies alive in one frame

    void AddDraw(double ms, int drawCalls, size_t instances, int zombies);
    // {"frames":..,"step_ms_median":..,"step_ms_p99":..,"draw_ms_median":..,"draw_ms_p99":..,
    //  "read_ms_median":..,"scene_ms_median":..,"draw_calls_min":..,"draw_calls_max":..,
    //  "instances_max":..,"zombies_max":..}
    std::string Json() const;
};
