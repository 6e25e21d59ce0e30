#pragma once
// Who calls the front end's frames. Natively a plain loop on this thread; in the browser the
// page's animation frames (emscripten_set_main_loop), since a page must return to the browser
// after every frame to be drawn at all.
#include <chrono>
#include <functional>

class MainLoop {
public:
    // Calls frame() until it returns false, then finish() once. Natively this returns after
    // finish(); in the browser it never returns (the caller's frame stays alive for the loop).
    static void Run(std::function<bool()> frame, std::function<int()> finish);
    // The rest of a frame's time budget: slept natively; in the browser the page's own frame
    // rate paces the loop, and nothing may block it.
    static void Wait(std::chrono::duration<double> rest);
};
