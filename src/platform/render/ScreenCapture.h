#pragma once
// Screen captures. The game asks for one; the front end, which owns the pixels, writes the
// pending request as a PNG after the frame is drawn. Headless no request is ever written.
#include <optional>
#include <string>

class ScreenCapture {
public:
    // Asks for the next drawn frame to be saved under `filename` (a plain file name; the
    // front end puts it in the data folder). A second request before it is served replaces it.
    static void CaptureScreenshot(const std::string& filename);
    // The front end takes the pending request (and clears it).
    static std::optional<std::string> TakePendingRequest();
    static bool hasPendingRequest();
};
