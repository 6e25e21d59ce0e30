// The browser's twin: each frame is one of the page's animation frames.
#include "app/front/MainLoop.h"

#include <emscripten/emscripten.h>

#include <string>
#include <utility>

namespace {

struct Callbacks {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void OneFrame(void* arg) {
    auto* c = static_cast<Callbacks*>(arg);
    if (c->frame()) return;
    emscripten_cancel_main_loop();
    const int result = c->finish();
    // The page shows that the game has ended (a Quit from the pause panel) and how.
    const std::string call = "if (Module.onGameEnded) Module.onGameEnded(" + std::to_string(result) + ")";
    emscripten_run_script(call.c_str());
}

}  // namespace

void MainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
    static Callbacks callbacks;  // lives as long as the page
    callbacks = {std::move(frame), std::move(finish)};
    // 0: the browser's own frame rate (requestAnimationFrame); true: the caller's stack stays.
    emscripten_set_main_loop_arg(OneFrame, &callbacks, 0, true);
}

void MainLoop::Wait(std::chrono::duration<double>) {}
