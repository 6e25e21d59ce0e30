#include "platform/render/ScreenCapture.h"

namespace {
ScreenCaptureDevice*& installed() {
    static ScreenCaptureDevice* device = nullptr;
    return device;
}
}  // namespace

void NullScreenCapture::Capture(std::filesystem::path path, Done done) {
    // An empty std::function throws when called, so a request without a callback ends here.
    if (!done) return;
    done(ScreenCaptureResult{false, std::move(path), kReason});
}

void ScreenCapture::CaptureScreenshot(std::filesystem::path path, ScreenCaptureDevice::Done done) {
    if (path.empty()) {
        if (done) done(ScreenCaptureResult{false, {}, "no file name given for the screen capture"});
        return;
    }
    device().Capture(std::move(path), std::move(done));
}

void ScreenCapture::SetDevice(ScreenCaptureDevice* device) { installed() = device; }

ScreenCaptureDevice& ScreenCapture::device() {
    static NullScreenCapture headless;
    // Chosen on each request, so removing the device with nullptr brings the headless one back.
    return installed() ? *installed() : headless;
}
