#pragma once
// Screen captures. The game asks for the next drawn frame to be written as a PNG at a path it
// chose; the device that owns the pixels (the window) writes it after the frame is drawn and
// then answers. Headless there is no screen: the null twin answers at once with the reason.
//
//   ScreenCapture::CaptureScreenshot(folder / "screenshot.png", [](const ScreenCaptureResult& r) {
//       if (r.written) Debug::Log("saved"); else Debug::LogWarning(r.error);
//   });
#include <filesystem>
#include <functional>
#include <string>

struct ScreenCaptureResult {
    bool written = false;        // the PNG is complete on disk at `path`
    std::filesystem::path path;  // where it was asked to go
    std::string error;           // why nothing was written; empty when written
};

// What a front end implements.
class ScreenCaptureDevice {
public:
    using Done = std::function<void(const ScreenCaptureResult&)>;
    virtual ~ScreenCaptureDevice() = default;
    // Writes the next drawn frame at `path` (its folder exists) and calls `done` exactly once,
    // on the main thread, only after the file is complete or has failed. A file already at
    // `path` is never overwritten: that is a failure. Requests are served in order.
    virtual void Capture(std::filesystem::path path, Done done) = 0;
};

// Headless: nothing is drawn, so every request fails at once (inside Capture).
class NullScreenCapture : public ScreenCaptureDevice {
public:
    static constexpr const char* kReason = "no screen to capture (headless run)";
    void Capture(std::filesystem::path path, Done done) override;
};

class ScreenCapture {
public:
    // Hands the request to the installed device (the null twin when none is installed). An
    // empty path fails at once, without asking the device.
    static void CaptureScreenshot(std::filesystem::path path, ScreenCaptureDevice::Done done);
    // The front end installs its device for as long as it lives and removes it (nullptr)
    // before it goes; main thread only.
    static void SetDevice(ScreenCaptureDevice* device);
    static ScreenCaptureDevice& device();
};
