#pragma once
// A debugging aid: F12 saves the next drawn frame as a PNG in the data folder's "screenshots"
// folder, under a name no earlier capture has (screenshot.png, screenshot-2.png, ...). The
// success line is logged once the file is written; a failure logs a warning with the reason
// (headless there is no screen to capture). The folder must be a real one of the data folder:
// a link there is refused, with one warning.
#include <filesystem>
#include <optional>

#include "platform/core/Behaviour.h"

class ScreenshotManager : public Behaviour {
public:
    static constexpr const char* kFolder = "screenshots";

    void Update() override;

    // The file the next capture goes to in `folder`: the first free name after the last one
    // handed out by this component.
    std::filesystem::path NextFile(const std::filesystem::path& folder);

private:
    void Capture();

    int lastNumber_ = 0;  // the number of the last name handed out; 0: none yet
    bool folderRefused_ = false;  // the folder could not be made, or is a link: said once
};
