#pragma once
// The window's screen captures (the game's F12): each request is served after the next frame
// is drawn, in the order asked, by writing that frame as a PNG at the requested path. A file
// already there is left alone and the request fails, as the capture interface promises.
#include "platform/render/ScreenCapture.h"

#include <deque>
#include <utility>

class WindowCapture : public ScreenCaptureDevice {
public:
    WindowCapture() { ScreenCapture::SetDevice(this); }
    ~WindowCapture() override { ScreenCapture::SetDevice(nullptr); }
    WindowCapture(const WindowCapture&) = delete;
    WindowCapture& operator=(const WindowCapture&) = delete;

    void Capture(std::filesystem::path path, Done done) override { pending_.emplace_back(std::move(path), std::move(done)); }
    // After a frame of this size is drawn, before it is shown.
    void Serve(int width, int height);
    bool pending() const { return !pending_.empty(); }

private:
    std::deque<std::pair<std::filesystem::path, Done>> pending_;
};
