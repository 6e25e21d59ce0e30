/*
 * On F12 this makes sure the folder is there, picks a free numbered name and hands the capture
 * over with a callback that logs the outcome. The number only grows, so captures asked for before
 * an earlier file is written still get different names.
 */
#include "hud/ScreenshotManager.h"

#include <string>
#include <system_error>

#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/render/ScreenCapture.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"

namespace {
std::string FileName(int number) {
    return number == 1 ? "screenshot.png" : "screenshot-" + std::to_string(number) + ".png";
}
}  // namespace

void ScreenshotManager::Update() {
    if (Input::GetKeyDown(KeyCode::F12)) Capture();
}

std::filesystem::path ScreenshotManager::NextFile(const std::filesystem::path& folder) {
    // A check that fails with an error reports false, so that name counts as free and the loop
    // ends without throwing.
    std::error_code ignored;
    std::filesystem::path file;
    do {
        // With screenshot.png and screenshot-2.png on disk, a fresh component tries 1 and 2, then
        // hands out screenshot-3.png.
        file = folder / FileName(++lastNumber_);
    } while (std::filesystem::exists(file, ignored));
    return file;
}

void ScreenshotManager::Capture() {
    const std::filesystem::path folder = DataFolder::Path() / kFolder;
    if (FileResult made = Files::MakeRealFolder(folder); !made.ok) {
        // A refused folder stays refused; once is enough to say so.
        if (!folderRefused_) Debug::LogWarning("Screenshot kaydedilemedi: " + made.error);
        folderRefused_ = true;
        return;
    }
    // The answer only logs; it holds nothing of this component, which may be gone by then.
    ScreenCapture::CaptureScreenshot(NextFile(folder), [](const ScreenCaptureResult& result) {
        if (result.written) {
            Debug::Log("Screenshot alındı!");
            Debug::Log("Screenshot file: " + result.path.string());
        } else {
            Debug::LogWarning("Screenshot kaydedilemedi: " + result.path.string() + ": " + result.error);
        }
    });
}
