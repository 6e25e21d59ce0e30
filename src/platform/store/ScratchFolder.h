#pragma once
// A folder of the program's own under the system's temporary folder, removed with everything
// in it when this goes. Replays and forecasts play in one, never in the player's data folder.
//
//   ScratchFolder folder("nightsiege-replay");
//   if (folder.path().empty()) ... no folder could be made
#include <filesystem>
#include <string>

class ScratchFolder {
public:
    // `prefix` begins the folder's name; the rest is random.
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
