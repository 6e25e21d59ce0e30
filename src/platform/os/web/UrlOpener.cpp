// The browser's twin: the page is the display, and a page opens in a new tab of the browser.
#include "platform/os/UrlOpener.h"

#include "platform/log/Debug.h"
#include "platform/context/GameContext.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <mutex>

namespace {

// A game's opener: whether a display is assumed; a new game keeps its caller's.
struct OpenerState {
    std::mutex mutex;
    std::optional<bool> displayOverride;
    OpenerState() = default;
    OpenerState(const OpenerState& other) : displayOverride(other.displayOverride) {}
    static OpenerState Inherit(const OpenerState& parent) {
        std::lock_guard lock(const_cast<std::mutex&>(parent.mutex));
        return OpenerState(parent);
    }
};
OpenerState& State() { return GameContext::Current().Get<OpenerState>(); }
std::mutex& StateMutex() { return State().mutex; }
std::optional<bool>& DisplayOverride() { return State().displayOverride; }

// The address inside a JavaScript string: every byte that could end the string or start an
// escape is percent-encoded, which a URL reads the same.
std::string Quoted(std::string_view address) {
    std::string out = "'";
    for (unsigned char c : address) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::string_view(":/?#[]@!$&()*+,;=-._~%").find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out + "'";
}

}  // namespace

UrlOpener::Outcome UrlOpener::Open(std::string_view address) {
    if (!IsAcceptable(address)) {
        LogRefused(address);
        return Outcome::Refused;
    }
    if (!DisplayAvailable()) {
        Debug::Log("Open this page in a browser: " + std::string(address));
        return Outcome::Logged;
    }
    const std::string call = "window.open(" + Quoted(address) + ", '_blank', 'noopener')";
    emscripten_run_script(call.c_str());
    Debug::Log("Opening " + std::string(address));
    return Outcome::Started;
}

void UrlOpener::SetProgram(std::string) {}  // the browser opens pages itself

void UrlOpener::SetDisplayAvailable(std::optional<bool> available) {
    std::lock_guard lock(StateMutex());
    DisplayOverride() = available;
}

bool UrlOpener::DisplayAvailable() {
    std::lock_guard lock(StateMutex());
    return DisplayOverride().value_or(true);
}
