#include "platform/render/ScreenCapture.h"

#include <filesystem>

namespace {
std::optional<std::string>& pending() {
    static std::optional<std::string> request;
    return request;
}
}  // namespace

// Only the file name is kept: where captures go is the front end's decision, never the caller's.
void ScreenCapture::CaptureScreenshot(const std::string& filename) {
    std::string name = std::filesystem::path(filename).filename().string();
    if (name.empty() || name == "." || name == "..") name = "screenshot.png";
    pending() = name;
}

std::optional<std::string> ScreenCapture::TakePendingRequest() {
    std::optional<std::string> out = std::move(pending());
    pending().reset();
    return out;
}

bool ScreenCapture::hasPendingRequest() { return pending().has_value(); }
