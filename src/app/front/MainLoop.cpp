/*
 * Runs frames back to back on this thread; finish()'s result is dropped.
 */
#include "app/front/MainLoop.h"

#include <thread>

void MainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    finish();
}

void MainLoop::Wait(std::chrono::duration<double> rest) { std::this_thread::sleep_for(rest); }
