#include "app/front/WindowCapture.h"

#include "app/front/FrameCapture.h"

void WindowCapture::Serve(int width, int height) {
    // Requests made while these are served (by a `done`) wait for the next frame.
    auto serving = std::move(pending_);
    pending_.clear();
    for (auto& [path, done] : serving) {
        ScreenCaptureResult result;
        result.path = path;
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            result.error = "a file is already at " + path.string();
        else
            result.written = FrameCapture::WritePng(path, width, height, result.error);
        if (done) done(result);
    }
}
