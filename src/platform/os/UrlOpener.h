#pragma once
// Opens a web page in the person's browser, the way a phone hands a store link to its store
// app. Only plain https addresses are opened: an address from settings or a scene must not be
// able to turn into an option or a different command of the opener. The opener program is
// started with the address as its own argument (never through a shell); with no display, or
// no opener on the PATH, the address is written to the log instead so the person can copy it.
//
//   UrlOpener::Open(Settings::Current().rateGameUrl);
#include <optional>
#include <string>
#include <string_view>

class UrlOpener {
public:
    // What Open did with an address.
    enum class Outcome {
        Refused,  // not an acceptable address; logged as an error
        Logged,   // headless or no opener: the address is in the log
        Started,  // the opener program was started with the address
    };

    // True for "https://" followed by at least one character, with no control characters
    // (below 0x20, or 0x7f) anywhere.
    static bool IsAcceptable(std::string_view address);
    static Outcome Open(std::string_view address);

    // The program started to open a page; default "xdg-open", looked up on the PATH unless it
    // holds a '/'.
    static void SetProgram(std::string program);
    // Whether a display is there to show a browser on; default: DISPLAY or WAYLAND_DISPLAY is
    // set. Tests and headless runs pin it; nullopt goes back to the environment.
    static void SetDisplayAvailable(std::optional<bool> available);

    // The address as a log line may show it: control characters become \xNN.
    static std::string Printable(std::string_view text);

private:
    static bool DisplayAvailable();
    static void LogRefused(std::string_view address);
};
