#pragma once
// What the front end tells a page that drives it: in the browser, while the page asks for it
// (Module.screenWanted), each shown frame hands the page what the screens show
// (Module.screen, see ScreenInventory), so its tests find controls by name and not by pixel
// places. Natively no one asks, and nothing is made.
#include <functional>
#include <string>

class PageProbe {
public:
    // Calls `describe` and passes its text on only when the page has asked for it.
    static void Offer(const std::function<std::string()>& describe);
};
