/*
 * Routes a capture request to the device installed in the current game's context or, without one,
 * to that context's own null device, which answers before Capture returns.
 */
#include "platform/render/ScreenCapture.h"

#include "platform/context/GameContext.h"

namespace {
// A game's capture device: the window's, which a new game keeps, or none.
struct CaptureState {
    ScreenCaptureDevice* device = nullptr;
    NullScreenCapture headless;
    // Only the pointer carries over; the new state has its own headless member. The device isn't
    // owned, and SetDevice(nullptr) clears it in the current context alone.
    static CaptureState Inherit(const CaptureState& parent) {
        CaptureState state;
        state.device = parent.device;
        return state;
    }
};
CaptureState& State() { return GameContext::Current().Get<CaptureState>(); }
ScreenCaptureDevice*& installed() { return State().device; }
}  // namespace

void NullScreenCapture::Capture(std::filesystem::path path, Done done) {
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
    return installed() ? *installed() : State().headless;
}
