// The browser's twin: the page's Module carries the request and the answer.
#include "app/front/PageProbe.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(int, ScreenWanted, (), { return Module.screenWanted ? 1 : 0; });
EM_JS(void, ShowScreen, (const char* text), {
    Module.screen = JSON.parse(UTF8ToString(text));
    Module.screenFrames = (Module.screenFrames || 0) + 1;
});

}  // namespace

void PageProbe::Offer(const std::function<std::string()>& describe) {
    // The main loop runs on the page's own thread, so its Module is at hand.
    if (!ScreenWanted()) return;
    const std::string text = describe();
    ShowScreen(text.c_str());
}
